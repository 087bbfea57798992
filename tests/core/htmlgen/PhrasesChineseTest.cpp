// The Simplified and Traditional Chinese phrase tables: which row a text picks and how the
// phrase is wrapped, with every row written out here in UTF-8 and encoded with iconv.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ChineseText.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PhraseTables.h"
#include "platform/Codes.h"

namespace tolvane::test {
namespace {

// Code page names handed to Readable and DecodesAs for the Simplified and the Traditional set.
// Readable's result is compared with UTF-8 literals throughout.
const char* const kGb = "GB2312";
const char* const kB5 = "BIG5";
// Font tag inside every Simplified wrapper, written in UTF-8 like the expected texts.
const std::string F = "<font face=\"宋体\" size=\"4\">";

// One Simplified row: lookup text, its class page text and an optional distinct member page text.
struct Row {
    std::string input;
    std::string classForm;  // UTF-8 text before wrapping
    std::string memberForm; // empty: the same as the class page form
};

// Rebuilds the Simplified remark wrapper. The class page uses "<p>…</p>", and the member page uses
// an indent-class paragraph closed with "</P>". Both put a blank between the font tag and the text
// and end with two blanks and a line feed.
std::string ChsRemark(PhraseForm form, const std::string& text) {
    return form == PhraseForm::ClassPage
               ? "<p>" + F + " " + text + "</font></p>  \n"
               : "<p class=\"indent\">" + F + " " + text + "</font></P>  \n";
}

// Every short Simplified remark row is checked on both pages, with the class name "CList"
// substituted into its row texts. As in English, "getCount" and "RecalcLayoutNow" reach the
// fallback, whose wording differs between the two pages.
TEST(RemarkPhraseChs, EveryShortRowInBothForms) {
    // Function names in class CList.
    const std::vector<Row> rows = {
        {"GetCount", "返回指定值.", "返回一个指定值."},
        {"HideAll", "从屏幕中删除对象来隐藏它. ", ""},
        {"DrawItem", "在指定设备中绘制当前对象.", ""},
        {"Play", "为了运行调用该函数.", ""},
        {"Stop", "为了停止调用该函数", ""},
        {"ShowWindow", "调用该函数来显示指定对象.", "调用该函数显示指定的对象."},
        {"Selection", "调用该函数来选择给定项.", "调用该函数选择给定项."},
        {"HitTest", "确定鼠标是否单击了组件.", ""},
        {"SetupDialog", "给当前CList类设置一个指定值", "给当前 CList类设置一个指定值"},
        {"~CList", "析构CList类", ""},
        {"CList", "构造一个 CList对象.", "构建一个CList对象."},
        {"ReadData", "调用该函数从一个档案中读取指定的数据.", ""},
        {"SaveAs", "调用该函数将指定数据保存到文件中去.", ""},
        {"InsertAt", "在给定项中插入一个子对象.", ""},
        {"AddTail", "在指定列表中添加一个对象.", ""},
        {"RemoveAll", "调用该函数从指定对象中删除一个指定值.", ""},
        {"Clear", "从列表中删除一个指定数据.", ""},
        {"UpdateData", "调用该成员函数来更新对象.", ""},
        {"FindIndex", "搜索列表从而找到第一个匹配指定CObject指针的CObject指针. ", ""},
        {"InitInstance", "在创建一个新的对象后,调用 InitInstance 函数.",
         "在创建一个新的对象后,调用InitInstance 函数."},
        {"WriteTo", "写指定数目的字节到档案中.档案没有格式化字节.", ""},
        {"LoadFrame", "调用该函数从档案文件中读取指定数目的字节.", ""},
        {"IsEmpty", "判断给定值是否正确或存在.", ""},
        {"CreateEx",
         "你分两步创建了一个 CList 对象. 第一步调用了构造函数，第二步调用Create函数创建了一个对象.",
         "你分两步创建了CList 对象. 第一步调用了构造函数，第二步调用Create函数创建了一个对象."},
        {"DestroyWindow", "调用该函数销毁一个已存在的对象.", ""},
        {"ProcessMessage", "调用处理成员函数转换被捕捉的异常情况.", ""},
        {"EnableWindow", "调用该函数使得这个命令对指定对象有效或无效.", ""},
        {"DoSave", "将指定数据存储到文件中去.", ""},
        {"DoLoad", "从文件中导入指定数据.", ""},
        {"ResetContent", "调用该函数释放以前的已经初始化的CList类对象.", ""},
        {"Unregister", "不把指定值写到寄存器中.", ""},
        {"RegisterClass", "写一个指定值到寄存器.", ""},
        {"ActivateFrame", "激活指定对象.", ""},
        {"Rename", "调用该函数改变对象的名字.", ""},
        {"InvalidateRect", "使对象的指定区域无效. ",
         "使对象的指定区域无效.  只要当CWnd更新区不为空并且在窗口的那个应用队列中没有其他的消息,"
         "在这种情况下无论何时,Windows都会发送一个WM_PAINT消息."},
        {"getCount", "没有描述.", "没有说明."},
        {"RecalcLayoutNow", "没有描述.", "没有说明."},
    };
    // SCOPED_TRACE labels both page checks with the input, because they share it.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.input);
        EXPECT_EQ(
            Readable(FindRemarkPhrase(LANGUAGE_CHS, PhraseForm::ClassPage, r.input, "CList"), kGb),
            ChsRemark(PhraseForm::ClassPage, r.classForm));
        // An empty memberForm reuses the class page text, so rows that read alike need no second
        // copy.
        EXPECT_EQ(
            Readable(FindRemarkPhrase(LANGUAGE_CHS, PhraseForm::MemberPage, r.input, "CList"), kGb),
            ChsRemark(PhraseForm::MemberPage, r.memberForm.empty() ? r.classForm : r.memberForm));
    }
}

// These four rows keep a one-sentence class page form but run on at length on the member page,
// still as one paragraph.
TEST(RemarkPhraseChs, LongMemberPageFormsContinueTheirFirstSentence) {
    const struct {
        // Function name looked up on both pages.
        const char* name;
        // The full expected class page text.
        const char* classForm;
        const char* memberStart; // the member page form begins so
        size_t about;            // characters of text in all
    } rows[] = {
        {"Serialize", "从档案中读数据或写数据到档案中.", "从档案中读数据或写数据到档案中. ", 300},
        {"OnSize", "该成员函数被框架所调用,使得你的应用程序可以处理窗口消息.",
         "该成员函数被框架所调用，使得你的应用程序可以处理窗口消息. ", 120},
        {"AssertValid", "诊断程序通过检查该对象的内部状态来执行一个有效性检查.",
         "诊断程序通过检查该对象的内部状态来执行一个有效性检查. ", 190},
        {"RecalcLayout", "当标准控件栏因框架窗口大小改变而打开或关闭时，由框架调用该成员函数. ",
         "当标准控件栏因框架窗口大小改变而打开或关闭时，由框架调用该成员函数. ", 190},
    };
    // Each row is checked exactly on the class page, then only by prefix, single closing and rough
    // length on the member page.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Readable(FindRemarkPhrase(LANGUAGE_CHS, PhraseForm::ClassPage, r.name, "C"), kGb),
                  ChsRemark(PhraseForm::ClassPage, r.classForm));
        const std::string phrase =
            Readable(FindRemarkPhrase(LANGUAGE_CHS, PhraseForm::MemberPage, r.name, "C"), kGb);
        // Opening tags plus the first sentence. It must start the phrase exactly.
        const std::string open = "<p class=\"indent\">" + F + " " + r.memberStart;
        const std::string close = "</font></P>  \n";
        ASSERT_EQ(phrase.rfind(open, 0), 0u) << phrase;
        // The first occurrence of the closing tags is at the very end, so no paragraph closes
        // early.
        ASSERT_EQ(phrase.find(close), phrase.size() - close.size()); // one paragraph, one line
        // Counts UTF-8 characters in the member page text, from the start of memberStart up to the
        // closing tags, because byte counts would triple for CJK text.
        const std::u32string text = [&] {
            // Backs up from the end of open by memberStart's length, so the body begins at the
            // sentence itself.
            const std::string body = phrase.substr(open.size() - std::string(r.memberStart).size());
            std::u32string out;
            for (size_t i = 0; i < body.size() - close.size();) { // count characters, not bytes
                const unsigned char c = body[i];
                // The lead byte gives the sequence length: below 0x80 is one byte, below 0xE0 two,
                // below 0xF0 three, otherwise four. CJK characters such as 从 take three.
                i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                // Only the count is used, so pushing the lead byte stands in for the whole
                // character.
                out.push_back(c);
            }
            return out;
        }();
        // For OnSize, with about 120, the count must lie strictly between 90 and 150.
        EXPECT_GT(text.size(), r.about * 3 / 4);
        EXPECT_LT(text.size(), r.about * 5 / 4);
    }
}

