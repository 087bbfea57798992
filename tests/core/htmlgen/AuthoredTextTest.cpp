// Comments and the project's own texts on the pages: shown as written, never run as script,
// with a few formatting tags let through.
#include <gtest/gtest.h>

#include <tuple>

#include "Fixture.h"
#include "htmlgen/AuthoredText.h"
#include "htmlgen/ChartPage.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "platform/Codes.h"

namespace tolvane::test {
namespace {

// Each case passes one string through AuthoredHtml and expects the exact text back. The cases
// cover four behaviours: plain and double-byte text is left alone; markup characters are escaped;
// a fixed set of bare formatting tags is kept; and an anchor is kept only when its single href has
// an allowed scheme. Inside a kept href, text such as &amp; stays as written. Elsewhere, an
// existing entity like &lt; has its & escaped again.
TEST(AuthoredText, TextInPageTextOut) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A single attribute other than href, an extra attribute, or a scheme hidden by case, a
    // leading space, a tab or an entity all make the whole opening tag escaped. A lone closing
    // </b> or </a> left behind by such a rejection still passes through.
    const Case cases[] = {
        // Plain text, quotes and double-byte text are left as they are.
        {"Draws the shape at \"x\", 'y'.", "Draws the shape at \"x\", 'y'."},
        {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},
        {"", ""},
        // What a browser would read as markup is shown.
        {"returns a < b && b > c", "returns a &lt; b &amp;&amp; b &gt; c"},
        {"&lt;already&gt;", "&amp;lt;already&amp;gt;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"<!-- hidden -->", "&lt;!-- hidden --&gt;"},
        {"List<int>", "List&lt;int&gt;"},
        // Formatting tags an author writes on purpose stay as written, in any letter case.
        {"<b>bold</b> <I>it</I> <u>u</u> <em>e</em> <strong>s</strong>",
         "<b>bold</b> <I>it</I> <u>u</u> <em>e</em> <strong>s</strong>"},
        {"<code>x</code><tt>y</tt><pre>z</pre>", "<code>x</code><tt>y</tt><pre>z</pre>"},
        {"a<br>b<br/>c<BR />d", "a<br>b<br/>c<BR />d"},
        {"<p>one</p><ul><li>two</li></ul><ol><li>3</ol>",
         "<p>one</p><ul><li>two</li></ul><ol><li>3</ol>"},
        // ... but not with attributes, and not tags outside the set.
        {"<b onclick=\"x()\">b</b>", "&lt;b onclick=\"x()\"&gt;b</b>"},
        {"<p style=\"x\">", "&lt;p style=\"x\"&gt;"},
        {"<bold>", "&lt;bold&gt;"},
        {"<i", "&lt;i"},
        // Links: http, https, mailto and relative targets, quoted or not.
        {"see <a href=\"http://example.com/a?x=1&amp;y=2\">docs</a>",
         "see <a href=\"http://example.com/a?x=1&amp;y=2\">docs</a>"},
        {"<a href='HTTPS://x'>x</a>", "<a href='HTTPS://x'>x</a>"},
        {"<A HREF=mailto:ann@example.com>Ann</A>", "<A HREF=mailto:ann@example.com>Ann</A>"},
        {"<a href=\"../CShape/CShape.htm#top\">CShape</a>",
         "<a href=\"../CShape/CShape.htm#top\">CShape</a>"},
        // ... never a script, however it is spelled.
        {"<a href=\"javascript:alert(1)\">x</a>", "&lt;a href=\"javascript:alert(1)\"&gt;x</a>"},
        {"<a href=\" JavaScript:x\">", "&lt;a href=\" JavaScript:x\"&gt;"},
        {"<a href=\"java\tscript:x\">", "&lt;a href=\"java\tscript:x\"&gt;"},
        {"<a href=\"javascript&#58;x\">", "&lt;a href=\"javascript&amp;#58;x\"&gt;"},
        {"<a href=\"data:text/html,x\">", "&lt;a href=\"data:text/html,x\"&gt;"},
        {"<a href=\"vbscript:x\">", "&lt;a href=\"vbscript:x\"&gt;"},
        {"<a href=\"http://x\" onmouseover=\"y()\">",
         "&lt;a href=\"http://x\" onmouseover=\"y()\"&gt;"},
        {"<a name=\"x\">", "&lt;a name=\"x\"&gt;"},
        {"<a href=\"http://x>\">", "&lt;a href=\"http://x&gt;\"&gt;"},
    };
    // The input is streamed into the failure message, so a failing case names itself. EXPECT_EQ
    // does not stop the loop, so every case is checked.
    for (const Case& c : cases)
        EXPECT_EQ(AuthoredHtml(c.in), c.out) << c.in;
}

// Builds a one-class workspace in which each author-written text carries markup or a script. The
// texts are the title, description, company, a javascript: home page, the class comment, and
// comments on a public function and on a public and a private variable. The e-mail address is
// ordinary so the index page can be checked for still linking it.
CWorkSpaceObj HostileProject() {
    CWorkSpaceObj ws;
    ws.m_nImageType = IMAGE_JPEG;
    ws.m_strTitle = "<script>t()</script>Lib";
    ws.m_strDescription = "a < b & <b>bold</b>";
    ws.m_strCompany = "A\"&<C>";
    ws.m_strURL = "javascript:alert(1)";
    ws.m_strEMail = "ann@example.com";
    CFileObj& cls = AddClass(ws, "CShape", "Shape");
    cls.m_strComment = "<script>c()</script>";
    AddFunction(cls, ACCESS_PUBLIC, "int", "Area", {}, "<script>f()</script>");
    AddVariable(cls, ACCESS_PUBLIC, "int", "m_nPublic", "<script>v()</script>");
    AddVariable(cls, ACCESS_PRIVATE, "int", "m_nPrivate", "<script>w()</script>");
    return ws;
}

TEST(AuthoredText, EveryPageShowsCommentsAndProjectTextsAsText) {
    CWorkSpaceObj ws = HostileProject();
    // The test relies on the class being the only one added, and on m_lstVariables keeping the
    // order of the AddVariable calls: public first, then private.
    const CFileObj& cls = *ws.m_lstClasses[0];
    const CMemberFunctionObj& fn = *cls.m_lstFunctions[0];
    std::vector<std::pair<std::string, std::string>> pages = {
        {"chart", WriteHierarchyChartPage(ws)},
    };
    // Each std::tuple deduces the same element types: a const char* label and six strings. The
    // braced list therefore forms one initializer_list, and the structured binding copies each
    // page out of it.
    for (auto [lang, index, page, trailer, function, variable, privateVariable] :
         {std::tuple{"eng", WriteIndexPageEng(ws), WriteClassPageEng(ws, cls),
                     WriteClassPageTrailerEng(ws, cls), WriteMemberFunctionPageEng(cls, fn),
                     WriteMemberVariablePageEng(cls, *cls.m_lstVariables[0]),
                     WriteMemberVariablePageEng(cls, *cls.m_lstVariables[1])},
          std::tuple{"chs", WriteIndexPageChs(ws), WriteClassPageChs(ws, cls),
                     WriteClassPageTrailerChs(ws, cls), WriteMemberFunctionPageChs(cls, fn),
                     WriteMemberVariablePageChs(cls, *cls.m_lstVariables[0]),
                     WriteMemberVariablePageChs(cls, *cls.m_lstVariables[1])},
          std::tuple{"gb5", WriteIndexPageGb5(ws), WriteClassPageGb5(ws, cls),
                     WriteClassPageTrailerGb5(ws, cls), WriteMemberFunctionPageGb5(cls, fn),
                     WriteMemberVariablePageGb5(cls, *cls.m_lstVariables[0]),
                     WriteMemberVariablePageGb5(cls, *cls.m_lstVariables[1])}}) {
        // The label is a const char*, so it is made a std::string first. Adding a literal to a raw
        // pointer would not join the texts.
        const std::string l = lang;
        // The class page and its trailer are checked as one text, so markup that leaks into either
        // one fails under the same name.
        pages.insert(pages.end(), {{l + " index", index},
                                   {l + " class", page + trailer},
                                   {l + " function", function},
                                   {l + " variable", variable},
                                   {l + " private variable", privateVariable}});
    }
    // SCOPED_TRACE tags every failure inside the loop with the page name, because the two checks
    // are otherwise identical for all sixteen pages.
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name);
        // find is case-sensitive, so these checks catch only the lowercase spellings shown. The
        // exact fragments below pin the escaping itself.
        EXPECT_EQ(page.find("<script"), std::string::npos);
        EXPECT_EQ(page.find("href=\"javascript:"), std::string::npos);
    }
    const std::string eng = WriteIndexPageEng(ws);
    // The title allows no tags at all, so even the script wrapper is escaped, while the
    // description keeps its <b> tag.
    EXPECT_NE(eng.find("<title>&lt;script&gt;t()&lt;/script&gt;Lib</title>"), std::string::npos);
    EXPECT_NE(eng.find("<p>a &lt; b &amp; <b>bold</b></p>\n"), std::string::npos);
    // The company text is used twice: inside the name attribute its quote becomes &quot;, while in
    // body text the quote stays raw and only & and the angle brackets are escaped.
    EXPECT_NE(eng.find("<a name=\"A&quot;&amp;&lt;C&gt;\"></a>"), std::string::npos);
    EXPECT_NE(eng.find("A\"&amp;&lt;C&gt;.Copyright 2001-2003."), std::string::npos);
    // The URL is shown but does not link; the e-mail address links as before.
    EXPECT_NE(eng.find("Home page:javascript:alert(1),E-Mail:<a href=\"ann@example.com\">"
                       "ann@example.com</a></font>"),
              std::string::npos);
    // The class comment goes through the same filter as other comments; <script> is outside the
    // allowed set, so it appears as text.
    EXPECT_NE(eng.find("<b>Description:</b>&lt;script&gt;c()&lt;/script&gt;\n"), std::string::npos);
}

} // namespace
} // namespace tolvane::test
