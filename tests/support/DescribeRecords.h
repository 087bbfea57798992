#pragma once
// The scanner tests' view of a workspace: its records as text, one line each, so a case
// states what it expects in one string.
#include <string>

#include "model/WorkSpaceObj.h"

namespace tolvane::test {

// Classes as "class Name : first [bases] {comment}", functions as
// "  F<access> <ret>|<name>|<p1;p2>|<page>|v<virtual>s<static>|<comment>", variables as
// "  V<access> <type>|<name>|<page>|s<static>|<comment>". Access letters: u, o, i. With
// `declarations`, each record's declaration text follows: "<declaration>" before a class's
// comment, "|declaration" at the end of a member's line.
inline std::string DescribeRecords(const CWorkSpaceObj& ws, bool declarations) {
    auto acc = [](int a) { return a == ACCESS_PUBLIC ? "u" : a == ACCESS_PROTECTED ? "o" : "i"; };
    auto decl = [declarations](const std::string& d) { return declarations ? "|" + d : ""; };
    std::string out;
    for (const auto& c : ws.m_lstClasses) {
        out += "class " + c->m_strClassName + " : " + c->m_strBaseClass + " [";
        for (size_t i = 0; i < c->m_lstBaseClasses.size(); ++i)
            out += (i ? "," : "") + c->m_lstBaseClasses[i];
        out += "] " + (declarations ? "<" + c->m_strDeclaration + "> " : "") + "{" +
               c->m_strComment + "}\n";
        for (const auto& f : c->m_lstFunctions) {
            std::string params;
            for (size_t i = 0; i < f->m_lstParameters.size(); ++i)
                params += (i ? ";" : "") + f->m_lstParameters[i];
            out += std::string("  F") + acc(f->m_nAccess) + " " + f->m_strReturnType + "|" +
                   f->m_strName + "|" + params + "|" + f->m_strPageName + "|v" +
                   std::to_string(f->m_bVirtual) + "s" + std::to_string(f->m_bStatic) + "|" +
                   f->m_strComment + decl(f->m_strDeclaration) + "\n";
        }
        for (const auto& v : c->m_lstVariables)
            out += std::string("  V") + acc(v->m_nAccess) + " " + v->m_strType + "|" +
                   v->m_strName + "|" + v->m_strPageName + "|s" + std::to_string(v->m_bStatic) +
                   "|" + v->m_strComment + decl(v->m_strDeclaration) + "\n";
    }
    return out;
}

} // namespace tolvane::test