// Simplified Dump mirrors the English one: one sentence on the class page, fourteen lines on the
// member page. Here every line is wrapped on its own.
TEST(RemarkPhraseChs, DumpMemberPageFormHasThirteenFurtherLines) {
    EXPECT_EQ(Readable(FindRemarkPhrase(LANGUAGE_CHS, PhraseForm::ClassPage, "Dump", "C"), kGb),
              ChsRemark(PhraseForm::ClassPage, "将程序对象的内容转储到一个CDumpContext对象中."));

    const std::string phrase =
        Readable(FindRemarkPhrase(LANGUAGE_CHS, PhraseForm::MemberPage, "Dump", "C"), kGb);
    // Same split as the English Dump test. Each line loses its line feed.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = phrase.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(phrase.substr(start, nl - start));
    // Fails if any text follows the last line feed.
    ASSERT_EQ(start, phrase.size());
    ASSERT_EQ(lines.size(), 14u); // the paragraph and thirteen further lines
    EXPECT_EQ(lines[0].rfind("<p class=\"indent\">" + F +
                                 " 将程序对象的内容转储到一个CDumpContext对象中. ",
                             0),
              0u);
    // 13 bytes: "</font>" is 7, "</P>" is 4, and two blanks. The line feed was removed by the
    // split.
    for (const std::string& line : lines)
        EXPECT_EQ(line.substr(line.size() - 13), "</font></P>  ");
    const std::string open = "<p class=\"indent\">" + F;
    EXPECT_EQ(lines[6], open + "例如</font></P>  ");
    // The first code line begins with a source comment right after the opening tags.
    EXPECT_EQ(lines[8].rfind(open + "//", 0), 0u);
    EXPECT_EQ(lines[10], open + "{</font></P>  ");
    EXPECT_NE(lines[11].find("::Dump(dc);"), std::string::npos);
    EXPECT_EQ(lines[13], open + "}.</font></P>  ");
}

