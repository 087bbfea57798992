/*
 * Builds the English pages: one framed style table is handed to the shared framed-page writers,
 * and the index page is assembled here from inline literals. No conversion step runs for this
 * form. The literals are used exactly as written, so any character outside the charset named by
 * kCharset has to be written as an HTML entity, as the index does for its apostrophe. The index
 * writer takes its class rows from ClassRowsEng, either for all classes or through
 * ApiIndexSections.
 */
#include "htmlgen/PagesEng.h"

#include "htmlgen/ApiPages.h"
#include "htmlgen/AuthoredText.h"
#include "htmlgen/DocCommentHtml.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/FramedPages.h"
#include "htmlgen/PageCommon.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

// Named both in the style table and in the index page's head.
constexpr const char* kCharset = "iso-8859-1";
#define ENG_FONT2 "<font face=\"verdana,arial,helvetica\" size=\"2\">"
#define ENG_FONT4 "<font face=\"verdana,arial,helvetica\" size=\"4\">"
#define ENG_RED "<font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\">"
// Keeps the small-font opening available after the macros are undefined, for the index code
// further down.
constexpr const char* kFont2 = ENG_FONT2;

// Unlike the Chinese forms, this style is built straight from literals with no encoding pass. It
// is still built only once, on the first call.
const CFramedStyle& EnglishStyle() {
    static const CFramedStyle style{
        LANGUAGE_ENG,
        kCharset,
        {
            "<h1>" ENG_FONT4,
            " Class Members</font></h1> \n",
            "<p><b>" ENG_FONT2 "class ",
            "<p>" ENG_FONT2 "the ",
            " class derived from ",
            ".</font></p>\n",
            "<p>" ENG_FONT2 "To use a ",
            " object, just call the constructor.</font></p>\n",
            "<p>" ENG_FONT2,
            "<p>" ENG_FONT2 "Defined in: ",
            "<h1>" ENG_FONT4 "Class Members</font></h1>\n<h1>" ENG_FONT4
            "Member Functions</font></h1>\n",
            {"<h4>" ENG_RED " public</font></h4>\n", "<h4>" ENG_RED " protected</font></h4>\n",
             "<h4>" ENG_RED " private</font></h4>\n"},
            ENG_FONT2,
            "<p class=\"indent\">" ENG_FONT2 "this function is also a static member of class ",
            ".</font></p> \n",
            "<h1>" ENG_FONT4 "Data Members</font></h1>\n",
            {"<h4>" ENG_RED " public</font></h4>\n", "<h4>" ENG_RED " protected</font></h4>\n",
             "<h4>" ENG_RED " private</font></h4>\n"},
            "<p class=\"indent\">" ENG_FONT2 "this variable is also a static member of class ",
            ".</font></p> \n",
            "<h4>" ENG_FONT2 "See Also</font></h4>  \n",
            "",
        },
        {
            "<h1>" ENG_FONT4,
            "",
            {"<P>This function is a public member of class ",
             "<P>This function is a protected member of class ",
             "<P>This function is a private member of class "},
            {".</P>  \n", ",</P>  \n", ".</P>  \n"},
            "",
            "<p>This member function is also a static function.</p>  \n",
            "<P>Defined in: ",
            "<P><B>Return Value</B></P>\n",
            "<P><B>Parameters</B></P>\n",
            "<P><I>",
            "<P><B>Remarks</B></P>\n",
            "<P><B>See Also</B></P>\n",
            ENG_FONT2,
            "<P><B>Template Parameters</B></P>\n",
            "<P><B>Exceptions</B></P>\n",
            {"<P><B>Note</B></P>\n", "<P><B>Warning</B></P>\n", "<P><B>Deprecated</B></P>\n",
             "<P><B>Since</B></P>\n", "<P><B>Precondition</B></P>\n",
             "<P><B>Postcondition</B></P>\n"},
            "<P>",
            "</P>\n",
        },
        {
            "<h1>" ENG_FONT4,
            ENG_FONT2,
            {"This variable is a public member of class ",
             "This variable is a protected member of class ",
             "This variable is a private member of class "},
            {".</font></p> \n", "</font></p> \n", ",you can not visit it directly </font></p> \n"},
            {".</font></p> \n", "</font></p> \n", ",you can not visit it directly </font></p> \n"},
            "<P>" ENG_FONT2 "This member is also a static member.</font></P>  \n",
            "<P>" ENG_FONT2 "Defined in: ",
            "<h4>" ENG_FONT2 "See Also</font></h4>  \n",
        },
    };
    // Every English writer shares this one object.
    return style;
}

#undef ENG_RED
#undef ENG_FONT4
#undef ENG_FONT2

} // namespace

