// The Simplified Chinese phrase tables, written here in UTF-8 and turned into GB2312 bytes
// the first time they are used. Keys, rules and row order are those of the English tables.
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PhraseTables.h"

namespace tolvane {

namespace {

// The font element that each wrap opens right after its paragraph tag; each wrap's closing text
// ends it with </font>.
#define CHS_FONT "<font face=\"宋体\" size=\"4\">"
// Ends one line of a long remark and opens the next inside the same kind of paragraph.
#define CHS_NEXT_LINE "</font></P>  \n<p class=\"indent\">" CHS_FONT

// Prefix rows take Row's defaults, 0 and 1, so index 0 serves the class page and index 1 the
// member page, where every remark becomes an indented paragraph.
const CPhraseWrap kRemarkWraps[] = {
    {"<p>" CHS_FONT " ", "</font></p>  \n"},
    {"<p class=\"indent\">" CHS_FONT " ", "</font></P>  \n"},
};
// There is only one wrap here, so every return and parameter row, and both of their fallbacks,
// must select index 0 for both forms. That is why they are built with Has or with an explicit 0, 0
// rather than Row's member default of 1.
const CPhraseWrap kSentenceWraps[] = {{"<p class=\"indent\">" CHS_FONT, "</font></P>  \n"}};
// As in English: lower-case tags for most class page rows, upper-case for the member page;
// the CImageList row ends with a single blank.
const CPhraseWrap kTypeWraps[] = {
    {"<p>" CHS_FONT, "</font></p>  \n"},
    {"<P>" CHS_FONT, "</font></P>  \n"},
    {"<p>" CHS_FONT, "</font></p> \n"},
    {"<P>" CHS_FONT, "</font></P> \n"},
};

// A row whose class page form uses wrap `classWrap` and member page form wrap `memberWrap`.
constexpr CPhraseRow Row(PhraseRule rule, const char* key, PhraseSlot slot, const char* text,
                         const char* longText = nullptr, int classWrap = 0, int memberWrap = 1) {
    // The fields follow CPhraseRow's declaration order, so positional initialization puts each
    // argument where the lookup reads it. The defaults leave out the long text and pick wrap 0 for
    // the class page and wrap 1 for the member page.
    return {rule, key, slot, text, longText, classWrap, memberWrap};
}
// Remark rows use the Prefix rule and Row's wraps 0 and 1, so they suit only a table with at least
// two wraps. The slot comes last so that most rows can leave it out.
constexpr CPhraseRow Prefix(const char* key, const char* text, const char* longText = nullptr,
                            PhraseSlot slot = PhraseSlot::None) {
    return Row(PhraseRule::Prefix, key, slot, text, longText);
}
// Return and parameter rows use the Contains rule, have no long text and use wrap 0 for both
// forms, so both page forms give the same output.
constexpr CPhraseRow Has(const char* key, const char* text) {
    return Row(PhraseRule::Contains, key, PhraseSlot::None, text, nullptr, 0, 0);
}
// The member page always uses wrap 1, the upper-case one, and classWrap picks 0 or 1 for the class
// page. The rule argument lets rows 7 to 9 use Prefix instead of the default Contains.
constexpr CPhraseRow Type(const char* key, const char* text, const char* longText, int classWrap,
                          PhraseRule rule = PhraseRule::Contains) {
    return Row(rule, key, PhraseSlot::None, text, longText, classWrap, 1);
}

// The first match wins. A constructor of class SetupDlg, named SetupDlg, starts with Set and takes
// row 9 before the class-name row 12. Row 10 fills in the class name, not the destructor's own
// name. In row 30, CHS_NEXT_LINE closes the paragraph and opens an indented one with the same
// ending as wrap 1, so the member page shows each line as its own paragraph, while the class page
// shows only the short text.
const CPhraseRow kRemarkRows[] = {
    /* 1 */ Prefix("Get", "返回指定值.", "返回一个指定值."),
    /* 2 */ Prefix("Hide", "从屏幕中删除对象来隐藏它. "),
    /* 3 */ Prefix("Draw", "在指定设备中绘制当前对象."),
    /* 4 */ Prefix("Play", "为了运行调用该函数."),
    /* 5 */ Prefix("Stop", "为了停止调用该函数"),
    /* 6 */ Prefix("Show", "调用该函数来显示指定对象.", "调用该函数显示指定的对象."),
    /* 7 */ Prefix("Select", "调用该函数来选择给定项.", "调用该函数选择给定项."),
    /* 8 */ Prefix("Hit", "确定鼠标是否单击了组件."),
    /* 9 */
    Prefix("Set", "给当前\x01类设置一个指定值", "给当前 \x01类设置一个指定值",
           PhraseSlot::ClassName),
    /* 10 */ Prefix("~", "析构\x01类", nullptr, PhraseSlot::ClassName),
    /* 11 L */
    Prefix("Serialize", "从档案中读数据或写数据到档案中.",
           "从档案中读数据或写数据到档案中. 在每个需要保存其对象的类中都应重载该函数："
           "先调用基类的版本，使继承来的数据得到传送，然后用档案的流操作符插入或提取本类新增的"
           "成员，并用IsStoring判断数据传送的方向. 如果一个类的对象要在读档案时被创建，"
           "就必须为此登记该类：在类的声明中加入DECLARE_SERIAL宏，在实现文件中加入"
           "IMPLEMENT_SERIAL宏，并给出类名、基类名和一个版本号. 版本号不同的档案不能被读入，"
           "因此每当类的数据格式改变时都应增加版本号. 读档案时，对象按照写入时的顺序被逐个重建，"
           "所以读和写两部分必须以相同的顺序处理相同的成员."),
    /* 12 */
    Row(PhraseRule::ClassName, nullptr, PhraseSlot::ClassName, "构造一个 \x01对象.",
        "构建一个\x01对象."),
    /* 13 */ Prefix("Read", "调用该函数从一个档案中读取指定的数据."),
    /* 14 */ Prefix("Save", "调用该函数将指定数据保存到文件中去."),
    /* 15 */ Prefix("Insert", "在给定项中插入一个子对象."),
    /* 16 */ Prefix("Add", "在指定列表中添加一个对象."),
    /* 17 */ Prefix("Remove", "调用该函数从指定对象中删除一个指定值."),
    /* 18 */ Prefix("Clear", "从列表中删除一个指定数据."),
    /* 19 */ Prefix("Update", "调用该成员函数来更新对象."),
    /* 20 */ Prefix("Find", "搜索列表从而找到第一个匹配指定CObject指针的CObject指针. "),
    /* 21 */
    Prefix("Init", "在创建一个新的对象后,调用 \x01 函数.", "在创建一个新的对象后,调用\x01 函数.",
           PhraseSlot::MemberName),
    /* 22 L */
    Prefix("On", "该成员函数被框架所调用,使得你的应用程序可以处理窗口消息.",
           "该成员函数被框架所调用，使得你的应用程序可以处理窗口消息. 处理函数的参数是从消息的"
           "wParam和lParam值中分解出来的，每个参数都已含有该消息携带的标志、坐标或句柄. "
           "这些参数只在调用期间有效，以后还要用的值请自行保存. 如果还需要默认的处理，"
           "请调用基类的处理函数."),
    /* 23 */ Prefix("Write", "写指定数目的字节到档案中.档案没有格式化字节."),
    /* 24 */ Prefix("Load", "调用该函数从档案文件中读取指定数目的字节."),
    /* 25 */ Prefix("Is", "判断给定值是否正确或存在."),
    /* 26 */
    Prefix(
        "Create",
        "你分两步创建了一个 \x01 对象. 第一步调用了构造函数，第二步调用Create函数创建了一个对象.",
        "你分两步创建了\x01 对象. 第一步调用了构造函数，第二步调用Create函数创建了一个对象.",
        PhraseSlot::ClassName),
    /* 27 */ Prefix("Destroy", "调用该函数销毁一个已存在的对象."),
    /* 28 */ Prefix("Process", "调用处理成员函数转换被捕捉的异常情况."),
    /* 29 L */
    Prefix("Assert", "诊断程序通过检查该对象的内部状态来执行一个有效性检查.",
           "诊断程序通过检查该对象的内部状态来执行一个有效性检查. 在你自己的类中重载该函数来检查"
           "新增的成员：先调用基类的版本，再用ASSERT宏逐个检查成员，使处于错误状态的对象在"
           "离出错原因不远的地方就让程序停下来. 该检查只用于调试版本，请把声明和定义都放在"
           "#ifdef _DEBUG和#endif之间，使发行版本不含这些代码. 该函数不应改变对象."),
    /* 30 L */
    Prefix("Dump", "将程序对象的内容转储到一个CDumpContext对象中.",
           "将程序对象的内容转储到一个CDumpContext对象中. 在你派生的每个类中重载该函数："
           "先调用基类的版本，再用插入操作符把本类新增的每个数据成员写到转储上下文中，"
           "每个成员前面加一个说明它的简短标签. 默认情况下这些文字输出到调试器的输出窗口，"
           "因此在程序运行时可以用它方便地查看对象." CHS_NEXT_LINE
           "转储上下文的用法和输出流一样，可以接受数字、字符串和指针." CHS_NEXT_LINE
           "它的深度设置决定集合中的对象是否逐个转储." CHS_NEXT_LINE
           "该函数应当是const函数：转储只描述对象，决不能改变它." CHS_NEXT_LINE
           "和有效性检查一样，Dump只存在于调试版本中." CHS_NEXT_LINE
           "请把它的声明和定义放在#ifdef _DEBUG和#endif之间." CHS_NEXT_LINE "例如" CHS_NEXT_LINE
           "转储整个对象列表的例子请参见CObList类的例子." CHS_NEXT_LINE
           "// 先转储基类的部分，再转储本类的成员." CHS_NEXT_LINE
           "void CAge::Dump(CDumpContext&amp; dc) const" CHS_NEXT_LINE "{" CHS_NEXT_LINE
           "    CObject::Dump(dc);" CHS_NEXT_LINE
           "    dc &lt;&lt; \"Age = \" &lt;&lt; m_years;" CHS_NEXT_LINE "}."),
    /* 31 */ Prefix("Enable", "调用该函数使得这个命令对指定对象有效或无效."),
    /* 32 */ Prefix("DoSave", "将指定数据存储到文件中去."),
    /* 33 */ Prefix("DoLoad", "从文件中导入指定数据."),
    /* 34 */
    Prefix("Reset", "调用该函数释放以前的已经初始化的\x01类对象.", nullptr, PhraseSlot::ClassName),
    /* 35 */ Prefix("Unreg", "不把指定值写到寄存器中."),
    /* 36 */ Prefix("Regi", "写一个指定值到寄存器."),
    /* 37 L */
    Row(PhraseRule::Exact, "RecalcLayout", PhraseSlot::None,
        "当标准控件栏因框架窗口大小改变而打开或关闭时，由框架调用该成员函数. ",
        "当标准控件栏因框架窗口大小改变而打开或关闭时，由框架调用该成员函数. 默认的实现依次"
        "处理停靠在框架上的控件栏，在每个控件栏所停靠的边上为它留出位置，再把剩下的空间交给"
        "中间的视图或客户窗口. 用代码显示、隐藏或移动控件栏之后，请自己调用该函数，使布局立即"
        "更新. 框架需要别的排列方式时可以重载该函数，如果控件栏仍应按通常的方式放置，"
        "请在重载的函数中调用基类的版本."),
    /* 38 */ Prefix("Activate", "激活指定对象."),
    /* 39 */ Prefix("Rename", "调用该函数改变对象的名字."),
    /* 40 */
    Prefix("Invali", "使对象的指定区域无效. ",
           "使对象的指定区域无效.  只要当CWnd更新区不为空并且在窗口的那个应用队列中没有其他的"
           "消息,在这种情况下无论何时,Windows都会发送一个WM_PAINT消息."),
};

// Contains matching runs in order, so CPoint is tested before int, which CPoint also contains, and
// DWORD before WORD. void* reaches the '*' row before the void row. For CWnd*, none of the first
// five keys occurs, and the cut is CWnd. Trimming is off in this table, so "CWnd *" keeps its
// blank.
const CPhraseRow kReturnRows[] = {
    Has("BOOL", "成功返回TRUE;否则返回FALSE."),
    Has("UINT", "返回一个UINT类型的值."),
    Has("CString", "返回一个CString类型的值."),
    Has("CPoint", "返回一个CPoint类型的值."),
    Has("int", "返回一个int类型的值."),
    Row(PhraseRule::Contains, "*", PhraseSlot::CutType,
        "返回一个指向对象\x01的值,如果调用失败则返回NULL", nullptr, 0, 0),
    Has("LPCTSTR", "返回一个适合Unicode和DBCS的指向字符常量的32位指针."),
    Has("void", "没有返回值"),
    Has("COLORREF", "返回一个32位的颜色值."),
    Has("BYTE", "返回一个无符号的8位整数."),
    Has("LPARAM", "返回窗口处理过程或callback函数的一个32位参数."),
    Has("WPARAM", "返回窗口处理过程或callback函数的一个参数,在Windows 3.0和3.1是16位的;"
                  "在Win32下是32位的. "),
    Has("POSITION", "返回一个用来指出集合中元素位置的值,它被MFC集合类使用."),
    Has("LPCRECT", "返回一个32位的指向不可更改的RECT结构的指针. "),
    Has("CRect", "返回一个CRect类型的值."),
    Has("CSize", "返回一个CSize类型的值."),
    Has("long", "返回一个32位有符号的整数."),
    Has("LONG", "返回一个32位有符号的整数."),
    Has("DWORD", "返回一个32位无符号整数或者与它相关的偏移片段的地址."),
    Has("float", "返回一个float类型的值."),
    Has("FLOAT", "返回一个FLOAT类型的值."),
    Has("LRESULT", "返回一个窗口过程或是callback函数的32位返回值."),
    Has("bool", "返回一个布尔值."),
    Has("LPSTR", "返回一个指向字符串的32位指针."),
    Has("BSTR", "返回一个32位字符指针."),
    Has("WORD", "返回一个16位无符号整数."),
};

// The LPARAM and WPARAM parameter rows share this text, so they read alike, while their return
// rows differ.
const char* const kSameAsLparam = "提供处理消息时要用的额外信息.该参数的值取决于消息.";

// These rows follow the return rows' order except for LPCRECT, which moves to the end. As there,
// int* takes the int row before the '*' row, and CPoint is tested before int.
const CPhraseRow kParameterRows[] = {
    Has("BOOL", "指定一个布尔值."),
    Has("UINT", "指定一个值，该值在Windows 3.0或3.1中是16位无符号的整数;"
                "在Windows 3.2中是32位无符号整数."),
    Has("CString", "指定一个CString类型的值."),
    Has("CPoint", "指定一个CPoint类型的值."),
    Has("int", "指定一个整数."),
    Row(PhraseRule::Contains, "*", PhraseSlot::CutType, "指向\x01的指针,如果调用失败则为空.",
        nullptr, 0, 0),
    Has("LPCTSTR", "指定一个适合Unicode和DBCS的指向字符常量的32位指针."),
    Has("void", "没有返回值"),
    Has("COLORREF", "指定一个32位颜色值."),
    Has("BYTE", "指定一个无符号的8位整数."),
    Has("LPARAM", kSameAsLparam),
    Has("WPARAM", kSameAsLparam),
    Has("POSITION", "指定一个用来指出集合中元素位置的值，它被MFC集合类使用."),
    Has("CRect", "指定一个CRect类型的值."),
    Has("CSize", "指定一个CSize类型的值."),
    Has("long", "指定一个32位的有符号整数."),
    Has("LONG", "指定一个32位有符号整数."),
    Has("DWORD", "指定一个32位无符号整数或者与它相关的偏移片段的地址."),
    Has("float", "指定一个浮点数."),
    Has("FLOAT", "指定一个浮点数."),
    Has("LRESULT", "指定一个窗口过程或是callback函数的32位返回值."),
    Has("bool", "指定一个布尔值."),
    Has("LPCRECT", "指定一个指向不可更改的RECT结构的32位指针."),
    Has("LPSTR", "指定一个指针字符串的32位指针."),
    Has("BSTR", "指定一个32位字符指针."),
};

// Rows 7 to 9 use Prefix, so CWnd* matches row 7, while "const CWnd*" falls through to the '*' row
// 17. That row's cut is trimmed here, so "CDialog *" becomes CDialog. CStringList and CStringArray
// come before CString, so they keep their own texts, and CPoint comes before int. Rows with class
// wrap 1 use upper-case tags on both pages, and row 4 uses wraps 2 and 3 for its single-blank
// ending.
const CPhraseRow kTypeRows[] = {
    /* 1 */ Type("BOOL", "如果是正确的该成员被设置为TRUE.", "如果正确该成员被设置成TRUE.", 0),
    /* 2 */
    Type("UINT", "在Windows 3.0或3.1中，该成员是16位无符号的整数;在Windows 3.2中是32位无符号整数.",
         "该成员在Windows 3.0和3.1下被设置成16位无符号整数;在Win32下被设置成32位无符号整数.", 0),
    /* 3 */ Type("CStringList", "该成员支持CString对象列表. ", nullptr, 0),
    /* 4 L */
    Row(PhraseRule::Contains, "CImageList", PhraseSlot::None, "该成员是一个相同大小图象的集合. ",
        "该成员是相同大小的图象的集合，每个图象都可以用从零开始的索引来引用. 树视图、列表视图、"
        "工具栏和标签控件所绘制的图标和位图就保存在图象列表中. 列表中还可以带有屏蔽图，"
        "使图象绘制时带有透明的部分. 列表创建以后，仍然可以随时添加、替换或删除其中的图象.",
        2, 3),
    /* 5 L */
    Type("CStringArray", "该成员支持CString对象阵列.",
         "该成员支持CString对象数组. 当设置的元素超出当前大小时数组会自动增长，每个元素都"
         "通过从零开始的索引来访问，就象普通C数组的元素一样. 也可以在数组中间插入或删除元素，"
         "其后的元素随之移动. 数组销毁时会释放它的字符串.",
         0),
    /* 6 */
    Type("CString", "你可以自由地用CString对象代替const char*和LPCTSTR function变元.",
         "你可以自由地用CString对象代替const char*和LPCTSTR函数.", 0),
    /* 7 L */
    Type("CWnd", "CWnd类提供了MFC所有窗口类的基本功能.",
         "CWnd类提供了MFC的所有窗口类的基本功能. CWnd对象和Windows的窗口截然不同的", 0,
         PhraseRule::Prefix),
    /* 8 */
    Type("CEdit",
         "CEdit类提供了Windows编辑控件的基本功能。编辑控件是一个你可以输入文字的矩形子窗口.",
         "CEdit类提供了Windows编辑控件的功能. 编辑控件是一个能输入文字的矩形子窗口.", 0,
         PhraseRule::Prefix),
    /* 9 L */
    Type("CButton", "CButton类提供了Windows按钮控件的基本功能.",
         "CButton类提供了Windows按钮控件的功能. 按钮控件是一个小的子窗口，用户单击它来开始一个"
         "操作或打开、关闭一个选项. 下压按钮、复选框、单选按钮和组框都是按钮控件.",
         0, PhraseRule::Prefix),
    /* 10 L */
    Type("CBrush", "CBrush类封装了GDI画刷对象，并提供了控制画刷的成员函数.",
         "CBrush类封装了Windows的GDI画刷. 画刷用实心颜色、阴影线或位图图案填充矩形、椭圆等"
         "图形的内部. 绘制图形之前请把它选入设备上下文.",
         0),
    /* 11 */
    Type("CPen", "CPen类封装了GDI画笔对象，并提供了控制画笔的成员函数.",
         "CPen类封装了Windows的GDI画笔.", 0),
    /* 12 L */
    Type("CFont", "CFont类封装了GDI字体对象，并提供了控制字体的成员函数.",
         "CFont类封装了Windows的GDI字体，并且提供了控制字体的成员函数. 字体在使用之前必须用它的"
         "某个创建函数来创建，这些函数接受所需字体的字样名、高度、粗细以及其他属性，系统随后"
         "在已安装的字体中挑选与之最匹配的一种. 要用该字体绘制文字，请把它选入设备上下文，"
         "绘制完成后再把原来的字体选回去. 对象销毁时会释放它的GDI字体. 同一个字体对象可以"
         "在多个设备上下文中使用，但在不同的设备上显示的大小可能不同，因此在打印时应当按照"
         "打印机的分辨率来创建字体. "
         "字体的高度以逻辑单位给出，它的实际大小取决于设备上下文的映射模式.",
         0),
    /* 13 L */
    Type("DLGTEMPLATE", "DLGTEMPLATE结构定义了对话框的维数和样式.",
         "DLGTEMPLATE结构定义了对话框的维数和样式. 它是内存中对话框模板的开头，后面依次是菜单、"
         "窗口类、标题以及对话框中每个控件的项目说明. 其中的位置和大小以对话框单位计算.",
         0),
    /* 14 L */
    Type("CBitmap", "CBitmap类封装了GDI位图对象，并提供了控制位图的成员函数. ",
         "CBitmap类封装了Windows的GDI位图对象，并且提供控制位图的成员函数. 位图可以从程序的资源"
         "中装入，也可以在内存中创建；要在位图上绘制，请把它选入内存设备上下文. 对象销毁时会"
         "释放GDI位图.",
         0),
    /* 15 */ Type("CPoint", "该成员指定了一个CPoint值.", "该成员设置一个CPoint值.", 1),
    /* 16 L */
    Type("int", "该变量在32位的平台上是一个32位有符号整数.",
         "该变量指定了一个32位平台下的32位有符号整数. 它的取值范围是-2,147,483,648到"
         "2,147,483,647；在16位平台上同一类型只有16位.",
         0),
    /* 17 */
    Row(PhraseRule::Contains, "*", PhraseSlot::CutType, "该成员设置一个指向对象的指针.\x01.",
        "该成员维护一个指向对象的指针\x01.", 0, 1),
    /* 18 */
    Type("LPCTSTR", "该成员设置一个适合Unicode和DBCS的指向字符常量的32位指针.",
         "该成员设置一个适用于Unicode and DBCS的32位的指向字符串常量的指针.", 0),
    /* 19 */
    Type("COLORREF", "该成员是一个用来设置颜色值的32位数.", "该成员设置一个32位的颜色值.", 1),
    /* 20 */ Type("BYTE", "该成员是一个无符号的8位整数.", "该成员设置一个8位无符号整数.", 1),
    /* 21 */ Type("LPARAM", "该成员是窗口处理过程或callback函数的一个32位参数.", nullptr, 1),
    /* 22 */
    Type("WPARAM",
         "该成员是窗口处理过程或callback函数的一个参数，在Windows 3.0和3.1是16位的;"
         "在Win32下是32位的. ",
         nullptr, 1),
    /* 23 */
    Type("POSITION", "该成员是一个用来指出集合中元素位置的值，它被MFC集合类使用.",
         "该成员用来设置集合中元素位置的值，它被MFC集合类使用.", 1),
    /* 24 */ Type("CRect", "该成员是一个CRect值.", "该成员设置一个CRect值.", 1),
    /* 25 */ Type("CSize", "该成员是一个CSize值.", "该成员设置一个CSize值.", 1),
    /* 26 */ Type("long", "指定一个32位有符号整数.", nullptr, 1),
    /* 27 */ Type("LONG", "指定一个32位有符号整数.", nullptr, 1),
    /* 28 */
    Type("DWORD", "该成员指定了一个32位无符号整数或者与它相关的偏移片段的地址.", nullptr, 1),
    /* 29 */ Type("float", "该成员是一个声明32位浮点数的关键字.", nullptr, 1),
    /* 30 */ Type("FLOAT", "该成员是一个声明32位浮点数的关键字.", nullptr, 1),
    /* 31 */ Type("LRESULT", "指定一个窗口过程或是callback函数的32位返回值.", nullptr, 1),
    /* 32 */ Type("bool", "指定一个布尔值.", nullptr, 1),
    /* 33 */ Type("LPSTR", "指定一个指向字符串的32位指针.", nullptr, 1),
    /* 34 */ Type("LPTSTR", "指定一个适合Unicode和DBCS的指向字符串的32位指针.", nullptr, 1),
    /* 35 */ Type("WORD", "指定一个16位无符号整数.", nullptr, 1),
};

#undef CHS_NEXT_LINE
#undef CHS_FONT

// The fallback has its own member page text and takes Row's wraps 0 and 1, like the Prefix rows.
// Trimming is off, but no remark row cuts a type anyway.
const CPhraseTable kRemarks{
    kRemarkRows,
    Row(PhraseRule::Fallback, nullptr, PhraseSlot::None, "没有描述.", "没有说明."),
    kRemarkWraps,
    false,
};
// The wraps are set to 0 explicitly because the sentence wraps have only one entry.
const CPhraseTable kReturns{
    kReturnRows,
    Row(PhraseRule::Fallback, nullptr, PhraseSlot::None, "返回一个值.", nullptr, 0, 0),
    kSentenceWraps,
    false,
};
// As with returns, an unmatched parameter gets this fallback at wrap 0 on every page.
const CPhraseTable kParameters{
    kParameterRows,
    Row(PhraseRule::Fallback, nullptr, PhraseSlot::None, "指定一个值.", nullptr, 0, 0),
    kSentenceWraps,
    false,
};
// Unlike English, the fallback of the class page form is written in upper-case tags.
const CPhraseTable kTypes{
    kTypeRows,
    Row(PhraseRule::Fallback, nullptr, PhraseSlot::None, "该成员指定一个值.", "该成员指定了一个值.",
        1, 1),
    kTypeWraps,
    true,
};

// The pointers go in CPhraseSet's member order. This UTF-8 set is never handed out itself; it is
// only passed to the converting object below.
const CPhraseSet kSimplifiedUtf8{&kRemarks, &kReturns, &kParameters, &kTypes};

} // namespace

// The static local is built on the first call only, from this UTF-8 set and the GB2312 code page.
// If its constructor throws, no object is kept and the next call tries again, as the language
// requires for static locals.
const CPhraseSet& SimplifiedPhrases() {
    static const CEncodedPhrases phrases(kSimplifiedUtf8, kPageCodeGb2312);
    return phrases.Set();
}

} // namespace tolvane