// Return and parameter phrases have a single form, wrapped in the indent paragraph. Only classForm
// is read from these rows.
TEST(ReturnAndParameterPhraseChs, RowsByText) {
    // "HANDLE" and "" both expect the same text. Pointer returns such as "CWnd*" and "const char
    // *" embed the type up to the '*'.
    const std::vector<Row> returns = {
        {"BOOL*", "成功返回TRUE;否则返回FALSE.", ""},
        {"UINT", "返回一个UINT类型的值.", ""},
        {"CString", "返回一个CString类型的值.", ""},
        {"CPoint", "返回一个CPoint类型的值.", ""},
        {"int*", "返回一个int类型的值.", ""},
        {"CWnd*", "返回一个指向对象CWnd的值,如果调用失败则返回NULL", ""},
        {"const char *", "返回一个指向对象const char 的值,如果调用失败则返回NULL", ""},
        {"bool*", "返回一个指向对象bool的值,如果调用失败则返回NULL", ""},
        {"LPCTSTR", "返回一个适合Unicode和DBCS的指向字符常量的32位指针.", ""},
        {"void", "没有返回值", ""},
        {"COLORREF", "返回一个32位的颜色值.", ""},
        {"BYTE", "返回一个无符号的8位整数.", ""},
        {"LPARAM", "返回窗口处理过程或callback函数的一个32位参数.", ""},
        {"WPARAM",
         "返回窗口处理过程或callback函数的一个参数,在Windows 3.0和3.1是16位的;在Win32下是32位的. ",
         ""},
        {"POSITION", "返回一个用来指出集合中元素位置的值,它被MFC集合类使用.", ""},
        {"LPCRECT", "返回一个32位的指向不可更改的RECT结构的指针. ", ""},
        {"CRect", "返回一个CRect类型的值.", ""},
        {"CSize", "返回一个CSize类型的值.", ""},
        {"long", "返回一个32位有符号的整数.", ""},
        {"LONG", "返回一个32位有符号的整数.", ""},
        {"DWORD", "返回一个32位无符号整数或者与它相关的偏移片段的地址.", ""},
        {"float", "返回一个float类型的值.", ""},
        {"FLOAT", "返回一个FLOAT类型的值.", ""},
        {"LRESULT", "返回一个窗口过程或是callback函数的32位返回值.", ""},
        {"bool", "返回一个布尔值.", ""},
        {"LPSTR", "返回一个指向字符串的32位指针.", ""},
        {"BSTR", "返回一个32位字符指针.", ""},
        {"WORD", "返回一个16位无符号整数.", ""},
        {"", "返回一个值.", ""},
        {"HANDLE", "返回一个值.", ""},
    };
    // Shared opening for every return and parameter phrase.
    const std::string open = "<p class=\"indent\">" + F;
    for (const Row& r : returns)
        EXPECT_EQ(Readable(FindReturnPhrase(LANGUAGE_CHS, r.input), kGb),
                  open + r.classForm + "</font></P>  \n")
            << r.input;

    // Parameter rows include "void", which expects the return table's no-return-value text, and
    // "CPrintInfo* pInfo", which expects the integer row.
    const std::vector<Row> parameters = {
        {"BOOL bShow", "指定一个布尔值.", ""},
        {"UINT nID",
         "指定一个值，该值在Windows 3.0或3.1中是16位无符号的整数;在Windows 3.2中是32位无符号整数.",
         ""},
        {"CString str", "指定一个CString类型的值.", ""},
        {"CPoint pt", "指定一个CPoint类型的值.", ""},
        {"CPrintInfo* pInfo", "指定一个整数.", ""},
        {"CWnd* pParent", "指向CWnd的指针,如果调用失败则为空.", ""},
        {"LPCTSTR lpsz", "指定一个适合Unicode和DBCS的指向字符常量的32位指针.", ""},
        {"void", "没有返回值", ""},
        {"COLORREF clr", "指定一个32位颜色值.", ""},
        {"BYTE b", "指定一个无符号的8位整数.", ""},
        {"LPARAM lParam", "提供处理消息时要用的额外信息.该参数的值取决于消息.", ""},
        {"WPARAM wParam", "提供处理消息时要用的额外信息.该参数的值取决于消息.", ""},
        {"POSITION pos", "指定一个用来指出集合中元素位置的值，它被MFC集合类使用.", ""},
        {"CRect rc", "指定一个CRect类型的值.", ""},
        {"CSize size", "指定一个CSize类型的值.", ""},
        {"long l", "指定一个32位的有符号整数.", ""},
        {"LONG l", "指定一个32位有符号整数.", ""},
        {"DWORD dw", "指定一个32位无符号整数或者与它相关的偏移片段的地址.", ""},
        {"float f", "指定一个浮点数.", ""},
        {"FLOAT f", "指定一个浮点数.", ""},
        {"LRESULT l", "指定一个窗口过程或是callback函数的32位返回值.", ""},
        {"bool b", "指定一个布尔值.", ""},
        {"LPCRECT lprc", "指定一个指向不可更改的RECT结构的32位指针.", ""},
        {"LPSTR s", "指定一个指针字符串的32位指针.", ""},
        {"BSTR s", "指定一个32位字符指针.", ""},
        {"WORD w", "指定一个值.", ""},
    };
    // A failure prints the parameter text being looked up.
    for (const Row& r : parameters)
        EXPECT_EQ(Readable(FindParameterPhrase(LANGUAGE_CHS, r.input), kGb),
                  open + r.classForm + "</font></P>  \n")
            << r.input;
}