namespace {

// The index's class table's rows of the given classes.
std::string ClassRowsEng(const CWorkSpaceObj& ws, const std::vector<const CFileObj*>& classes) {
    // Each row has two cells: the linked class name, and the description with the base-class and
    // header line.
    std::string out;
    for (const CFileObj* cls : classes) {
        out += "<tr vAlign=\"top\">\n      <td width=\"22%\">";
        out += kFont2;
        out += ClassIndexLink(*cls);
        out += "</font></td>\n      <td width=\"78%\">";
        out += kFont2;
        out += "<b>Description:</b>";
        // With documentation comments shown, the brief from ClassBriefRun is used. An empty brief,
        // or an empty authored comment in the other branch, becomes the fixed "Class Description"
        // text.
        if (ws.m_bDocComments) {
            const std::string brief = ClassBriefRun(*cls, LANGUAGE_ENG);
            out += brief.empty() ? std::string("Class Description") : brief;
        } else {
            out += cls->m_strComment.empty() ? std::string("Class Description")
                                             : AuthoredHtml(cls->m_strComment);
        }
        // The base name goes through BaseNameHtml. The header file name is only HTML-escaped.
        out += "\n        <p><b>Base class name:</b>" + BaseNameHtml(ws, cls->m_strBaseClass) +
               ", <b>Defined in:</b>" + HtmlEscape(cls->m_strHeaderFile) + "</td>\n";
        // The font element opened in the description cell is closed on this line, after the cell
        // has ended.
        out += "    </font></tr>\n";
    }
    return out;
}

} // namespace

// The class and member writers below only supply EnglishStyle to the shared framed writers.
std::string WriteClassPageEng(const CWorkSpaceObj& ws, const CFileObj& cls) {
    return WriteFramedClassPage(EnglishStyle(), ws, cls);
}

std::string WriteClassPageTrailerEng(const CWorkSpaceObj& ws, const CFileObj& cls) {
    return WriteFramedClassPageTrailer(EnglishStyle(), ws, cls);
}

std::string WriteMemberFunctionPageEng(const CFileObj& cls, const CMemberFunctionObj& fn) {
    return WriteFramedFunctionPage(EnglishStyle(), cls, fn);
}

std::string WriteMemberVariablePageEng(const CFileObj& cls, const CVariableObj& var) {
    return WriteFramedVariablePage(EnglishStyle(), cls, var);
}

// With the workspace's address supplied, the framed writer can use the project's documentation
// comments.
std::string WriteMemberFunctionPageEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CMemberFunctionObj& fn) {
    return WriteFramedFunctionPage(EnglishStyle(), cls, fn, &ws);
}

std::string WriteMemberVariablePageEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CVariableObj& var) {
    return WriteFramedVariablePage(EnglishStyle(), cls, var, &ws);
}

// Unlike the Chinese index, this page gets all its fixed text from inline literals.
std::string WriteIndexPageEng(const CWorkSpaceObj& ws) {
    const std::string title = AuthoredHtml(ws.m_strTitle);
    std::string out = PageHead(kCharset, title);

    // The heading's anchor is named by the escaped company name, not by the fixed anchor the
    // Chinese indexes use.
    out += "<h1><font face=\"verdana,arial,helvetica\" size=\"5\"><a name=\"" +
           HtmlEscape(ws.m_strCompany) + "\"></a>";
    // An empty title gets a fixed greeting. Otherwise the authored title is built into the welcome
    // line.
    if (ws.m_strTitle.empty())
        out += "Welcome to our world!.</font></h1> \n";
    else
        out += "Welcome to the " + title + "</font></h1> \n";

    out += "<p>" + AuthoredHtml(ws.m_strDescription) + "</p>\n";

    out += "<p><b>";
    out += kFont2;
    out += "The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details the class "
           "relationships in the class library.</font></b></p>\n";

    // A typographic apostrophe as an entity: the page's charset has no byte for it.
    out += "<h4>The library&#8217;s classes are presented here in the following categories: "
           "</h4>\n";

    // ShowsApiPages chooses grouped sections filled through ClassRowsEng. Otherwise one labelled
    // table lists every class in m_lstClasses order.
    if (ShowsApiPages(ws)) {
        out += ApiIndexSections(ws, LANGUAGE_ENG, ClassRowsEng);
    } else {
        out += "\n<p class=\"label\"><b>";
        out += kFont2;
        out += "Classes</font></b></p>\n";
        out += kIndexTableOpen;
        // The pointers in this vector do not own the classes. They stay valid only as long as ws.
        std::vector<const CFileObj*> classes;
        for (const auto& cls : ws.m_lstClasses)
            classes.push_back(cls.get());
        out += ClassRowsEng(ws, classes);
        out += kIndexTableClose;
    }

    // The company name is authored text, so it goes through AuthoredHtml before the fixed rights
    // sentence.
    out += "<p class=\"indent\"><b>";
    out += kFont2;
    out += AuthoredHtml(ws.m_strCompany) +
           ".Copyright 2001-2003.All rights reserved.</font></b></p>\n";

    out += "<p class=\"indent\"><b>";
    out += kFont2;
    // OwnerLinks supplies the links after the fixed label.
    out += "Home page:" + OwnerLinks(ws) + "</font></b></p>\n";

    // PageTail closes the document that PageHead opened.
    out += PageTail();
    return out;
}

} // namespace tolvane
