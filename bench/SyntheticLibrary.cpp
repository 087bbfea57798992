/*
 * Builds a synthetic class library as header texts in memory, with nothing written to disk.
 * Classes are numbered from 0 and appended in order to the last header, and a new "Module<k>.h" is
 * started every `classesPerHeader` classes. Each class gets a constructor, a virtual destructor
 * and a repeating cycle of eight member kinds, plus a single base class. That base is fixed by the
 * class's number, so the same arguments always give the same text.
 */
#include "SyntheticLibrary.h"

namespace tolvane::bench {

std::vector<SyntheticHeader> MakeSyntheticLibrary(int classes, int membersPerClass,
                                                  int classesPerHeader) {
    std::vector<SyntheticHeader> headers;
    for (int c = 0; c < classes; ++c) {
        // Class 0 always starts a header, so headers.back() below always has a header to append
        // to.
        if (c % classesPerHeader == 0)
            headers.push_back({"Module" + std::to_string(c / classesPerHeader) + ".h",
                               "// Generated module header.\n#pragma once\n\n"});
        std::string& t = headers.back().text;
        std::string name = "CSynth" + std::to_string(c);
        // A hundred root classes derive from outside classes; every later class derives
        // from an earlier one, so each root carries a tree of about twenty classes, four
        // levels deep. Every tenth class adds a second base.
        std::string base = c < 100 ? (c % 2 ? "CObject" : "CWnd")
                                   : "CSynth" + std::to_string((c - 100) / 2);
        t += "// " + name + " is a generated class used to measure the documentation build.\n";
        t += "class AFX_EXT_CLASS " + name + " : public " + base;
        // Classes 9, 19, 29 and so on get the second base.
        if (c % 10 == 9)
            t += ", protected CSynthMixin";
        // The constructor and destructor count as two of the members, which is why the loop below
        // adds only membersPerClass - 2.
        t += "\n{\n\tDECLARE_DYNAMIC(" + name + ")\npublic:\n\t" + name + "();\n\tvirtual ~" +
             name + "();\n";
        for (int m = 0; m < membersPerClass - 2; ++m) {
            std::string idx = std::to_string(m);
            // The kinds repeat every eight members. Cases 4, 6 and 7 switch the access level, so
            // with 20 members m = 5 is protected, m = 6 is private and m = 7 is public again.
            switch (m % 8) {
            case 0:
                t += "\t// Returns the value of item " + idx + ".\n\tint GetItem" + idx +
                     "() const;\n";
                break;
            case 1:
                t += "\tvoid SetItem" + idx + "(int nValue, BOOL bNotify = TRUE);\n";
                break;
            case 2:
                t += "\tvirtual BOOL IsValid" + idx + "(LPCTSTR lpszName) const;\n";
                break;
            case 3:
                t += "\tstatic CString GetName" + idx + "();\n";
                break;
            case 4:
                // Each fifth kind of member carries an inline body, so the text also has function
                // bodies to skip.
                t += "protected:\n\tint Compute" + idx + "(int a, int b)\n\t{\n\t\treturn a + b;\n\t}\n";
                break;
            case 5:
                t += "\tCString m_strItem" + idx + "; // the item's text\n";
                break;
            case 6:
                t += "private:\n\tint m_nItem" + idx + ";\n";
                break;
            default:
                t += "public:\n\tvoid Draw(CDC* pDC, int n" + idx + ");\n";
                break;
            }
        }
        t += "};\n\n";
    }
    return headers;
}

} // namespace tolvane::bench