// Every Simplified type row is checked on both pages. Each row carries its own class page tag case
// and may have a separate or longer member page text.
TEST(TypePhraseChs, EveryRowInBothFormsWithItsWrapping) {
    // Lower- and upper-case openings with the Simplified font tag.
    const std::string lowP = "<p>" + F, upP = "<P>" + F;
    const struct {
        const char* type;
        // Whether the class page wrapper is "<P>…</P>" rather than "<p>…</p>". The member page
        // always uses the upper case.
        bool upperInClassForm;
        // Exact class page text.
        const char* classForm;
        const char* memberForm; // null: same text; "..." prefix check for long forms
        // True when the member page text only starts with the given text and continues past it.
        bool longForm;
    } rows[] = {
        {"BOOL", false, "如果是正确的该成员被设置为TRUE.", "如果正确该成员被设置成TRUE.", false},
        {"UINT", false,
         "在Windows 3.0或3.1中，该成员是16位无符号的整数;在Windows 3.2中是32位无符号整数.",
         "该成员在Windows 3.0和3.1下被设置成16位无符号整数;在Win32下被设置成32位无符号整数.",
         false},
        {"CStringList", false, "该成员支持CString对象列表. ", nullptr, false},
        {"CStringArray", false, "该成员支持CString对象阵列.", "该成员支持CString对象数组. ", true},
        {"CString", false, "你可以自由地用CString对象代替const char*和LPCTSTR function变元.",
         "你可以自由地用CString对象代替const char*和LPCTSTR函数.", false},
        {"CWnd*", false, "CWnd类提供了MFC所有窗口类的基本功能.",
         "CWnd类提供了MFC的所有窗口类的基本功能. CWnd对象和Windows的窗口截然不同的", false},
        {"CEditView", false,
         "CEdit类提供了Windows编辑控件的基本功能。编辑控件是一个你可以输入文字的矩形子窗口.",
         "CEdit类提供了Windows编辑控件的功能. 编辑控件是一个能输入文字的矩形子窗口.", false},
        {"CButton", false, "CButton类提供了Windows按钮控件的基本功能.",
         "CButton类提供了Windows按钮控件的功能. ", true},
        {"CBrush*", false, "CBrush类封装了GDI画刷对象，并提供了控制画刷的成员函数.",
         "CBrush类封装了Windows的GDI画刷. ", true},
        {"CPen", false, "CPen类封装了GDI画笔对象，并提供了控制画笔的成员函数.",
         "CPen类封装了Windows的GDI画笔.", false},
        {"CFont", false, "CFont类封装了GDI字体对象，并提供了控制字体的成员函数.",
         "CFont类封装了Windows的GDI字体，并且提供了控制字体的成员函数. ", true},
        {"DLGTEMPLATE", false, "DLGTEMPLATE结构定义了对话框的维数和样式.",
         "DLGTEMPLATE结构定义了对话框的维数和样式. ", true},
        {"CBitmap", false, "CBitmap类封装了GDI位图对象，并提供了控制位图的成员函数. ",
         "CBitmap类封装了Windows的GDI位图对象，并且提供控制位图的成员函数. ", true},
        {"CPoint*", true, "该成员指定了一个CPoint值.", "该成员设置一个CPoint值.", false},
        {"int", false, "该变量在32位的平台上是一个32位有符号整数.",
         "该变量指定了一个32位平台下的32位有符号整数. ", true},
        {" const CWnd * ", false, "该成员设置一个指向对象的指针.const CWnd.",
         "该成员维护一个指向对象的指针const CWnd.", false},
        {"LPCTSTR", false, "该成员设置一个适合Unicode和DBCS的指向字符常量的32位指针.",
         "该成员设置一个适用于Unicode and DBCS的32位的指向字符串常量的指针.", false},
        {"COLORREF", true, "该成员是一个用来设置颜色值的32位数.", "该成员设置一个32位的颜色值.",
         false},
        {"BYTE", true, "该成员是一个无符号的8位整数.", "该成员设置一个8位无符号整数.", false},
        {"LPARAM", true, "该成员是窗口处理过程或callback函数的一个32位参数.", nullptr, false},
        {"WPARAM", true,
         "该成员是窗口处理过程或callback函数的一个参数，在Windows "
         "3.0和3.1是16位的;在Win32下是32位的. ",
         nullptr, false},
        {"POSITION", true, "该成员是一个用来指出集合中元素位置的值，它被MFC集合类使用.",
         "该成员用来设置集合中元素位置的值，它被MFC集合类使用.", false},
        {"CRect", true, "该成员是一个CRect值.", "该成员设置一个CRect值.", false},
        {"CSize", true, "该成员是一个CSize值.", "该成员设置一个CSize值.", false},
        {"long", true, "指定一个32位有符号整数.", nullptr, false},
        {"LONG", true, "指定一个32位有符号整数.", nullptr, false},
        {"DWORD", true, "该成员指定了一个32位无符号整数或者与它相关的偏移片段的地址.", nullptr,
         false},
        {"float", true, "该成员是一个声明32位浮点数的关键字.", nullptr, false},
        {"FLOAT", true, "该成员是一个声明32位浮点数的关键字.", nullptr, false},
        {"LRESULT", true, "指定一个窗口过程或是callback函数的32位返回值.", nullptr, false},
        {"bool", true, "指定一个布尔值.", nullptr, false},
        {"LPSTR", true, "指定一个指向字符串的32位指针.", nullptr, false},
        {"LPTSTR", true, "指定一个适合Unicode和DBCS的指向字符串的32位指针.", nullptr, false},
        {"WORD", true, "指定一个16位无符号整数.", nullptr, false},
        // the fallback is written in upper-case tags on the class page too
        {"HANDLE", true, "该成员指定一个值.", "该成员指定了一个值.", false},
    };
    // SCOPED_TRACE names the type for both page checks.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(Readable(FindTypePhrase(LANGUAGE_CHS, PhraseForm::ClassPage, r.type), kGb),
                  (r.upperInClassForm ? upP + r.classForm + "</font></P>  \n"
                                      : lowP + r.classForm + "</font></p>  \n"));
        const std::string member =
            Readable(FindTypePhrase(LANGUAGE_CHS, PhraseForm::MemberPage, r.type), kGb);
        // A null memberForm means the member page reads as the class page.
        const std::string text = r.memberForm ? r.memberForm : r.classForm;
        if (r.longForm) {
            EXPECT_EQ(member.rfind(upP + text, 0), 0u) << member;
            // The long form must run at least 30 bytes past a phrase holding just the given text,
            // about ten CJK characters in UTF-8.
            EXPECT_GT(member.size(), (upP + text + "</font></P>  \n").size() + 30);
            // 14 bytes: "</font>" is 7, "</P>" is 4, two blanks and the line feed. Finding it
            // first at the end means one closing only.
            EXPECT_EQ(member.find("</font></P>  \n"), member.size() - 14);
        } else {
            EXPECT_EQ(member, upP + text + "</font></P>  \n");
        }
    }

    // The CImageList row ends with a single blank in both forms.
    EXPECT_EQ(Readable(FindTypePhrase(LANGUAGE_CHS, PhraseForm::ClassPage, "CImageList"), kGb),
              lowP + "该成员是一个相同大小图象的集合. </font></p> \n");
    // "CImageList*" reaches the CImageList row, so a trailing '*' does not change the row.
    const std::string images =
        Readable(FindTypePhrase(LANGUAGE_CHS, PhraseForm::MemberPage, "CImageList*"), kGb);
    EXPECT_EQ(images.rfind(upP + "该成员是相同大小的图象的集合", 0), 0u);
    // The member form keeps the single-blank ending seen on the class page.
    EXPECT_EQ(images.substr(images.size() - 13), "</font></P> \n");
}

