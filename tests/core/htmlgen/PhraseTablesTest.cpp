// The English phrase tables: which row a text picks, and how the phrase is wrapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlgen/PhraseTables.h"
#include "platform/Codes.h"

namespace tolvane::test {
namespace {

// One table row: the text handed to a lookup and the exact phrase, wrappers included, that the
// lookup must return for it.
struct Case {
    std::string input;
    std::string expected;
};

// Opening of a type phrase in the lower-case paragraph form. Which rows use it and which use kUp
// is fixed per row, so the tables below pick one or the other case by case.
const std::string kLow = "<p><font face=\"verdana,arial,helvetica\" size=\"2\">";
// Same opening as kLow with an upper-case P. On the member page every type row uses it, and on the
// class page only some rows do.
const std::string kUp = "<P><font face=\"verdana,arial,helvetica\" size=\"2\">";

// Rows are matched case-sensitively by name prefix: "Ge" is too short for "Get", and "getCount"
// matches nothing. "Only" and "On" both take the "On" row. "SerializeElements" takes the Serialize
// row, yet "RecalcLayoutNow" falls back although it starts with "RecalcLayout", so that row needs
// the whole name. "~CList" and "CList" are matched against the class name passed in, here "CList".
// Empty input gets the fallback row.
TEST(RemarkPhrase, RowsByFunctionName) {
    // The class is CList; each name's phrase as the class page writes it.
    const std::vector<Case> cases = {
        {"GetCount", "<P> Returns the specified value.\n"},
        {"Get", "<P> Returns the specified value.\n"},
        {"Ge", "<P> None Description.\n"},
        {"getCount", "<P> None Description.\n"},
        {"", "<P> None Description.\n"},
        {"HideAll", "<P> Hides the objects by removing it from the display screen. \n"},
        {"Stop", "<P> Call this function to stop\n"},
        {"Selection", "<P> Call this function to select the given item.\n"},
        {"SetupDialog", "<P> Sets a specify value to current class CList\n"},
        {"~CList", "<P> Destructor of class CList\n"},
        {"Serialize", "<P> Reads or writes this object from or to an archive.\n"},
        {"SerializeElements", "<P> Reads or writes this object from or to an archive.\n"},
        {"CList", "<P> Constructs a CList object.\n"},
        {"InsertAt", "<P> Inserts a child object at the given index..\n"},
        {"InitInstance", "<P> Call InitInstance after creating a new object.\n"},
        {"OnPaint", "<P> This member function is called by the framework to allow your "
                    "application to handle a Windows message.\n"},
        {"Only", "<P> This member function is called by the framework to allow your application "
                 "to handle a Windows message.\n"},
        {"On", "<P> This member function is called by the framework to allow your application "
               "to handle a Windows message.\n"},
        {"IsEmpty", "<P> Determines if the given value is correct or exist.\n"},
        {"CreateEx", "<P> You construct a CList object in two steps. First call the constructor, "
                     "then call Create, which creates the object.\n"},
        {"DoSave", "<P> Saves the specify data to a file..\n"},
        {"ResetContent",
         "<P> Called this function to empty a previously initialized CList object.\n"},
        {"Unregister", "<P> Unregistry a specify value.\n"},
        {"RegisterClass", "<P> Write a specify value to registry.\n"},
        {"RecalcLayout", "<P> Called by the framework when the standard control bars are toggled "
                         "on or off or when the frame window is resized. \n"},
        {"RecalcLayoutNow", "<P> None Description.\n"},
        {"Rename", "<P> Call this function to Changes the name of the object.\n"},
        {"InvalidateRect", "<P> Invalidates the specify area of object. \n"},
    };
    // Streaming the input into each failure names the row that broke, since all rows share one
    // assertion.
    for (const Case& c : cases)
        EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::ClassPage, c.input, "CList"),
                  c.expected)
            << c.input;
}

