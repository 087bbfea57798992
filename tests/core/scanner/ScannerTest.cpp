// The header scanner and member extraction on small headers, one case per rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "DescribeRecords.h"
#include "TestSupport.h"
#include "platform/FileUtil.h"

#include "scanner/CharClass.h"
#include "scanner/HeaderScanner.h"
#include "scanner/LineReader.h"

using namespace tolvane;

namespace {

// Renders every class record of the workspace as text. A class appears as "class Name : firstBase
// [all bases] {collected comment}". It is followed by one line per member, functions before
// variables, as "F" or "V" plus an access letter (u public, o protected, i private). Then come
// type, name, parameters joined by ";" (functions only), page name, virtual and static flags, and
// the member's comment.
std::string Describe(const CWorkSpaceObj& ws) {
    return test::DescribeRecords(ws, false);
}

// Each call scans into a fresh workspace, so no case sees records left by another.
std::string Scan(const std::string& text, const std::string& path = "Grid.h") {
    CWorkSpaceObj ws;
    ScanHeaderText(ws, path, text);
    return Describe(ws);
}

struct Case {
    const char* name;
    const char* header;
    const char* expected;
};

// Class-head rules. Export macros, access keywords and final are dropped from the name and base
// list. "::" becomes "$" in the bracketed list only, so "ns::CBar" gives first base "CBar" and
// list "ns$CBar". A head continued on the next line is joined without a blank. A forward
// declaration, or a class opened and closed on one line, gives no record.
const Case kClassCases[] = {
    {"forward declaration and one-line class give nothing", "class CFoo;\nclass CFoo { int x; };\n",
     ""},
    {"export macro, two bases, access keywords removed",
     "class AFX_EXT_CLASS CFoo : public CWnd, protected CBar\n{\n};\n",
     "class CFoo : CWnd [CWnd,CBar] {}\n"},
    {"comment between class line and brace; class-line comment not collected",
     "class CFoo // not this\n// the foo class\n{\n};\n", "class CFoo :  [] {  the foo class}\n"},
    {"qualified names keep $ in the base list only", "class ns::CFoo : public ns::CBar\n{\n};\n",
     "class CFoo : CBar [ns$CBar] {}\n"},
    {"head continued on the next line is joined without a blank",
     "class CFoo :\npublic CBar\n{\n};\n", "class CFoo : CBar [CBar] {}\n"},
    {"a head without a word after class gives no record, its body is still read",
     "class CFoo\n{\nint m_a;\n};\nclass\n{\nint m_b;\n};\n",
     "class CFoo :  [] {}\n  Vi int|m_a|m_a|s0|\n"},
    {"virtual public is left as written; a repeated base is listed twice",
     "class CFoo : virtual public CBar, CBar\n{\n};\n",
     "class CFoo : virtual public CBar [virtual public CBar,CBar] {}\n"},
    {"template arguments do not split a base",
     "class CFoo : public CMap<int, int>, public CBar\n{\n};\n",
     "class CFoo : CMap<int, int> [CMap<int, int>,CBar] {}\n"},
    {"a class line inside a block comment is scanned", "/*\nclass CFoo\n{\n};\n*/\n",
     "class CFoo :  [] {}\n"},
    {"final before the name or the base list is dropped",
     "class CFoo final : public CBar\n{\n};\nclass CBaz final {\n};\n",
     "class CFoo : CBar [CBar] {}\nclass CBaz :  [] {}\n"},
    {"preprocessor text joined onto the head is cut at #",
     "class CFoo\n#ifdef X\n: public CBar\n#endif\n{\n};\n", "class CFoo :  [] {}\n"},
    {"tab-separated head", "class\tCFoo\t:\tpublic\tCBar\n{\n};\n",
     "class CFoo : CBar [CBar] {}\n"},
    {"a tab after the export macro ends the word, without a base list",
     "class AFX_EXT_CLASS\tCBar {\n};\n", "class CBar :  [] {}\n"},
    {"a tab after the export macro ends the word, before a base list",
     "class AFX_EXT_CLASS\tCBar : public CWnd\n{\n};\n", "class CBar : CWnd [CWnd] {}\n"},
    {"tabs only", "class\tCBar\t: public CWnd\n{\n};\n", "class CBar : CWnd [CWnd] {}\n"},
    {"final after a tab-separated name", "class AFX_EXT_CLASS\tCBar\tfinal\t: public CWnd\n{\n};\n",
     "class CBar : CWnd [CWnd] {}\n"},
    {"members after the brace on the class line are not read",
     "class CFoo { public:\nint m_b;\n};\n", "class CFoo :  [] {}\n  Vi int|m_b|m_b|s0|\n"},
    {"template<class T> on the class line is not a class, but its body lines may be",
     "template<class T> class CList\n{\nclass CNode\n{\n};\n};\n", "class CNode :  [] {}\n"},
};

// Member rules. Virtual, static and the access label become flags and the access letter, while
// afx_msg stays in the type. "= 0", const, override, "= delete", initialisers and inline bodies
// are dropped. Lines ending in "," or "(" are joined with what follows. A declaration of several
// variables or a bit field gives nothing. The first overload keeps the plain page name and later
// ones get "Draw(0)", "Draw(1)".
const Case kMemberCases[] = {
    {"MFC macros are functions without return type",
     "class C\n{\nDECLARE_DYNAMIC(CMyView)\nDECLARE_MESSAGE_MAP()\n};\n",
     "class C :  [] {}\n  Fi |DECLARE_DYNAMIC|CMyView|DECLARE_DYNAMIC|v0s0|\n"
     "  Fi |DECLARE_MESSAGE_MAP||DECLARE_MESSAGE_MAP|v0s0|\n"},
    {"afx_msg stays in the return type; access labels switch",
     "class C\n{\npublic:\nafx_msg void OnPaint();\nprotected:\nvirtual BOOL IsValid() const;\n"
     "private:\nstatic int Count();\n};\n",
     "class C :  [] {}\n  Fu afx_msg void|OnPaint||OnPaint|v0s0|\n  Fo "
     "BOOL|IsValid||IsValid|v1s0|\n"
     "  Fi int|Count||Count|v0s1|\n"},
    {"pure specifier and trailing words after the parameter list are dropped",
     "class C\n{\nvirtual void Draw(CDC* pDC) = 0;\nvoid F() const override;\n"
     "CFoo& operator=(const CFoo&) = delete;\nvoid G() noexcept { }\n};\n",
     "class C :  [] {}\n  Fi void|Draw|CDC* pDC|Draw|v1s0|\n  Fi void|F||F|v0s0|\n"
     "  Fi CFoo&|operator=|const CFoo&|operator=|v0s0|\n  Fi void|G||G|v0s0|\n"},
    {"pointer members: the star moves to the type",
     "class C\n{\nCWnd *m_pWnd;\nCWnd* m_pOther;\nCWnd *GetWnd();\n};\n",
     "class C :  [] {}\n  Fi CWnd *|GetWnd||GetWnd|v0s0|\n  Vi CWnd *|m_pWnd|m_pWnd|s0|\n"
     "  Vi CWnd*|m_pOther|m_pOther|s0|\n"},
    {"several variables and bit fields give nothing; blank before ; still gives a record",
     "class C\n{\nint m_x, m_y;\nint m_n : 4;\nint m_z ;\n};\n",
     "class C :  [] {}\n  Vi int|m_z|m_z|s0|\n"},
    {"friend class and typedef are variables",
     "class C\n{\nfriend class CBar;\ntypedef int INDEX;\n};\n",
     "class C :  [] {}\n  Vi friend class|CBar|CBar|s0|\n  Vi typedef int|INDEX|INDEX|s0|\n"},
    {"constructor with initialiser list and inline body", "class CFoo\n{\nCFoo() : m_n(0) {}\n};\n",
     "class CFoo :  [] {}\n  Fi |CFoo||CFoo|v0s0|\n"},
    {"parameters continued over lines ending in a comma are joined",
     "class C\n{\nBOOL Create(LPCTSTR lpszName,\n    UINT nID);\n};\n",
     "class C :  [] {}\n  Fi BOOL|Create|LPCTSTR lpszName;UINT nID|Create|v0s0|\n"},
    {"open parenthesis at the end of a line reads to the closing one",
     "class C\n{\nvoid Set(\nint a,\nint b\n);\n};\n",
     "class C :  [] {}\n  Fi void|Set|int a;int b|Set|v0s0|\n"},
    {"comment before and trailing comment both describe the member",
     "class C\n{\n// the x position\nint m_x; // in pixels\n};\n",
     "class C :  [] {}\n  Vi int|m_x|m_x|s0|the x position  in pixels\n"},
    {"overloads get numbered page names",
     "class C\n{\nvoid Draw();\nvoid Draw(int);\nvoid Draw(int, int);\n};\n",
     "class C :  [] {}\n  Fi void|Draw||Draw|v0s0|\n  Fi void|Draw|int|Draw(0)|v0s0|\n"
     "  Fi void|Draw|int;int|Draw(1)|v0s0|\n"},
    {"wizard markers are ordinary comments",
     "class C\n{\n//{{AFX_MSG(CMyView)\nafx_msg void OnPaint();\n//}}AFX_MSG\nint m_a;\n};\n",
     "class C :  [] {}\n  Fi afx_msg void|OnPaint||OnPaint|v0s0|{{AFX_MSG(CMyView)\n"
     "  Vi int|m_a|m_a|s0|}}AFX_MSG\n"},
    {"scoped types are members; an initialiser is dropped from a static constant",
     "class C\n{\nstd::string m_strName;\nCWnd::Mode GetMode() const;\n"
     "static const int kMax = 10;\nvoid Set(int n = CFoo::kDefault);\n};\n",
     "class C :  [] {}\n  Fi CWnd::Mode|GetMode||GetMode|v0s0|\n"
     "  Fi void|Set|int n = CFoo::kDefault|Set|v0s0|\n"
     "  Vi std::string|m_strName|m_strName|s0|\n  Vi const int|kMax|kMax|s1|\n"},
    {"commas inside template arguments or parentheses do not split parameters",
     "class C\n{\nvoid F(std::map<int, int> m, int n);\nint G( );\n"
     "void H(int a -> b, int c);\n};\n",
     "class C :  [] {}\n  Fi void|F|std::map<int, int> m;int n|F|v0s0|\n  Fi int|G||G|v0s0|\n"
     "  Fi void|H|int a -> b;int c|H|v0s0|\n"},
    {"nested enum is skipped and a body spread over lines is removed",
     "class C\n{\nenum { a, b };\nint Get()\n{\n  return 1;\n}\nint m_a;\n};\n",
     "class C :  [] {}\n  Fi int|Get||Get|v0s0|\n  Vi int|m_a|m_a|s0|\n"},
    {"a body and the class end on one line drive the count below zero",
     "class C\n{\nint Count() { return m_n; } };\nint m_skipped;\nvoid G() {\nint m_more;\n};\n",
     "class C :  [] {}\n  Fi int|Count||Count|v0s0|\n  Vi int|m_more|m_more|s0|\n"},
    {"a declaration holding ) but no ( gives no record", "class C\n{\nint x);\n};\n",
     "class C :  [] {}\n"},
    {"declaration with space before the parameter list", "class C\n{\nvoid Draw (int a);\n};\n",
     "class C :  [] {}\n  Fi void|Draw|int a|Draw|v0s0|\n"},
};

class ScannerCases : public ::testing::TestWithParam<Case> {};

// The case name is streamed so a failure shows which rule broke.
TEST_P(ScannerCases, GivesTheRecords) {
    EXPECT_EQ(Scan(GetParam().header), GetParam().expected) << GetParam().name;
}

// Both tables run through the same fixture, told apart by the prefixes Classes and Members.
INSTANTIATE_TEST_SUITE_P(Classes, ScannerCases, ::testing::ValuesIn(kClassCases));
INSTANTIATE_TEST_SUITE_P(Members, ScannerCases, ::testing::ValuesIn(kMemberCases));

// Header and source file names come from the scanned file's stem, whatever its folder or
// extension. "/x/Shapes.inl" gives "Shapes.h" and "Shapes.cpp" for both its classes and their
// functions, and "/x/NoExt" gives "NoExt.h".
TEST(Scanner, FileNamesComeFromTheScannedFile) {
    CWorkSpaceObj ws;
    ScanHeaderText(ws, "/x/Shapes.inl", "class A\n{\nvoid F();\n};\nclass B\n{\n};\n");
    ScanHeaderText(ws, "/x/NoExt", "class C\n{\n};\n");
    ASSERT_EQ(ws.m_lstClasses.size(), 3u);
    EXPECT_EQ(ws.m_lstClasses[0]->m_strHeaderFile, "Shapes.h");
    EXPECT_EQ(ws.m_lstClasses[0]->m_strSourceFile, "Shapes.cpp");
    EXPECT_EQ(ws.m_lstClasses[0]->m_lstFunctions[0]->m_strSourceFile, "Shapes.cpp");
    EXPECT_EQ(ws.m_lstClasses[1]->m_strHeaderFile, "Shapes.h");
    EXPECT_EQ(ws.m_lstClasses[2]->m_strHeaderFile, "NoExt.h");
}

// Carriage returns before line ends must not change any record, comments included.
TEST(Scanner, DosLineEndsReadLikeUnixOnes) {
    EXPECT_EQ(Scan("class CFoo : public CBar\r\n{\r\n// x\r\nint m_a;\r\n};\r\n"),
              Scan("class CFoo : public CBar\n{\n// x\nint m_a;\n};\n"));
}

// Unterminated heads, comments, parentheses, braces and continuations, embedded NUL and high
// bytes, and long runs of braces or parentheses.
TEST(Scanner, HostileInputNeitherCrashesNorHangs) {
    const std::string inputs[] = {
        "",
        "class",
        "class CFoo",                       // no brace before the end
        "class CFoo /* comment to the end", // class line comment never closed
        "class CFoo\n{\n/* never closed\nint x;",
        "class CFoo\n{\nvoid F(\n",         // parenthesis open at the end
        "class CFoo\n{\nint F() {\n{\n{\n", // braces never closed
        "class CFoo\n{\nint a,\n",          // comma continuation at the end
        std::string("class \0\xff\xfe{\n\0;\n}", 14),
        std::string(100000, '{'),
        "class A\n{\n" + std::string(50000, ')') + ";\n};\n",
    };
    // Nothing about these records is checked; the loop passes as long as every scan returns.
    for (const auto& in : inputs) {
        CWorkSpaceObj ws;
        ScanHeaderText(ws, "Bad.h", in);
    }
    // A lone "class CFoo" still gives a record named CFoo, though no brace follows.
    CWorkSpaceObj ws;
    ScanHeaderText(ws, "Bad.h", "class CFoo");
    ASSERT_EQ(ws.m_lstClasses.size(), 1u); // a head without brace still gives a record
    EXPECT_EQ(ws.m_lstClasses[0]->m_strClassName, "CFoo");
}

// Block comments of a million lines, each holding a "*" (as doc comments do), wherever a
// comment is joined. Joining that searched the whole joined text after every line would
// take far longer than the test time limit; a linear join takes a fraction of a second.
TEST(Scanner, HugeBlockCommentsAreJoinedInLinearTime) {
    std::string block = "/*", joined;
    for (int i = 0; i < 1000000; ++i) {
        block += "\n * x";
        joined += " * x";
    }
    block += "\n*/";
    struct {
        const char* name;
        std::string header;
        const char* expectedName;
        size_t commentSize; // of the class's collected comment, markers made blanks
    } cases[] = {
        {"inside the class body", "class A\n{\n" + block + " int m_a;\n};\n", "m_a", 0},
        {"on the class line", "class A " + block + "\n{\nint m_a;\n};\n", "m_a", 0},
        {"between class line and brace", "class A\n" + block + "\n{\nint m_a;\n};\n", "m_a",
         joined.size() + 2},
    };
    // After the comment, each case must still find class A and its single variable m_a.
    for (const auto& c : cases) {
        CWorkSpaceObj ws;
        ScanHeaderText(ws, "Big.h", c.header);
        ASSERT_EQ(ws.m_lstClasses.size(), 1u) << c.name;
        const auto& cls = *ws.m_lstClasses[0];
        EXPECT_EQ(cls.m_strClassName, "A") << c.name;
        ASSERT_EQ(cls.m_lstVariables.size(), 1u) << c.name;
        EXPECT_EQ(cls.m_lstVariables[0]->m_strName, c.expectedName) << c.name;
        EXPECT_EQ(cls.m_strComment.size(), c.commentSize) << c.name;
    }
}

// An unopenable path adds no class, and ScanHeaderFile still returns true.
TEST(Scanner, UnreadableFileAddsNothing) {
    CWorkSpaceObj ws;
    EXPECT_TRUE(ScanHeaderFile(ws, "/nonexistent/x.h"));
    EXPECT_TRUE(ws.m_lstClasses.empty());
}

// Files are scanned on several threads; the class list must still be that of one thread:
// files in listing order, classes in file order, unreadable entries named in listing order.
TEST(Scanner, AFolderGivesItsClassesInListingOrder) {
    // Sixty headers h0.h to h59.h, each holding A<n> and B<n> derived from it. A<n> gets (n % 7) *
    // 400 functions, from 0 to 2400.
    test::TempDir dir;
    std::string expected;
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        // Sizes differ widely, so threads finish their files out of order.
        std::string text = "class A" + n + "\n{\npublic:\n";
        for (int m = 0; m < (i % 7) * 400; ++m)
            text += "int F" + std::to_string(m) + "(int n);\n";
        text += "};\nclass B" + n + " : public A" + n + "\n{\n};\n";
        test::WriteFile(dir / ("h" + n + ".h"), text);
    }
    // A folder named sub.h and a named pipe pipe.h. The expectations below leave the folder out
    // entirely and count the pipe as unreadable.
    std::filesystem::create_directory(dir / "sub.h");
    ::mkfifo((dir / "pipe.h").c_str(), 0600);
    std::vector<std::string> unreadableExpected;
    // The expectation follows ListFolder's own order, so the test holds for any listing order as
    // long as the scan keeps to it.
    for (const FolderEntry& e : ListFolder(dir.Path())) {
        if (e.name.rfind("h", 0) == 0) {
            // Strips the leading "h" and the ".h": "h12.h" has size 5, so substr(1, 2) is "12".
            const std::string n = e.name.substr(1, e.name.size() - 3);
            expected += "A" + n + " B" + n + " ";
        } else if (!e.isFolder) {
            unreadableExpected.push_back(JoinPath(dir.Path(), e.name));
        }
    }
    // Five runs, since an ordering fault that depends on thread timing may not show in a single
    // one.
    for (int run = 0; run < 5; ++run) {
        CWorkSpaceObj ws;
        std::vector<std::string> unreadable;
        ScanHeaderFolder(ws, dir.Path(), NoProgress(), &unreadable);
        std::string names;
        for (const auto& c : ws.m_lstClasses)
            names += c->m_strClassName + " ";
        ASSERT_EQ(names, expected) << run;
        EXPECT_EQ(unreadable, unreadableExpected);
    }
}

