/*
 * Builds the Simplified Chinese pages by handing one framed style table to the shared framed-page
 * writers, and builds the index page here from a second table of fixed texts. Both tables are
 * written in UTF-8 and turned into GB2312 bytes on the first call of SimplifiedStyle or
 * IndexTexts. Their function-local statics then serve every later page. PrepareSimplifiedTexts
 * calls both accessors and SimplifiedPhrases ahead of time, so a text the code page cannot hold
 * fails before any page is built. The index writer gets its class rows from ClassRowsChs, either
 * for all classes at once or through ApiIndexSections.
 */
#include "htmlgen/PagesChs.h"

#include <iterator>

#include "htmlgen/ApiPages.h"
#include "htmlgen/AuthoredText.h"
#include "htmlgen/DocCommentHtml.h"
#include "htmlgen/FramedPages.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

// The three macros exist only so that adjacent string literals can build the tables below. They
// are undefined again after the index table.
#define CHS_FONT "<font face=\"宋体\" size=\"4\">"
// The red variant is used only in the access headings of the class page's function and variable
// sections.
#define CHS_RED "<font face=\"宋体\" size=\"4\" color=\"#FF0000\">"
// Opens an indented paragraph and the font. The texts that follow it close both tags themselves.
#define CHS_INDENT "<p class=\"indent\">" CHS_FONT

// Written here in UTF-8; the pages get the GB2312 bytes made from it on first use.
const CFramedStyle kStyleUtf8{
    LANGUAGE_CHS,
    "gb2312",
    {
        CHS_FONT,
        " 类成员</font> \n",
        "<p><b>" CHS_FONT "class ",
        "<p>" CHS_FONT "类",
        " 类的基类是",
        ".</font></p>\n",
        "<p>" CHS_FONT "为了用 ",
        " 对象, 调用构建函数.</font></p>\n",
        "<p><font face=\"宋体\" size=\"2\">",
        "<p>" CHS_FONT "定义于: ",
        "<p>" CHS_FONT "<B>类成员</B></font></p>\n<p>" CHS_FONT "<B>成员函数</B></font></p>\n",
        {"<p>" CHS_RED " public</font></p>\n", "<P>" CHS_RED " protected</font></P>\n",
         "<p>" CHS_RED " private</font></p>\n"},
        CHS_FONT,
        CHS_INDENT "该函数是",
        "类的一个静态成员.</font></p> \n",
        "<h1>" CHS_FONT "数据成员</font></h1>\n",
        // Unlike the function sections, the protected heading is in lower case here.
        {"<p>" CHS_RED " public</font></p>\n", "<p>" CHS_RED " protected</font></p>\n",
         "<p>" CHS_RED " private</font></p>\n"},
        // The sentence speaks of a function, also for variables.
        CHS_INDENT "该函数也是类",
        "的一个静态成员.</font></p> \n",
        "",
        "<P><a href=\"../Index.htm\">类列表</a> |&nbsp; <a "
        "href=\"../Hierarchy_Chart.htm\">类结构层次图</a></P>\n",
    },
    {
        "<h1>" CHS_FONT,
        CHS_INDENT,
        {"该函数是", "该函数是", "该函数是"},
        {"的公有成员,你可以自由访问.</font></p> \n", "类的一个保护成员,</font></p> \n",
         "类的私有成员,你不能直接访问.</font></p> \n"},
        CHS_INDENT "该函数也是一个虚函数,如果需要你可以不考虑它,</font></P>  \n",
        CHS_INDENT "该成员函数是一个静态函数.</font></P>  \n",
        CHS_INDENT "定义于: ",
        CHS_INDENT "<B>返回值</B></P>\n",
        "",
        CHS_INDENT "<I>",
        CHS_INDENT "<B>备注</B></P>\n",
        "<P><B>参考:</B></P>\n",
        CHS_FONT,
        CHS_INDENT "<B>模板参数</B></font></P>\n",
        CHS_INDENT "<B>异常</B></font></P>\n",
        {CHS_INDENT "<B>注意</B></font></P>\n", CHS_INDENT "<B>警告</B></font></P>\n",
         CHS_INDENT "<B>已过时</B></font></P>\n", CHS_INDENT "<B>始于</B></font></P>\n",
         CHS_INDENT "<B>前置条件</B></font></P>\n", CHS_INDENT "<B>后置条件</B></font></P>\n"},
        CHS_INDENT,
        "</font></P>\n",
    },
    {
        "<h1>" CHS_FONT,
        CHS_FONT,
        {"该变量是", "该变量是类", "该变量是"},
        {"类的一个公有成员,你可以自由访问.</font></p> \n", "的一个保护成员</font></p> \n",
         "类的一个私有成员,你不能直接访问</font></p> \n"},
        // After a comment the private sentence has one blank before the closing tag.
        {"类的一个公有成员,你可以自由访问.</font></p> \n", "的一个保护成员</font></p> \n",
         "类的一个私有成员,你不能直接访问 </font></p> \n"},
        "<P>" CHS_FONT "该成员也是一个静态成员.</font></P>  \n",
        // The full-width colon is the page's own.
        "<P>" CHS_FONT "定义于：",
        "",
    },
};