// These cases pin the row order. "GetSet" is also its own class name, but the Get prefix row is
// tried before the constructor row, so the constructor text never appears.
TEST(RemarkPhrase, FirstMatchingRowWins) {
    // A constructor whose name starts with "Get" takes the "Get" row, tested earlier.
    EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::ClassPage, "GetSet", "GetSet"),
              "<P> Returns the specified value.\n");
    // "DoLoad" is reached only because no earlier key is a prefix of it.
    EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::ClassPage, "DoLoad", "C"),
              "<P> Loads the specify data from a file.\n");
    // The class name placeholder is escaped.
    EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::ClassPage, "SetX", "Map<K&V>"),
              "<P> Sets a specify value to current class Map&lt;K&amp;V&gt;\n");
}

// The member page form differs from the class page only on some rows. Short rows must come back
// identical, and others gain further sentences.
TEST(RemarkPhrase, MemberPageForm) {
    // Short rows read the same on both pages.
    EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "GetCount", "C"),
              "<P> Returns the specified value.\n");
    // "Invalidate" on the member page gains a second sentence after the first, still inside one
    // paragraph ending in a single line feed.
    EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "Invalidate", "C"),
              "<P> Invalidates the specify area of object. Windows sends a WM_PAINT message "
              "whenever the CWnd update region is not empty and there are no other messages in "
              "the application queue for that window.\n");

    // The long rows keep their first sentence and continue the paragraph on one line.
    const struct {
        // Function name looked up on the member page.
        const char* name;
        // Required opening sentence, including its trailing blank, checked as a prefix after "<P>
        // ".
        const char* first;
        // Approximate byte count of the phrase text. The check allows any length strictly between
        // three quarters and five quarters of it.
        size_t about;
    } longRows[] = {
        {"Serialize", "Reads or writes this object from or to an archive. ", 620},
        {"OnSize",
         "This member function is called by the framework to allow your application "
         "to handle a Windows message. ",
         410},
        {"AssertValid",
         "Assert performs a validity check on this object by checking its "
         "internal state. ",
         540},
        {"RecalcLayout",
         "Called by the framework when the standard control bars are toggled on "
         "or off or when the frame window is resized. ",
         550},
    };
    // Only the opening and a rough length are pinned for these long rows, so they can be reworded
    // without editing the test, as long as they stay on one line.
    for (const auto& row : longRows) {
        const std::string phrase =
            FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::MemberPage, row.name, "C");
        // SCOPED_TRACE tags every failure inside this iteration with the row name.
        SCOPED_TRACE(row.name);
        // rfind(prefix, 0) can only match at position 0, so comparing with 0 is a starts-with
        // test.
        EXPECT_EQ(phrase.rfind(std::string("<P> ") + row.first, 0), 0u);
        // The first line feed must be the last byte, so the whole paragraph is one line.
        EXPECT_EQ(phrase.find('\n'), phrase.size() - 1);
        // Subtracts the four bytes of "<P> " and the final line feed. For Serialize, with about
        // 620, integer division gives the open range 465 to 775.
        const size_t text = phrase.size() - 5;
        EXPECT_GT(text, row.about * 3 / 4);
        EXPECT_LT(text, row.about * 5 / 4);
    }
}

// Dump is the one English remark whose member page form runs over several lines, adding an example
// block after the paragraph.
TEST(RemarkPhrase, DumpMemberPageFormHasItsExampleLines) {
    const std::string phrase = FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "Dump", "C");
    // Splits on '\n', dropping each line feed. A trailing piece with no line feed is never pushed.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = phrase.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(phrase.substr(start, nl - start));
    // start reaches the phrase size only when the last byte is a line feed. Otherwise the unpushed
    // tail leaves start short and the line count below would mislead.
    ASSERT_EQ(start, phrase.size()); // ends with a line feed
    // paragraph, five explanatory lines, "Example", the reference, six code lines
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0].rfind("<P> Dumps the contents of your object to a CDumpContext object. ", 0),
              0u);
    // Bounds on the paragraph length in bytes, including "<P> ".
    EXPECT_GT(lines[0].size(), 330u);
    EXPECT_LT(lines[0].size(), 560u);
    EXPECT_EQ(lines[6], "Example");
    // The first code line is a source comment.
    EXPECT_EQ(lines[8].rfind("//", 0), 0u);
    EXPECT_EQ(lines[10], "{");
    EXPECT_NE(lines[11].find("::Dump(dc);"), std::string::npos);
    // The example's closing brace carries the sentence-ending period.
    EXPECT_EQ(lines[13], "}.");
    // The class page keeps the one sentence.
    EXPECT_EQ(FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::ClassPage, "Dump", "C"),
              "<P> Dumps the contents of your object to a CDumpContext object.\n");
}