// The Traditional remark table has its own row list and a single wrapper, "<P> " plus text plus a
// line feed. Names with no row here, including "HideAll", "Play", "StopAll", "ShowWindow" and
// "RecalcLayoutNow", all expect the same fallback text.
TEST(PhrasesGb5, RemarkRowsInTheirOwnOrderWithTheFixedLineLeftToThePage) {
    const std::vector<Row> rows = {
        {"GetCount", "調用此函數用於檢索您需要得到指定的值，如果成功，返回一個值.", ""},
        {"SelectItem", "調用此函數用於查找與您提供的值相匹配的值.", ""},
        {"HitTest", "調用此函數用於判斷滑鼠是否點擊中當前的物件.", ""},
        {"SetSize", "此函數用於為當前的類別CList設定一個指定的值.", ""},
        {"~CList", "此函數為解構函數，在類別CList被釋放時自動調用.", ""},
        {"Serialize", "此函數用於將制定的物件的數據直接寫入文件中，您可以覆蓋此函數用於自己的操作.",
         ""},
        {"CList", "構造一個類別CList的對象.", ""},
        {"ReadFile", "此函數用於將指定的文件讀入數據到一緩衝區.", ""},
        {"SaveFile", "此函數用於從緩衝區中將數據寫入到指定的文件中.", ""},
        {"InsertAt", "此函數用於將一個指定的值插入到當前的物件中.", ""},
        {"AddHead", "此函數用於將一個指定的值增加到當前的物件中.", ""},
        {"RemoveAt", "此函數用於將一個指定的值從當前的物件中刪除.", ""},
        {"ClearAll", "此函數用於將一個指定的值從當前的物件中清除.", ""},
        {"UpdateAll", "此函數用於更新當前物件.", ""},
        {"FindNext", "此函數用於查找指定內容.", ""},
        {"InitDialog", "當此物件被調用時，此函數用於初始化數據.", ""},
        {"OnDraw", "此函數用於執行指定的消息或其他操作.", ""},
        {"WriteFile", "此函數用於將緩衝區中的內容寫入到指定的文件中.", ""},
        {"LoadString", "此函數用於將指定的文件中的內容讀入到指定的緩衝區中.", ""},
        {"IsValid", "此函數用於判斷或檢查是否是指定的值.", ""},
        {"CreateView", "此函數用於創建一個物件的實例.", ""},
        {"DestroyAll", "此函數用於銷毀指定的物件.", ""},
        {"ProcessKey", "此函數用於處理操作.", ""},
        {"AssertValid", "此巨集判斷其內容.", ""},
        {"Dump", "此巨集診斷其內容.", ""},
        {"EnableAll", "此函數用於允許或禁止指定的操作.", ""},
        {"DrawFocus", "此函數用於在指定的設備上繪製物件.", ""},
        {"DoSave", "此函數用於保存指定對象的內容.", ""},
        {"DoLoad", "此函數用於裝載指定對象的內容.", ""},
        {"ResetAll", "此函數用於清除原來的設定.", ""},
        {"Unregister", "此函數用於取消在註冊表中對物件的註冊.", ""},
        {"RegisterAll", "此函數用於在註冊表中註冊指定的物件.", ""},
        {"RecalcLayout", "此函數用於重新計算物件的位置和大小.", ""},
        {"ActivateView", "此函數用於激活或禁止當前操作.", ""},
        {"RenameFile", "此函數用於為物件重新命名.", ""},
        {"InvalidateRect", "此函數用於刷新物件.", ""},
        // no "Hide", "Play", "Stop" or "Show" rows here
        {"HideAll", "此成員函數用於設定你指定的操作", ""},
        {"Play", "此成員函數用於設定你指定的操作", ""},
        {"StopAll", "此成員函數用於設定你指定的操作", ""},
        {"ShowWindow", "此成員函數用於設定你指定的操作", ""},
        {"RecalcLayoutNow", "此成員函數用於設定你指定的操作", ""},
    };
    // Both forms must give the same result, so the expectation is built once per row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.input);
        // One form only: the form argument makes no difference.
        for (PhraseForm form : {PhraseForm::ClassPage, PhraseForm::MemberPage})
            EXPECT_EQ(Readable(FindRemarkPhrase(LANGUAGE_GB5, form, r.input, "CList"), kB5),
                      "<P> " + r.classForm + "\n");
    }
}