// A line with two block comments loses only the first, and a comment opened and closed on one line
// is not added to comments. At the end of input the call returns "" and sets status to -1.
TEST(ReadCodeLine, OnlyTheFirstOfTwoBlockCommentsIsRemoved) {
    CLineReader file("int a; /* one */ int b; /* two */\n");
    int status = 0;
    std::string comments;
    EXPECT_EQ(ReadCodeLine(file, status, comments), "int a;  int b; /* two */");
    EXPECT_EQ(comments, "");
    EXPECT_EQ(ReadCodeLine(file, status, comments), "");
    EXPECT_EQ(status, -1);
}

// A comment running over lines is joined to the next line without a separator and collected with
// its markers. comments is appended to by every call and never reset, so after the second call it
// holds both comments.
TEST(ReadCodeLine, MultiLineCommentIsJoinedWithoutSeparatorAndCollected) {
    CLineReader file("int a; /* first\n  second */ int b;\n\n// trailing\nint c;\n");
    int status = 0;
    std::string comments;
    EXPECT_EQ(ReadCodeLine(file, status, comments), "int a;  int b;");
    EXPECT_EQ(comments, "/* first  second */");
    EXPECT_EQ(ReadCodeLine(file, status, comments), "int c;");
    EXPECT_EQ(comments, "/* first  second */// trailing");

    // So "*" ending one line and "/" starting the next close the comment.
    CLineReader split("int a; /* x *\n/ int b;\n");
    comments.clear();
    EXPECT_EQ(ReadCodeLine(split, status, comments), "int a;  int b;");
    EXPECT_EQ(comments, "/* x */");
}

