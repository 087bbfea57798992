// Documentation comments on the pages: each comment style and command with the fragment its
// page must show, and the markup that must never reach a page.
#include <gtest/gtest.h>

#include "htmlgen/ClassPages.h"
#include "htmlgen/PageForms.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "htmlgen/SearchIndex.h"
#include "scanner/HeaderScanner.h"

using namespace tolvane;

namespace {

// CBar with Move, so see-also entries have a page to link to, then CFoo with the member
// under test after the comment.
CWorkSpaceObj& Scan(CWorkSpaceObj& ws, const std::string& comment, const std::string& member) {
    // The flag is set before scanning. OffWritesThePagesWithoutThem clears it only after the scan
    // and still expects the plain page, so the page writers read the flag as well.
    ws.m_bDocComments = 1;
    // The comment goes on the line right after public: and the member on the next line, so nothing
    // stands between them. With an empty comment that line is blank, which the trailing ///< cases
    // rely on. CBar is declared first so that CFoo ends up last in the class list.
    ScanHeaderText(ws, "Foo.h",
                   "class CBar\n{\npublic:\nvoid Move();\nint m_nSize;\n};\n"
                   "class CFoo\n{\npublic:\n" +
                       comment + "\n" + member + "\n};\n");
    return ws;
}

const CFileObj& Foo(const CWorkSpaceObj& ws) {
    // CFoo is the last class scanned, after CBar.
    return *ws.m_lstClasses.back();
}

std::string FunctionPage(const std::string& comment, const std::string& member) {
    CWorkSpaceObj ws;
    Scan(ws, comment, member);
    const CFileObj& foo = Foo(ws);
    // A member the scanner does not take as a function leaves the list empty. The marker string
    // then makes the fragment check fail with a readable page, instead of reaching into an empty
    // list.
    if (foo.m_lstFunctions.empty())
        return "(no function)";
    // The last function is the member under test, since CFoo declares only that one. This overload
    // takes the workspace, so it can follow the doc-comment flag and link see-also names to other
    // classes' pages; the overload without a workspace writes the plain page.
    return WriteMemberFunctionPageEng(ws, foo, *foo.m_lstFunctions.back());
}

// What no page may show: commands, markers, grouping.
void ExpectNoMarkup(const std::string& page) {
    // Each raw marker is searched for as a substring of the whole page. \p is listed with its
    // trailing space, the form it has in the cases, and @foo is the unknown command whose word
    // must remain without its marker.
    for (const char* raw : {"@brief", "\\brief", "@param", "\\param", "@return", "@sa", "@see",
                            "@note", "@{", "@}", "@name", "///", "//!", "/**", "/*!", "\\rst",
                            "\\endrst", "\\code", "@foo", "\\p ", "*/"})
        EXPECT_EQ(page.find(raw), std::string::npos) << "shows " << raw << " in\n" << page;
}

// One parameterised case: the comment written above the member (empty for a trailing ///< comment
// or none), the member declaration, and a fragment the page must contain verbatim, newlines and
// blanks included.
struct Case {
    const char* comment;
    const char* member;
    const char* fragment;
};

// Many fragments span neighbouring paragraphs, so they also pin the order of sections. The nHeight
// case shows that an undocumented parameter keeps its generated sentence next to a documented one.
// The two \rst cases share one input and check two parts of the same page: the brief, with
// ``shape`` turned into code, and the block itself kept as preformatted text. The last two cases
// show that a script tag and a javascript: target stay visible as text.
const Case kCases[] = {
    // Styles: the brief stands after the signature, before the access sentence.
    {"/** Draws the shape. */", "void Draw();",
     ") </B></P>\n<P>Draws the shape.</P>\n<P>This function is a public member of class CFoo.</P>"},
    {"/*! Draws the shape. */", "void Draw();", "<P>Draws the shape.</P>\n<P>This function"},
    {"/// Draws\n/// the shape.", "void Draw();", "<P>Draws the shape.</P>\n<P>This function"},
    {"//! Draws the shape.", "void Draw();", "<P>Draws the shape.</P>\n<P>This function"},
    {"// Draws the shape.", "void Draw();", "<P>Draws the shape.</P>\n<P>This function"},
    {"/* Draws the shape. */", "void Draw();", "<P>Draws the shape.</P>\n<P>This function"},
    {"", "void Draw(); ///< Draws the shape.", "<P>Draws the shape.</P>\n<P>This function"},
    {"/**\n * Draws the shape.\n *\n * Uses the pen.\n */", "void Draw();",
     "<P><B>Remarks</B></P>\n<P>Uses the pen.</P>\n<P><B>See Also</B></P>"},
    {"////////////////\n/// Draws it.\n////////////////", "void Draw();", "<P>Draws it.</P>\n<P>This"},
    {"/// @name Drawing\n/// @{\n\n/// Draws it.", "void Draw();", "<P>Draws it.</P>\n<P>This"},
    {"/// @brief Draws it.\n/// @ingroup shapes", "void Draw();", "<P>Draws it.</P>\n<P>This"},
    // No comment: the generated texts stay.
    {"", "void Draw();", "<P><B>Remarks</B></P>\n<P> Draws current object to the specify device.\n"},
    // Parameters, return value, exceptions.
    {"/// Sizes it.\n/// @param[in] nWidth the width in pixels", "void Size(int nWidth, int nHeight);",
     "<P><I>int nWidth</I> [in]</P>\n<P>the width in pixels</P>\n"
     "<P><I>int nHeight</I></P>\n<P>Specifies A integer value.</P>  \n"},
    {"/// @param pretty_print whether the output shall be pretty-printed",
     "void dump(const bool pretty_print = false);",
     "<P><I>const bool pretty_print = false</I></P>\n<P>whether the output shall be "
     "pretty-printed</P>\n<P><B>Remarks</B></P>"},
    {"/// @return TRUE when drawn.", "BOOL Draw();",
     "<P><B>Return Value</B></P>\n<P>TRUE when drawn.</P>\n<P><B>Parameters</B></P>"},
    {"/// @retval 0 nothing was drawn", "int Draw();",
     "<P><B>Return Value</B></P>\n<P><I>0</I></P>\n<P>nothing was drawn</P>\n"},
    {"/// @throws std::bad_alloc when out of memory", "void Draw();",
     "<P><B>Exceptions</B></P>\n<P><I>std::bad_alloc</I></P>\n<P>when out of memory</P>\n"},
    {"/// @tparam T the element", "template <class T>\nvoid Add(T t);",
     "<P><B>Template Parameters</B></P>\n<P><I>T</I></P>\n<P>the element</P>\n"},
    // See also: names of the project link to their pages, addresses are links.
    {"/// Draws it.\n/// @sa CBar::Move, CBar, Draw(), Other", "void Draw();",
     "<P><B>See Also</B></P>\n<P><a href=\"../../CBar/Member Functions/Move.htm\">CBar::Move</a>, "
     "<a href=\"../../CBar/CBar.htm\">CBar</a>, <a href=\"../../CFoo/Member "
     "Functions/Draw.htm\">Draw()</a>, Other</P>\n"},
    {"/// @sa CBar::m_nSize", "void Draw();",
     "<a href=\"../../CBar/Member Vars/m_nSize.htm\">CBar::m_nSize</a>"},
    {"/// @brief access specified array element\n/// @sa https://json.nlohmann.me/api/basic_json/at/",
     "void at();",
     "<P><a href=\"https://json.nlohmann.me/api/basic_json/at/\">"
     "https://json.nlohmann.me/api/basic_json/at/</a></P>\n"},
    // Labelled paragraphs.
    {"/// Draws it.\n/// @note Slow.\n/// @warning Not thread safe.\n/// @deprecated Use Paint.",
     "void Draw();",
     "<P><B>Note</B></P>\n<P>Slow.</P>\n<P><B>Warning</B></P>\n<P>Not thread safe.</P>\n"
     "<P><B>Deprecated</B></P>\n<P>Use Paint.</P>\n"},
    {"/// @attention Careful.", "void Draw();", "<P><B>Warning</B></P>\n<P>Careful.</P>\n"},
    // Inline commands.
    {"/// Uses \\p pen, \\c x, \\a y and \\b z.\\n Next.", "void Draw();",
     "<P>Uses <code>pen</code>, <code>x</code>, <em>y</em> and <b>z</b>.<br> Next.</P>"},
    {"/// An @e important \\em point.", "void Draw();",
     "<P>An <em>important</em> <em>point</em>.</P>"},
    {"/// Unknown @foo and \\bar show their words.", "void Draw();",
     "<P>Unknown foo and bar show their words.</P>"},
    {"/// Escapes: \\@ and \\\\ and \\< stay.", "void Draw();",
     "<P>Escapes: @ and \\ and &lt; stay.</P>"},
    // Markdown.
    {"/// Call `Draw()` *once*, **not** twice.", "void Draw();",
     "<P>Call <code>Draw()</code> <em>once</em>, <strong>not</strong> twice.</P>"},
    {"/// snake_case_names stay.", "void Draw();", "<P>snake_case_names stay.</P>"},
    {"/// See [the guide](https://example.org/guide) or https://example.org/faq.",
     "void Draw();",
     "<P>See <a href=\"https://example.org/guide\">the guide</a> or <a "
     "href=\"https://example.org/faq\">https://example.org/faq</a>.</P>"},
    {"/// Steps:\n/// - open\n/// - draw\n///\n/// 1. first\n/// 2. second", "void Draw();",
     "<ul>\n<li>open</li>\n<li>draw</li>\n</ul>\n<ol>\n<li>first</li>\n<li>second</li>\n</ol>\n"},
    {"/// Draws.\n/// ```\n/// if (a < b) Draw();\n/// ```", "void Draw();",
     "<pre>if (a &lt; b) Draw();</pre>\n"},
    {"/// Draws.\n/// \\code\n///   int x = 1;\n/// \\endcode", "void Draw();",
     "<pre>int x = 1;</pre>\n"},
    {"/**\n  \\rst\n  Draws a ``shape``.\n  \\endrst\n */", "void Draw();",
     "<P>Draws a <code>shape</code>.</P>\n<P>This function"},
    {"/**\n  \\rst\n  Draws a ``shape``.\n  \\endrst\n */", "void Draw();",
     "<pre>Draws a ``shape``.</pre>"},
    // HTML keeps the pages' rule: formatting tags pass, anything else is text.
    {"/// A <b>bold</b> word.", "void Draw();", "<P>A <b>bold</b> word.</P>"},
    {"/// <script>alert(1)</script> and <a href=\"javascript:x\">y</a>", "void Draw();",
     "<P>&lt;script&gt;alert(1)&lt;/script&gt; and &lt;a href=&quot;javascript:x&quot;&gt;y</a></P>"},
    {"/// [bad](javascript:alert(1))", "void Draw();", "<P>[bad](javascript:alert(1))</P>"},
};

// Has no state of its own; each instance gets one Case through GetParam.
class PageCases : public ::testing::TestWithParam<Case> {};

TEST_P(PageCases, ShowsTheFragment) {
    const Case& c = GetParam();
    const std::string page = FunctionPage(c.comment, c.member);
    // A plain substring search, so the fragment may sit anywhere in the page. On failure the
    // message prints the comment, the wanted fragment and the whole page.
    EXPECT_NE(page.find(c.fragment), std::string::npos)
        << c.comment << "\nwants\n" << c.fragment << "\nin\n" << page;
    // Every case also runs the markup check, so a case fails if its fragment matches while a raw
    // command shows elsewhere.
    ExpectNoMarkup(page);
}

// Creates one test per entry of kCases, in array order, under the prefix Comments.
INSTANTIATE_TEST_SUITE_P(Comments, PageCases, ::testing::ValuesIn(kCases));

TEST(DocCommentPages, AuthorsTextsReplaceTheGeneratedOnes) {
    // Both an @return and an @param are given, so neither the generated return sentence for BOOL
    // nor the generated int parameter sentence may appear.
    const std::string page =
        FunctionPage("/// @return TRUE when drawn.\n/// @param n the count", "BOOL Draw(int n);");
    EXPECT_EQ(page.find("Returns TRUE on success"), std::string::npos);
    EXPECT_EQ(page.find("Specifies A integer value"), std::string::npos);
    // ... and the brief leaves no generated remark behind.
    const std::string described = FunctionPage("/// Gets it.", "int GetIt();");
    EXPECT_EQ(described.find("Returns the specified value."), std::string::npos);
}

TEST(DocCommentPages, ClassPageIndexAndMembers) {
    CWorkSpaceObj ws;
    ws.m_bDocComments = 1;
    // The class comment has a brief, a blank line, a body with Markdown and an @sa. CShape is not
    // in the project, and CFill is declared after CRectShape so that the see-also name can resolve
    // to its page.
    ScanHeaderText(ws, "Shapes.h",
                   "/// A rectangle, optionally filled.\n"
                   "///\n"
                   "/// Draws with the **pen**.\n"
                   "/// @sa CFill\n"
                   "class CRectShape : public CShape\n{\npublic:\n"
                   "    /// Fills it.\n    void Fill();\n"
                   "    int m_nPen; ///< The pen width.\n"
                   "private:\n    int m_nBrush; ///< The brush.\n};\n"
                   "class CFill\n{\n};\n");
    // CRectShape was scanned first, so it is at index 0.
    const CFileObj& rect = *ws.m_lstClasses[0];
    // The class page is checked together with its trailer, the pair that makes up the class's page
    // file.
    const std::string page = WriteClassPageEng(ws, rect) + WriteClassPageTrailerEng(ws, rect);
    const std::string f2 = "<p><font face=\"verdana,arial,helvetica\" size=\"2\">";
    // The brief and the body become two font paragraphs, with **pen** turned into strong.
    EXPECT_NE(page.find(f2 + "A rectangle, optionally filled.</font></p>\n" + f2 +
                        "Draws with the <strong>pen</strong>.</font></p>\n"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("derived from"), std::string::npos);
    // In the member list each entry is followed by its brief. The private m_nBrush entry has a
    // blank before its text where the public entries have none.
    EXPECT_NE(page.find("Fill</a><b>\n()</b></p> \nFills it.\n"), std::string::npos) << page;
    EXPECT_NE(page.find("m_nPen</font></a></p> \nThe pen width.\n"), std::string::npos) << page;
    EXPECT_NE(page.find("m_nBrush</font></a></p> \n The brush.\n"), std::string::npos) << page;
    // The class page sits one folder below the root, so its see-also link climbs one level, where
    // member pages climb two.
    EXPECT_NE(page.find("See Also</font></h4>  \n<P><a href=\"../CFill/CFill.htm\">CFill</a></P>\n"),
              std::string::npos)
        << page;
    ExpectNoMarkup(page);

    // In the index the documented class shows its brief, while CFill, which has no comment, keeps
    // the generated Class Description.
    const std::string index = WriteIndexPageEng(ws);
    EXPECT_NE(index.find("<b>Description:</b>A rectangle, optionally filled.\n"), std::string::npos)
        << index;
    EXPECT_NE(index.find("<b>Description:</b>Class Description\n"), std::string::npos) << index;

    // m_nPen is the first variable because it is declared before m_nBrush.
    const std::string var = WriteMemberVariablePageEng(ws, rect, *rect.m_lstVariables[0]);
    EXPECT_NE(var.find("</font></b></p>  \n<p><font face=\"verdana,arial,helvetica\" size=\"2\">The "
                       "pen width.</font></p>\n<p class=\"indent\">"),
              std::string::npos)
        << var;
    // The generated type sentence does not contradict the author.
    EXPECT_EQ(var.find("integer"), std::string::npos) << var;
}

TEST(DocCommentPages, SearchDescriptionIsTheBrief) {
    CWorkSpaceObj ws;
    ws.m_bDocComments = 1;
    // The backticks around foo and the asterisks around it must be dropped, so the search details
    // hold the plain text "The foo class." and "Draws it.".
    ScanHeaderText(ws, "Foo.h",
                   "/// The `foo` class.\n/// @param x no\nclass CFoo\n{\npublic:\n"
                   "/// Draws **it**.\nvoid Draw();\n};\n");
    const CSearchIndexScripts scripts = BuildSearchIndexScripts(ws, LANGUAGE_ENG);
    EXPECT_NE(scripts.m_strDetails.find("The foo class."), std::string::npos) << scripts.m_strDetails;
    EXPECT_NE(scripts.m_strDetails.find("Draws it."), std::string::npos) << scripts.m_strDetails;
    EXPECT_EQ(scripts.m_strDetails.find("**"), std::string::npos);
}

TEST(DocCommentPages, ChineseFormsHaveTheirHeadings) {
    // 异常 and 注意 in GB2312; 異常 and 注意 in Big5.
    const std::string comment = "/// \xB2\xE2\x0A/// @throws E \xB2\xE2\n/// @note \xB2\xE2";
    // Each form gets its own freshly scanned workspace.
    CWorkSpaceObj chs;
    Scan(chs, comment, "void Draw();");
    const std::string gb =
        WriteMemberFunctionPageChs(chs, Foo(chs), *Foo(chs).m_lstFunctions.back());
    // Only the bold section headings are matched, each in the encoding of its own form.
    EXPECT_NE(gb.find("<B>\xD2\xEC\xB3\xA3</B>"), std::string::npos) << gb;
    EXPECT_NE(gb.find("<B>\xD7\xA2\xD2\xE2</B>"), std::string::npos) << gb;
    CWorkSpaceObj gb5;
    Scan(gb5, comment, "void Draw();");
    const std::string big5 =
        WriteMemberFunctionPageGb5(gb5, Foo(gb5), *Foo(gb5).m_lstFunctions.back());
    EXPECT_NE(big5.find("<B>\xB2\xA7\xB1\x60</B>"), std::string::npos) << big5;
    EXPECT_NE(big5.find("<B>\xAA\x60\xB7\x4E</B>"), std::string::npos) << big5;
    ExpectNoMarkup(gb);
    ExpectNoMarkup(big5);
}

TEST(DocCommentPages, OffWritesThePagesWithoutThem) {
    CWorkSpaceObj on, off;
    Scan(on, "/// Draws it.", "void Draw();");
    Scan(off, "/// Draws it.", "void Draw();");
    off.m_bDocComments = 0;
    const CFileObj& a = Foo(on);
    const CFileObj& b = Foo(off);
    // With the flag cleared, the page must equal, byte for byte, what the overload without a
    // workspace writes.
    EXPECT_EQ(WriteMemberFunctionPageEng(off, b, *b.m_lstFunctions[0]),
              WriteMemberFunctionPageEng(b, *b.m_lstFunctions[0]));
    // With the flag set, the same call must differ, which shows that the comment reached the page.
    EXPECT_NE(WriteMemberFunctionPageEng(on, a, *a.m_lstFunctions[0]),
              WriteMemberFunctionPageEng(a, *a.m_lstFunctions[0]));
}

} // namespace