// Return phrases depend only on the return type text. Unlike remarks, one form serves both pages
// and no class name is passed in.
TEST(ReturnPhrase, RowsByReturnType) {
    // Prefix of the pointer row. The type text is inserted after it, up to the '*', so "const char
    // *" leaves a blank before the comma.
    const std::string ptr = "<P>Returns a pointer to the object ";
    // "BOOL*" takes the BOOL row and "int*" and "CPrintInfo*" take the int row, so those rows are
    // tried before the pointer row. "bool*" and "CWnd*" get the pointer row. "const CString&"
    // takes the CString row. "double" and "" fall back, and "std::map<K,V>*" shows the inserted
    // type being HTML-escaped.
    const std::vector<Case> cases = {
        {"BOOL", "<P>Returns TRUE on success; FALSE otherwise.</P>  \n"},
        {"BOOL*", "<P>Returns TRUE on success; FALSE otherwise.</P>  \n"},
        {"bool", "<P>Returns A Boolean value.</P>  \n"},
        {"bool*", ptr + "bool,or NULL if the call failed</P>  \n"},
        {"CWnd*", ptr + "CWnd,or NULL if the call failed</P>  \n"},
        {"const char *", ptr + "const char ,or NULL if the call failed</P>  \n"},
        {"int*", "<P>Returns a int type value.</P>  \n"},
        {"CPrintInfo*", "<P>Returns a int type value.</P>  \n"},
        {"UINT", "<P>Returns a UINT type value.</P>  \n"},
        {"const CString&", "<P>Returns a CString type value.</P>  \n"},
        {"CPoint", "<P>Returns A CPoint type value.</P>  \n"},
        {"void", "<P>void</P>  \n"},
        {"LPCRECT",
         "<P>Returns A 32-bit pointer to a constant (nonmodifiable) RECT structure. </P>  \n"},
        {"WPARAM", "<P>Returns A value passed as a parameter to a window procedure or callback "
                   "function: 16 bits on Windows versions 3.0 and 3.1; 32 bits on Win32. </P>  \n"},
        {"DWORD", "<P>Returns A 32-bit unsigned integer or the address of a segment and its "
                  "associated offset.</P>  \n"},
        {"WORD", "<P>Returns A 16-bit unsigned integer.</P>  \n"},
        {"LONG", "<P>Returns A 32-bit signed integer.</P>  \n"},
        {"BSTR", "<P>Returns A 32-bit character pointer.</P>  \n"},
        {"double", "<P>Returns A value.</P>  \n"},
        {"", "<P>Returns A value.</P>  \n"},
        {"std::map<K,V>*", ptr + "std::map&lt;K,V&gt;,or NULL if the call failed</P>  \n"},
    };
    // Each row is checked on its own. A failure prints the input and the loop goes on.
    for (const Case& c : cases)
        EXPECT_EQ(FindReturnPhrase(LANGUAGE_ENG, c.input), c.expected) << c.input;
}