// Indices into kIndexUtf8. Their order must match the array's order one for one. The static_assert
// checks only that the counts agree, not that each text sits at its own index.
enum IndexText {
    kUntitled,
    kChartLink,
    kClassList,
    kNoDescription,
    kDescription,
    kBaseAndFile,
    kDefinedIn,
    kOwnerOpen,
    kRights,
    kHomePage,
    // A count sentinel with no text of its own.
    kIndexTextCount,
};
// Fragments that WriteIndexPageChs and ClassRowsChs append after conversion. Several of them leave
// markup open for the next piece. For example, kDescription ends inside the description cell, and
// kOwnerOpen leaves a paragraph, bold and font open until kRights or the literal closing tags.
const char* const kIndexUtf8[] = {
    "<h1><a name=\"secbrowseeditbase\"></a>标题文本</h1> \n",
    "<p><b><a href=\"Hierarchy_Chart.htm\">类库总体结构层次图</a></b></p> \n",
    "<h1>类库基本类列表</h1>\n\n<p class=\"label\"><b>类列表</b></p>\n",
    "类详细说明",
    "</td>\n      <td width=\"78%\"><b>类描述:</b>",
    "\n        .\n        <p><b>基类:</b>",
    ", <b>定义文件:</b>",
    "<p class=\"indent\"><b><font face=\"宋体\" size=\"2\">",
    ".2001-2003,版权所有.</font></b></p>\n",
    "公司主页:",
};
// Adding an enumerator without a text, or a text without an enumerator, stops the build here.
static_assert(std::size(kIndexUtf8) == kIndexTextCount);

#undef CHS_INDENT
#undef CHS_RED
#undef CHS_FONT

// The encoding runs once, under the language's guarantee for local statics. If EncodeFramedStyle
// throws, the static stays uninitialized and the next call tries again.
const CFramedStyle& SimplifiedStyle() {
    static const CFramedStyle style = EncodeFramedStyle(kStyleUtf8, kPageCodeGb2312);
    return style;
}

// Converts the index fragments the same way, once, on first use.
const CLocalTexts& IndexTexts() {
    static const CLocalTexts texts(kIndexUtf8, kPageCodeGb2312);
    return texts;
}