// The Traditional return and parameter tables are checked with the same keys. "WORD" and "BSTR"
// expect the fallback texts in both.
TEST(PhrasesGb5, ReturnParameterAndTypeRows) {
    const struct {
        const char* key;
        const char* returns;
        const char* parameter;
    } rows[] = {
        {"BOOL*", "若此函數操作成功，返回值為TRUE，否則返回值為FALSE.", "此參數為一個指定的BOOL值"},
        {"UINT", "此函數返回一個UNIT類型的值.", "此參數為一個指定的UNIT類型的值"},
        {"CString", "此函數返回一個字串.", "此參數為一個指定的字串."},
        {"CPoint", "此函數返回一個指定的點", "此參數為一個指定的點"},
        {"int", "此函數返回一個int類型的整數.", "此參數為一個指定的int類型的整數."},
        {"CWnd*", "此函數返回一個指向物件的指針.", "此參數為一個指定的指向物件的指針."},
        {"LPCTSTR", "此函數返回一個字串.", "此參數為一個指定的字串."},
        {"void", "此函數沒有返回值", "此參數為一個任意類型的值."},
        {"COLORREF", "此函數返回一個32位元的顏色值", "此參數為一個32位元的顏色值"},
        {"BYTE", "此函數返回一個8位元的無符號值", "此參數為一個8位元的無符號值"},
        {"LPARAM", "此函數返回作為視窗過程或者回調函數一32位元的值",
         "此參數為作為視窗過程或者回調函數一32位元的值"},
        {"WPARAM", "此函數返回作為視窗過程或者回調函數一32位元的值",
         "此參數為作為視窗過程或者回調函數一32位元的值"},
        {"POSITION", "此函數返回一個元素在一個集合中的值", "此參數為一個元素在一個集合中的值"},
        {"CRect", "此函數返回一個指定的CRect值", "此參數為一個指定的CRect值"},
        {"CSize", "此函數返回一個指定的CSize值", "此參數為一個指定的CSize值"},
        {"long", "此函數返回一個任意long的整數值", "此參數為一個任意long的整數值"},
        {"LONG", "此函數返回一個任意LONG的整數值", "此參數為一個任意LONG的整數值"},
        {"DWORD", "此函數返回一個任意32位元的DWORD值", "此參數為一個任意32位元的DWORD值"},
        {"float", "此函數返回一個任意float值", "此參數為一個任意float值"},
        {"FLOAT", "此函數返回一個任意FLOAT值", "此參數為一個任意FLOAT值"},
        {"LRESULT", "此函數返回作為視窗過程或者回調函數一32位元的值",
         "此參數為作為視窗過程或者回調函數一32位元的值"},
        {"bool", "此函數返回一個指定的bool的邏輯值", "此參數為一個指定的bool的邏輯值"},
        // no "LPCRECT", "LPSTR", "BSTR" or "WORD" rows
        {"WORD", "此函數返回一個值.", "此參數為一個指定的一個值."},
        {"BSTR", "此函數返回一個值.", "此參數為一個指定的一個值."},
    };
    // The bare key is passed to the parameter lookup too, with no parameter name after it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(Readable(FindReturnPhrase(LANGUAGE_GB5, r.key), kB5),
                  std::string("<P>") + r.returns + "</P>  \n");
        EXPECT_EQ(Readable(FindParameterPhrase(LANGUAGE_GB5, r.key), kB5),
                  std::string("<P>") + r.parameter + "</P>  \n");
    }

    // Traditional type rows. A per-row case picks the tags, and no font tag is used.
    const struct {
        const char* type;
        bool upper;
        const char* text;
    } types[] = {
        {"BOOL", false, "此變數用於表示是否是，如果是則為TRUE，否則為FALSE."},
        {"UINT", false, "此變數用於表示類型"},
        {"CString", false, "此變數為一字串，用於表示名稱"},
        {"CPoint", true, "此變數為一個指定的點"},
        {"int", false, "此變數為一整數，用於表示值"},
        {"CWnd*", false, "此變數為一指向物件的指針"},
        {"LPCTSTR", false, "此變數為一字串，用於表示名稱"},
        {"COLORREF", true, "此變數為一32位元的顏色值"},
        {"BYTE", true, "此變數為一8位元的無符號值"},
        {"LPARAM", true, "此變數為作為視窗過程或者回調函數一32位元的值"},
        {"WPARAM", true, "此變數為作為視窗過程或者回調函數一32位元的值"},
        {"POSITION", true, "此變數為一個元素在一個集合中的值"},
        {"CRect", true, "此變數為一個指定的CRect值"},
        {"CSize", true, "此變數為一個指定的CSize值"},
        {"long", true, "此變數為一個任意long的整數值"},
        {"LONG", true, "此變數為一個任意LONG的整數值"},
        {"DWORD", true, "此變數為一個任意32位元的DWORD值"},
        {"float", true, "此變數為一個任意float值"},
        {"FLOAT", true, "此變數為一個任意FLOAT值"},
        {"LRESULT", true, "此變數為作為視窗過程或者回調函數一32位元的值"},
        {"bool", true, "此變數為一個指定的bool的邏輯值"},
        {"HANDLE", false, "此變數是用於."},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        // upper selects "<P>…</P>" over "<p>…</p>". The form does not change it.
        const std::string expected = t.upper ? std::string("<P>") + t.text + "</P>  \n"
                                             : std::string("<p>") + t.text + "</p>  \n";
        // Class and member page must agree for every Traditional type.
        for (PhraseForm form : {PhraseForm::ClassPage, PhraseForm::MemberPage})
            EXPECT_EQ(Readable(FindTypePhrase(LANGUAGE_GB5, form, t.type), kB5), expected);
    }
}