// Parameter lookups take the whole "type name" text. The rows expect the type part to decide the
// row, and "WORD w" and "" both to give the fallback.
TEST(ParameterPhrase, RowsByParameterText) {
    // Shared by the WPARAM and LPARAM rows, which must read identically.
    const std::string message = "<P>Provides additional information used in processing the "
                                "message. The parameter value depends on the message.</P>  \n";
    // Pointer parameters repeat the type up to the '*', as "const char * psz" shows with its kept
    // blank. "int*", "CPrintInfo*" and "long" all land on the integer row.
    const std::vector<Case> cases = {
        {"CWnd* pParent", "<P>A pointer to the CWnd or NULL if the call failed.</P>  \n"},
        {"int* pCount", "<P>Specifies A integer value.</P>  \n"},
        {"CPrintInfo* pInfo", "<P>Specifies A integer value.</P>  \n"},
        {"long nPrint", "<P>Specifies A integer value.</P>  \n"},
        {"BOOL bPrint", "<P>Specifies A Boolean value.</P>  \n"},
        {"bool b", "<P>Specifies A Boolean value.</P>  \n"},
        {"WPARAM wParam", message},
        {"LPARAM lParam", message},
        {"LPCRECT lpRect", "<P>Specifies A 32-bit pointer to a constant (nonmodifiable) RECT "
                           "structure.</P>  \n"},
        {"const CString& str", "<P>Specifies A CString type value.</P>  \n"},
        {"CPoint pt", "<P>Specifies A CPoint type value.</P>  \n"},
        {"WORD w", "<P>Specifies A Value.</P>  \n"},
        {"", "<P>Specifies A Value.</P>  \n"},
        {"const char * psz", "<P>A pointer to the const char  or NULL if the call failed.</P>  \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindParameterPhrase(LANGUAGE_ENG, c.input), c.expected) << c.input;
}

// On the class page each type row has its own fixed case of tags. CImageList closes with a single
// blank before the line feed, where most rows have two. " CObject * " comes out as "CObject", so
// surrounding blanks and the '*' are dropped. "std::list<CFoo*>" is cut at its first '*' and then
// escaped.
TEST(TypePhrase, RowsAndClassPageWrapping) {
    const std::vector<Case> cases = {
        {"BOOL", kLow + "This member sets TRUE if it is right.</font></p>  \n"},
        {"CStringList", kLow + "This member supports lists of CString objects. </font></p>  \n"},
        {"CImageList", kLow + "This member is a collection of same-sized images. </font></p> \n"},
        {"CStringArray", kLow + "The member supports arrays of CString objects.</font></p>  \n"},
        {"CString", kLow + "You can freely substitute CString objects for const char* and LPCTSTR "
                           "function arguments.</font></p>  \n"},
        {"CWnd*", kLow + "The CWnd class provides the base functionality of all window classes "
                         "in the Microsoft Foundation Class Library.</font></p>  \n"},
        {"const CWnd*", kLow + "This member maintains a pointer to the object const "
                               "CWnd.</font></p>  \n"},
        {" CObject * ", kLow + "This member maintains a pointer to the object "
                               "CObject.</font></p>  \n"},
        {"CEditView", kLow + "The CEdit class provides the functionality of a Windows edit "
                             "control. An edit control is a rectangular child window in which the "
                             "user can enter text.</font></p>  \n"},
        {"CPen", kLow + "The CPen class encapsulates a Windows graphics device interface (GDI) "
                        "pen.</font></p>  \n"},
        {"CPoint", kUp + "This member specify a CPoint value.</font></P>  \n"},
        {"CPoint*", kUp + "This member specify a CPoint value.</font></P>  \n"},
        {"unsigned int", kLow + "This variable specifies a 32-bit signed integer on 32-bit "
                                "platforms.</font></p>  \n"},
        {"LPCTSTR", kLow + "This member sets A 32-bit pointer to a constant character string that "
                           "is portable for Unicode and DBCS.</font></p>  \n"},
        {"COLORREF", kUp + "This member sets A 32-bit value used as a color value.</font></P>  \n"},
        {"DWORD", kUp + "This member specify A 32-bit unsigned integer or the address of a segment "
                        "and its associated offset.</font></P>  \n"},
        {"FLOAT", kUp + "This member specify The float keyword designates a 32-bit floating-point "
                        "number.</font></P>  \n"},
        {"LPTSTR", kUp + "Specify A 32-bit pointer to a character string that is portable for "
                         "Unicode and DBCS.</font></P>  \n"},
        {"WORD", kUp + "Specify A 16-bit unsigned integer.</font></P>  \n"},
        {"double", kLow + "This member specify a value.</font></p>  \n"},
        {"", kLow + "This member specify a value.</font></p>  \n"},
        {"std::list<CFoo*>", kLow + "This member maintains a pointer to the object "
                                    "std::list&lt;CFoo.</font></p>  \n"},
    };
    // The type text is the only input, so each expectation fixes both the chosen row and its
    // wrapper.
    for (const Case& c : cases)
        EXPECT_EQ(FindTypePhrase(LANGUAGE_ENG, PhraseForm::ClassPage, c.input), c.expected)
            << c.input;
}

// On a member page the tags are upper case for every row, including BOOL and the fallback, which
// are lower case on the class page.
TEST(TypePhrase, MemberPageForm) {
    // Every row is written with the upper-case tags on a member page.
    EXPECT_EQ(FindTypePhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "BOOL"),
              kUp + "This member sets TRUE if it is right.</font></P>  \n");
    // The fallback row, checked here with "double", also switches to the upper-case tags.
    EXPECT_EQ(FindTypePhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "double"),
              kUp + "This member specify a value.</font></P>  \n");
    // The member page CWnd* text adds a second sentence, which ends with no period before the
    // closing tags.
    EXPECT_EQ(FindTypePhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "CWnd*"),
              kUp + "The CWnd class provides the base functionality of all window classes in the "
                    "Microsoft Foundation Class Library. A CWnd object is distinct from a Windows "
                    "window</font></P>  \n");

    // CImageList keeps its single-blank ending on the member page and gets a longer first
    // sentence.
    const std::string image = FindTypePhrase(LANGUAGE_ENG, PhraseForm::MemberPage, "CImageList");
    EXPECT_EQ(image.rfind(kUp + "This member is a collection of same-sized images, each of which "
                                "can be referred to by its zero-based index. ",
                          0),
              0u);
    // 13 bytes: "</font>" is 7, "</P>" is 4, then one blank and the line feed.
    EXPECT_EQ(image.substr(image.size() - 13), "</font></P> \n");

    const struct {
        // Type text looked up on the member page.
        const char* type;
        // Required start of the text right after kUp. CImageList's entry stops mid-sentence, so
        // only that much is fixed.
        const char* first;
        // Approximate text bytes between kUp and the closing tags. Same three-quarter to
        // five-quarter window as the remark rows.
        size_t about;
    } longRows[] = {
        {"CImageList", "This member is a collection of same-sized images, each", 390},
        {"CStringArray", "The member supports arrays of CString objects. ", 320},
        {"CButton", "The CButton class provides the functionality of Windows button controls. ",
         310},
        {"CBrush",
         "The CBrush class encapsulates a Windows graphics device interface (GDI) "
         "brush. ",
         230},
        {"CFont",
         "The CFont class encapsulates a Windows graphics device interface (GDI) font and "
         "provides member functions for manipulating the font. ",
         590},
        {"DLGTEMPLATE",
         "The DLGTEMPLATE structure defines the dimensions and style of a dialog "
         "box. ",
         300},
        {"CBitmap",
         "The CBitmap class encapsulates a Windows graphics device interface (GDI) "
         "bitmap and provides member functions to manipulate the bitmap. ",
         310},
        {"int", "This variable specifies a 32-bit signed integer on 32-bit platforms. ", 180},
    };
    // Only the start, a single line and a rough length are pinned for these long member page rows.
    for (const auto& row : longRows) {
        SCOPED_TRACE(row.type);
        const std::string phrase = FindTypePhrase(LANGUAGE_ENG, PhraseForm::MemberPage, row.type);
        // ASSERT stops this row early, since the length measured below assumes the kUp opening.
        ASSERT_EQ(phrase.rfind(kUp + row.first, 0), 0u);
        EXPECT_EQ(phrase.find('\n'), phrase.size() - 1);
        // rfind finds the last closing tags, so the count below covers only the row text. For
        // CBrush, with about 230, the window is 172 to 287 bytes.
        const size_t close = phrase.rfind("</font></P>");
        const size_t text = close - kUp.size();
        EXPECT_GT(text, row.about * 3 / 4);
        EXPECT_LT(text, row.about * 5 / 4);
    }
}

} // namespace
} // namespace tolvane::test