TEST(ReplaceCommentMarkers, OneKindAfterTheOther) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"// a /* b */ c", "  a   b   c"},
        {"*//", "* "}, // "//" goes first, so no "*/" is left
        {"/*/", " /"},
        {"////", "  "},
        {"no markers", "no markers"},
        {"", ""},
        // An address keeps its "//"; every other one is still a blank.
        {"// see http://example.com/manual", "  see http://example.com/manual"},
        {"// <a href=\"https://example.com/m\">m</a>", "  <a href=\"https://example.com/m\">m</a>"},
        {"//ftp://host/file // next", " ftp://host/file   next"},
        {"// HTTPS://EXAMPLE.COM", "  HTTPS://EXAMPLE.COM"},
        {"// http:// nothing after", "  http:  nothing after"},
        {"// the end http://", "  the end http: "},
        {"// mailto://x file://y xhttp://z", "  mailto: x file: y xhttp: z"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        ReplaceCommentMarkers(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

// SplitBaseList returns the first base and fills the list with every base, access keywords
// removed; an empty base list gives "" and adds nothing.
TEST(SplitBaseList, AccessKeywordsAndRest) {
    StringList list;
    EXPECT_EQ(SplitBaseList("public CWnd, protected CBar, private CBaz", list), "CWnd");
    EXPECT_EQ(list, (StringList{"CWnd", "CBar", "CBaz"}));
    list.clear();
    EXPECT_EQ(SplitBaseList("", list), "");
    EXPECT_TRUE(list.empty());
}

} // namespace

namespace {

// The class body passes AddFunction/AddVariable a mask of the characters the declaration
// holds, and they skip searches for the others. With every character marked, nothing is
// skipped: both must record the same.
TEST(MemberExtraction, CharacterMaskChangesNothing) {
    // Declarations that touch each search a mask could skip: tabs, pointers, template commas,
    // several names, initialisers, pure specifiers, operators and a function pointer.
    const char* declarations[] = {
        "int m_n;",
        "static const int kMax = 10;",
        "std::map<int, int> m_map;",
        "int a, b;",
        "char\t*m_psz;",
        "CWnd* * m_ppWnd;",
        "int m_x = f(1, 2);",
        "virtual void Draw(CDC* pDC, int n) = 0;",
        "static\tCString\tGetName(LPCTSTR lpsz, std::pair<int, int> p);",
        "const char * Name() const;",
        "void f( );",
        "void g(int a);",
        "operator int() const;",
        "int (*m_pfn)(int);",
    };
    for (const char* decl : declarations) {
        CWorkSpaceObj full, hinted;
        for (CWorkSpaceObj* ws : {&full, &hinted}) {
            auto cls = std::make_unique<CFileObj>();
            cls->m_strClassName = "C";
            // kAll marks every character, while Classify marks only those the declaration holds.
            uint32_t found = ws == &full ? chars::kAll : chars::Classify(decl);
            std::string_view d = decl;
            // Anything holding "(" goes to AddFunction, the function-pointer member included.
            bool function = d.find('(') != std::string_view::npos;
            if (function)
                AddFunction(cls.get(), d, ACCESS_PUBLIC, " // note", found);
            else
                AddVariable(cls.get(), d, ACCESS_PUBLIC, " // note", found);
            ws->m_lstClasses.push_back(std::move(cls));
        }
        // Compared as rendered records, so any difference in type, name, parameters, flags or
        // comment shows.
        EXPECT_EQ(Describe(hinted), Describe(full)) << decl;
    }
}

} // namespace