// Every key, text and wrap of both Chinese sets converts; each phrase decodes cleanly.
TEST(PhrasesChinese, EveryTableTextIsInItsCodePage) {
    // Each entry pairs a set accessor with the code page its texts are checked against.
    const struct {
        const CPhraseSet& (*set)();
        const char* codePage;
    } sets[] = {{SimplifiedPhrases, kGb}, {TraditionalPhrases, kB5}};
    for (const auto& s : sets) {
        SCOPED_TRACE(s.codePage);
        const CPhraseSet* set = nullptr;
        // ASSERT_NO_THROW makes the set's construction itself part of the check, and stops this
        // set if it fails.
        ASSERT_NO_THROW(set = &s.set());
        // All four tables of the set are walked: remarks, returns, parameters and types.
        for (const CPhraseTable* table :
             {set->m_pRemarks, set->m_pReturns, set->m_pParameters, set->m_pTypes}) {
            std::vector<const CPhraseRow*> rows;
            for (const CPhraseRow& row : table->m_lstRows)
                rows.push_back(&row);
            // The fallback row is held apart from m_lstRows, so it is added to be checked too.
            rows.push_back(&table->m_fallback);
            for (const CPhraseRow* row : rows) {
                // Null texts, as for rows with no long form, are skipped.
                for (const char* text : {row->m_strText, row->m_strLongText})
                    if (text)
                        EXPECT_TRUE(DecodesAs(text, s.codePage)) << Readable(text, s.codePage);
                for (const int wrap : {row->m_nClassWrap, row->m_nMemberWrap}) {
                    // The cast turns a negative index into a huge value, so negative and too-large
                    // wrap indices both fail here before the lookup.
                    ASSERT_LT(static_cast<size_t>(wrap), table->m_lstWraps.size());
                    // Only the text before the phrase is checked for each wrap index.
                    EXPECT_TRUE(DecodesAs(table->m_lstWraps[wrap].m_strBefore, s.codePage));
                }
            }
        }
    }
}