// The index's class table's rows of the given classes.
std::string ClassRowsChs(const CWorkSpaceObj& ws, const std::vector<const CFileObj*>& classes) {
    const CLocalTexts& t = IndexTexts();
    std::string out;
    for (const CFileObj* cls : classes) {
        out += "<tr vAlign=\"top\">\n      <td width=\"22%\">" + ClassIndexLink(*cls);
        out += t[kDescription];
        // With documentation comments shown, the brief from ClassBriefRun is used. An empty brief
        // falls back to the fixed placeholder text. The other branch does the same for an empty
        // authored comment.
        if (ws.m_bDocComments) {
            const std::string brief = ClassBriefRun(*cls, LANGUAGE_CHS);
            out += brief.empty() ? t[kNoDescription] : brief;
        } else {
            out += cls->m_strComment.empty() ? t[kNoDescription] : AuthoredHtml(cls->m_strComment);
        }
        // kBaseAndFile closes the description and starts the base-class line. The header file name
        // is only HtmlEscape'd, not passed through AuthoredHtml.
        out += t[kBaseAndFile] + BaseNameHtml(ws, cls->m_strBaseClass) + t[kDefinedIn] +
               HtmlEscape(cls->m_strHeaderFile) + "</td>\n    </tr>\n";
    }
    return out;
}

} // namespace

// Every page writer below only supplies SimplifiedStyle to the shared framed writer.
std::string WriteClassPageChs(const CWorkSpaceObj& ws, const CFileObj& cls) {
    return WriteFramedClassPage(SimplifiedStyle(), ws, cls);
}

std::string WriteClassPageTrailerChs(const CWorkSpaceObj& ws, const CFileObj& cls) {
    return WriteFramedClassPageTrailer(SimplifiedStyle(), ws, cls);
}

std::string WriteMemberFunctionPageChs(const CFileObj& cls, const CMemberFunctionObj& fn) {
    return WriteFramedFunctionPage(SimplifiedStyle(), cls, fn);
}

std::string WriteMemberVariablePageChs(const CFileObj& cls, const CVariableObj& var) {
    return WriteFramedVariablePage(SimplifiedStyle(), cls, var);
}

// Passing the workspace's address, rather than omitting it, lets the framed writer use the
// project's documentation comments.
std::string WriteMemberFunctionPageChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CMemberFunctionObj& fn) {
    return WriteFramedFunctionPage(SimplifiedStyle(), cls, fn, &ws);
}

std::string WriteMemberVariablePageChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CVariableObj& var) {
    return WriteFramedVariablePage(SimplifiedStyle(), cls, var, &ws);
}

std::string WriteIndexPageChs(const CWorkSpaceObj& ws) {
    const CLocalTexts& t = IndexTexts();
    const std::string title = AuthoredHtml(ws.m_strTitle);
    std::string out = PageHead("gb2312", title);

    // An empty title gets the fixed heading. Otherwise the authored title is written under the
    // same anchor.
    if (ws.m_strTitle.empty())
        out += t[kUntitled];
    else
        out += "<h1><a name=\"secbrowseeditbase\"></a>" + title + "</h1> \n";
    out += "<p>" + AuthoredHtml(ws.m_strDescription) + "</p> \n";
    out += t[kChartLink];
    // ShowsApiPages chooses grouped sections, each filled through the ClassRowsChs callback.
    // Otherwise a single table lists every class in m_lstClasses order.
    if (ShowsApiPages(ws)) {
        out += ApiIndexSections(ws, LANGUAGE_CHS, ClassRowsChs);
    } else {
        out += t[kClassList];
        out += kIndexTableOpen;
        // ClassRowsChs takes plain pointers, so the owned classes are gathered into a vector that
        // does not own them. The pointers are valid only while ws is.
        std::vector<const CFileObj*> classes;
        for (const auto& cls : ws.m_lstClasses)
            classes.push_back(cls.get());
        out += ClassRowsChs(ws, classes);
        out += kIndexTableClose;
    }
    // Two owner paragraphs follow. The first holds the company and the rights text. The second
    // holds the home-page label and OwnerLinks, closed by the literal tags.
    out += t[kOwnerOpen] + AuthoredHtml(ws.m_strCompany) + t[kRights];
    out += t[kOwnerOpen] + t[kHomePage] + OwnerLinks(ws) + "</font></b></p>\n";
    out += PageTail();
    return out;
}

// Each call only warms a static accessor, so later page builds reuse the converted texts.
void PrepareSimplifiedTexts() {
    SimplifiedPhrases();
    SimplifiedStyle();
    IndexTexts();
}

} // namespace tolvane