// Encoding a built-in text into a code page that lacks one of its characters must throw
// std::runtime_error, naming the text and the code page.
TEST(PhrasesChinese, ATextOutsideTheCodePageIsAnError) {
    // 國 is a traditional character: GB2312 has no place for it.
    try {
        EncodeFixedText("中國", kPageCodeGb2312);
        // Reached only if no exception was thrown.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message quotes the text as written in the source, not its encoding.
        EXPECT_EQ(std::string(e.what()), "the built-in text \"中國\" cannot be written in GB2312");
    }
    // The other direction: the simplified 类 has no Big5 code.
    EXPECT_THROW(EncodeFixedText("类", kPageCodeBig5), std::runtime_error);

    // A one-row table whose only text holds 國, so encoding it to GB2312 must fail.
    const CPhraseRow rows[] = {{PhraseRule::Prefix, "Get", PhraseSlot::None, "取得國家"}};
    const CPhraseWrap wraps[] = {{"<P>", "</P>\n"}};
    // The same table fills all four slots of the set below, so any of them would hit the bad text.
    const CPhraseTable table{
        rows, {PhraseRule::Fallback, nullptr, PhraseSlot::None, "无"}, wraps, false};
    const CPhraseSet set{&table, &table, &table, &table};
    // Building the encoded set converts the row texts, and the 國 row makes it throw.
    EXPECT_THROW(CEncodedPhrases(set, kPageCodeGb2312), std::runtime_error);
    // The same set under GBK must not throw, which ties the error above to the code page alone.
    EXPECT_NO_THROW(CEncodedPhrases(set, "GBK"));
}

} // namespace
} // namespace tolvane::test
