// The clang header scanner on small headers: the records both scanners make of plain
// classes, and what only the clang scanner sees (structs, templates, nested classes,
// namespaces), with headers that clang cannot read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "DescribeRecords.h"
#include "TestSupport.h"
#include "scanner/ClangScanner.h"
#include "scanner/HeaderScanner.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Both scanners' workspaces are described in the same form, so one expected text can serve both
// and any difference shows as a string mismatch.
std::string Describe(const CWorkSpaceObj& ws) {
    return test::DescribeRecords(ws, true);
}

// The textual scanner on one header, given nothing but the path.
std::string TextScan(const std::string& path) {
    CWorkSpaceObj ws;
    ScanHeaderFile(ws, path);
    return Describe(ws);
}

// The clang scanner on the given headers, with default options and no progress display. When
// problems is given, it receives the scan's problem lines, which the tests below expect to be one
// per header that clang could not read whole.
std::string ClangScan(const std::vector<std::string>& paths,
                      std::vector<std::string>* problems = nullptr) {
    CWorkSpaceObj ws;
    ClangScanHeaderFiles(ws, paths, CClangScanOptions(), NoProgress(), nullptr, problems);
    return Describe(ws);
}

// One table row. text and clang are full expected Describe texts; an empty text means that scanner
// makes no record of the header, and a null clang means clang must give exactly the textual
// scanner's records.
struct Case {
    const char* name;
    const char* header;
    const char* text;  // the textual scanner's records
    const char* clang; // the clang scanner's; nullptr: the same as the textual scanner's
};

// Where clang is null the scanners agree, even on the class in the #ifdef branch that is never
// compiled. Where text is empty, only clang records the class (structs, a template head on the
// class line). Where both are given, clang adds the template head to the declaration, names inner
// classes Outer::Inner, qualifies a name two namespaces both use, keeps the specialisation
// arguments the textual scanner cuts to "*>", and takes the active branch's base.
const Case kCases[] = {
    {"MacroDecoratedClassReadsTheSame",
     "class AFX_EXT_CLASS CFoo : public CWnd, protected CBar\n"
     "// the foo class\n"
     "{\n"
     "\tDECLARE_DYNAMIC(CFoo)\n"
     "public:\n"
     "\t// makes one\n"
     "\tCFoo();\n"
     "\tvirtual BOOL IsValid() const; // checks\n"
     "\tstatic int Count();\n"
     "\tafx_msg void OnPaint();\n"
     "\tvoid Draw(int x);\n"
     "\tvoid Draw(int x, int y);\n"
     "protected:\n"
     "\t// the x position\n"
     "\tint m_x; // in pixels\n"
     "\tCWnd *m_pWnd;\n"
     "};\n",
     "class CFoo : CWnd [CWnd,CBar] <class AFX_EXT_CLASS CFoo : public CWnd, protected CBar> {  "
     "the foo class}\n"
     "  Fi |DECLARE_DYNAMIC|CFoo|DECLARE_DYNAMIC|v0s0||DECLARE_DYNAMIC(CFoo)\n"
     "  Fu |CFoo||CFoo|v0s0|makes one|CFoo();\n"
     "  Fu BOOL|IsValid||IsValid|v1s0|checks|virtual BOOL IsValid() const;\n"
     "  Fu int|Count||Count|v0s1||static int Count();\n"
     "  Fu afx_msg void|OnPaint||OnPaint|v0s0||afx_msg void OnPaint();\n"
     "  Fu void|Draw|int x|Draw|v0s0||void Draw(int x);\n"
     "  Fu void|Draw|int x;int y|Draw(0)|v0s0||void Draw(int x, int y);\n"
     "  Vo int|m_x|m_x|s0|the x position  in pixels|int m_x;\n"
     "  Vo CWnd *|m_pWnd|m_pWnd|s0||CWnd *m_pWnd;\n",
     nullptr},
    {"InlineBodiesAndInitialisersReadTheSame",
     "class CCounter\n"
     "{\n"
     "public:\n"
     "\tCCounter() : m_n(0) {}\n"
     "\tint Count() const { return m_n; // so far\n"
     "\t}\n"
     "\tvoid Reset()\n"
     "\t{\n"
     "\t\tm_n = 0; // back to the start\n"
     "\t}\n"
     "private:\n"
     "\tint m_n;\n"
     "};\n",
     "class CCounter :  [] <class CCounter> {}\n"
     "  Fu |CCounter||CCounter|v0s0||CCounter()\n"
     "  Fu int|Count||Count|v0s0|so far|int Count()\n"
     "  Fu void|Reset||Reset|v0s0||void Reset()\n"
     "  Vi int|m_n|m_n|s0||int m_n;\n",
     nullptr},
    {"StructMembersArePublic",
     "struct SPoint\n"
     "{\n"
     "\tint x; // across\n"
     "\tint y;\n"
     "\tint Sum() const;\n"
     "};\n",
     "",
     "class SPoint :  [] <struct SPoint> {}\n"
     "  Fu int|Sum||Sum|v0s0||int Sum() const;\n"
     "  Vu int|x|x|s0|across|int x;\n"
     "  Vu int|y|y|s0||int y;\n"},
    {"TemplateHeadOnTheClassLine",
     "template <typename T> class CList : public CBase<T>\n"
     "{\n"
     "public:\n"
     "\tT GetAt(int nIndex) const;\n"
     "};\n",
     "",
     "class CList : CBase<T> [CBase<T>] <template <typename T> class CList : public CBase<T>> {}\n"
     "  Fu T|GetAt|int nIndex|GetAt|v0s0||T GetAt(int nIndex) const;\n"},
    {"TemplateHeadOnItsOwnLine",
     "template <class T>\n"
     "class CArray\n"
     "{\n"
     "\tT* m_pData;\n"
     "};\n",
     "class CArray :  [] <class CArray> {}\n"
     "  Vi T*|m_pData|m_pData|s0||T* m_pData;\n",
     "class CArray :  [] <template <class T> class CArray> {}\n"
     "  Vi T*|m_pData|m_pData|s0||T* m_pData;\n"},
    {"NestedClassIsOuterInner",
     "class COuter\n"
     "{\n"
     "public:\n"
     "\tclass CInner\n"
     "\t{\n"
     "\tpublic:\n"
     "\t\tvoid Run();\n"
     "\t};\n"
     "\tvoid Stop();\n"
     "};\n",
     "class COuter :  [] <class COuter> {}\n"
     "  Fu void|Stop||Stop|v0s0||void Stop();\n",
     "class COuter :  [] <class COuter> {}\n"
     "  Fu void|Stop||Stop|v0s0||void Stop();\n"
     "class COuter::CInner :  [] <class CInner> {}\n"
     "  Fu void|Run||Run|v0s0||void Run();\n"},
    {"OneNameInTwoNamespaces",
     "namespace a {\n"
     "class CItem\n"
     "{\n"
     "public:\n"
     "\tint m_a;\n"
     "};\n"
     "class CSolo\n"
     "{\n"
     "};\n"
     "}\n"
     "namespace b {\n"
     "class CItem\n"
     "{\n"
     "public:\n"
     "\tint m_b;\n"
     "};\n"
     "}\n",
     "class CItem :  [] <class CItem> {}\n"
     "  Vu int|m_a|m_a|s0||int m_a;\n"
     "class CSolo :  [] <class CSolo> {}\n"
     "class CItem :  [] <class CItem> {}\n"
     "  Vu int|m_b|m_b|s0||int m_b;\n",
     "class a::CItem :  [] <class CItem> {}\n"
     "  Vu int|m_a|m_a|s0||int m_a;\n"
     "class CSolo :  [] <class CSolo> {}\n"
     "class b::CItem :  [] <class CItem> {}\n"
     "  Vu int|m_b|m_b|s0||int m_b;\n"},
    {"SpecialisationsKeepTheirArguments",
     "template <typename T>\n"
     "class CBox\n"
     "{\n"
     "public:\n"
     "\tT Get() const;\n"
     "};\n"
     "template <>\n"
     "class CBox<int>\n"
     "{\n"
     "public:\n"
     "\tint Get() const;\n"
     "};\n"
     "template <typename T>\n"
     "class CBox<T *>\n"
     "{\n"
     "};\n",
     "class CBox :  [] <class CBox> {}\n"
     "  Fu T|Get||Get|v0s0||T Get() const;\n"
     "class CBox<int> :  [] <class CBox<int>> {}\n"
     "  Fu int|Get||Get|v0s0||int Get() const;\n"
     "class *> :  [] <class CBox<T *>> {}\n",
     "class CBox :  [] <template <typename T> class CBox> {}\n"
     "  Fu T|Get||Get|v0s0||T Get() const;\n"
     "class CBox<int> :  [] <template <> class CBox<int>> {}\n"
     "  Fu int|Get||Get|v0s0||int Get() const;\n"
     "class CBox<T *> :  [] <template <typename T> class CBox<T *>> {}\n"},
    {"ClassOfAnInactiveBranchIsReadByTheTextualRules",
     "#ifdef TOLVANE_NOT_DEFINED\n"
     "class CHidden\n"
     "{\n"
     "public:\n"
     "\tvoid Run();\n"
     "};\n"
     "#endif\n"
     "class CShown\n"
     "{\n"
     "public:\n"
     "\tvoid Show();\n"
     "};\n",
     "class CHidden :  [] <class CHidden> {}\n"
     "  Fu void|Run||Run|v0s0||void Run();\n"
     "class CShown :  [] <class CShown> {}\n"
     "  Fu void|Show||Show|v0s0||void Show();\n",
     nullptr},
    {"OneClassInTwoBranchesIsTheActiveOne",
     "#ifdef TOLVANE_NOT_DEFINED\n"
     "class CPlatform : public CWinBase\n"
     "#else\n"
     "class CPlatform : public CPosixBase\n"
     "#endif\n"
     "{\n"
     "public:\n"
     "\tvoid Run();\n"
     "};\n",
     "class CPlatform : CWinBase [CWinBase] <class CPlatform : public "
     "CWinBase#elseclass CPlatform : public CPosixBase#endif> {}\n"
     "  Fu void|Run||Run|v0s0||void Run();\n",
     // Lines between the keyword and the brace join as the textual rules join them.
     "class CPlatform : CPosixBase [CPosixBase] <class CPlatform : public CPosixBase#endif> {}\n"
     "  Fu void|Run||Run|v0s0||void Run();\n"},
    {"ForwardDeclarationsAndOtherTypesAreNoClasses",
     "class CView;\n"
     "union UValue { int n; float f; };\n"
     "enum class EMode : int { a, b };\n",
     "", ""},
};

class ClangScannerCases : public ::testing::TestWithParam<Case> {};

// Both scanners read the same Case.h; a null clang field makes the clang result match the textual
// expectation.
TEST_P(ClangScannerCases, RecordsOfBothScanners) {
    const Case& c = GetParam();
    TempDir dir;
    const std::string path = dir / "Case.h";
    WriteFile(path, c.header);
    EXPECT_EQ(TextScan(path), c.text);
    EXPECT_EQ(ClangScan({path}), c.clang ? c.clang : c.text);
}

INSTANTIATE_TEST_SUITE_P(Headers, ClangScannerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClangScanner, HeaderThatDoesNotParseGivesWhatClangReadAndOneProblemLine) {
    TempDir dir;
    const std::string path = dir / "Broken.h";
    WriteFile(path, "#include \"missing.h\"\n"
                    "class CBroken\n"
                    "{\n"
                    "public:\n"
                    "\tvoid Good();\n"
                    "\tint Bad(;\n"
                    "\tvoid AlsoGood();\n"
                    "};\n");
    // The missing include and the broken member Bad(; leave clang only part of the class, but Good
    // before the error and AlsoGood after it both remain. The problems are one line for the
    // header, starting with its path and naming errors as line:column: here 1:10, where the quoted
    // name starts after #include.
    std::vector<std::string> problems;
    const std::string records = ClangScan({path}, &problems);
    EXPECT_NE(records.find("class CBroken :  [] <class CBroken> {}\n"
                           "  Fu void|Good||Good|v0s0||void Good();\n"),
              std::string::npos)
        << records;
    EXPECT_NE(records.find("  Fu void|AlsoGood||AlsoGood|v0s0||void AlsoGood();\n"),
              std::string::npos)
        << records;
    ASSERT_EQ(problems.size(), 1u);
    // rfind with a start of 0 can only match at the beginning, so this is a starts-with test.
    EXPECT_EQ(problems[0].rfind(path + ": clang could not read all of it (", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("1:10: 'missing.h' file not found"), std::string::npos)
        << problems[0];
}

// In the first scan Base.h is reached only through the include and gives no record, and the
// <vector> include adds none either. In the second scan Derived.h comes first although it includes
// Base.h, and its record stays first.
TEST(ClangScanner, OnlyTheScannedHeadersGiveRecordsInTheirOrder) {
    TempDir dir;
    WriteFile(dir / "Base.h", "#pragma once\nclass CBase\n{\n};\n");
    WriteFile(dir / "Derived.h",
              "#include \"Base.h\"\n#include <vector>\nclass CDerived : public CBase\n{\n};\n");
    // The included header's class is not the scanned header's record.
    EXPECT_EQ(ClangScan({dir / "Derived.h"}),
              "class CDerived : CBase [CBase] <class CDerived : public CBase> {}\n");
    // Headers in the order given, however they include each other; a clean parse has no problem.
    std::vector<std::string> problems;
    EXPECT_EQ(ClangScan({dir / "Derived.h", dir / "Base.h"}, &problems),
              "class CDerived : CBase [CBase] <class CDerived : public CBase> {}\n"
              "class CBase :  [] <class CBase> {}\n");
    EXPECT_TRUE(problems.empty());
}

TEST(ClangScanner, AHeaderReachedThroughAnIncludeFolderIsReadFromTheProjectsCopy) {
    // The project holds a copy of lib/sub/Item.h; Use.h includes the original through the
    // include folder. The copy still gives its class, also when both are parsed together.
    TempDir dir;
    const std::string original = "#ifndef ITEM_H\n#define ITEM_H\nclass CItem\n{\n};\n#endif\n";
    WriteFile(dir / "lib/sub/Item.h", original);
    WriteFile(dir / "project/Use.h", "#include <sub/Item.h>\nclass CUse : public CItem\n{\n};\n");
    WriteFile(dir / "project/Item.h", original);
    CWorkSpaceObj ws;
    CClangScanOptions options;
    // The include folder lib makes <sub/Item.h> resolve to lib/sub/Item.h, the file outside the
    // project.
    options.includeFolders = {dir / "lib"};
    ClangScanHeaderFiles(ws, {dir / "project/Use.h", dir / "project/Item.h"}, options);
    EXPECT_EQ(Describe(ws), "class CUse : CItem [CItem] <class CUse : public CItem> {}\n"
                            "class CItem :  [] <class CItem> {}\n");
}

TEST(ClangScanner, NestedClassDefinedOutsideItsClassAndLongSpecialisationNames) {
    TempDir dir;
    const std::string path = dir / "Names.h";
    // The condition is "sizeof(T) == 1" plus twelve " || sizeof(T) == 2", which makes 14 + 12 × 18
    // = 230 characters. That is long enough that the record name becomes CPair<T, SIf<...>>, while
    // the declaration keeps the arguments whole.
    std::string condition = "sizeof(T) == 1";
    for (int i = 0; i < 12; ++i)
        condition += " || sizeof(T) == 2";
    // COuter only declares CInner. The class defined after it as COuter::CInner gives one record
    // whose declaration keeps the qualified name, and the forward declaration gives none.
    WriteFile(path, "class COuter\n{\npublic:\n\tclass CInner;\n};\n"
                    "class COuter::CInner\n{\npublic:\n\tvoid Run();\n};\n"
                    "template <bool B> struct SIf\n{\n};\n"
                    "template <typename T, typename U> class CPair\n{\n};\n"
                    "template <typename T> class CPair<T, SIf<" +
                        condition + ">>\n{\n};\n");
    // Arguments too long for a file name keep their outer level only.
    EXPECT_EQ(ClangScan({path}),
              "class COuter :  [] <class COuter> {}\n"
              "class COuter::CInner :  [] <class COuter::CInner> {}\n"
              "  Fu void|Run||Run|v0s0||void Run();\n"
              "class SIf :  [] <template <bool B> struct SIf> {}\n"
              "class CPair :  [] <template <typename T, typename U> class CPair> {}\n"
              "class CPair<T, SIf<...>> :  [] <template <typename T> class CPair<T, SIf<" +
                  condition + ">>> {}\n");
}

TEST(ClangScanner, HeadersParsedTogetherKeepTheirOwnRecordsAndProblems) {
    // Open.h leaves a namespace open, so the parse reads the next headers into it; Bad.h has
    // an error of its own and includes a library header with another; Clean.h has none.
    TempDir dir;
    WriteFile(dir / "lib/Lib.h", "#pragma once\nint g_n = ;\n");
    WriteFile(dir / "p/Open.h", "namespace n {\nclass COpen\n{\npublic:\n\tvoid Run();\n};\n");
    WriteFile(dir / "p/Bad.h", "#include <Lib.h>\nclass CBad\n{\npublic:\n\tint Bad(;\n"
                               "\tvoid Good();\n};\n");
    WriteFile(dir / "p/Clean.h", "class CClean\n{\npublic:\n\tvoid Go();\n};\n");
    CWorkSpaceObj ws;
    CClangScanOptions options;
    options.includeFolders = {dir / "lib"};
    std::vector<std::string> problems;
    ClangScanHeaderFiles(ws, {dir / "p/Open.h", dir / "p/Bad.h", dir / "p/Clean.h"}, options,
                         NoProgress(), nullptr, &problems);
    const std::string records = Describe(ws);
    // The records must begin with COpen, its Run and CBad, in the order the headers were given,
    // although Open.h's unclosed namespace runs on into the later headers. Good and CClean are
    // only looked for further on in the text.
    EXPECT_EQ(records.rfind("class COpen :  [] <class COpen> {}\n"
                            "  Fu void|Run||Run|v0s0||void Run();\n"
                            "class CBad :  [] <class CBad> {}\n",
                            0),
              0u)
        << records;
    EXPECT_NE(records.find("  Fu void|Good||Good|v0s0||void Good();\n"
                           "class CClean :  [] <class CClean> {}\n"
                           "  Fu void|Go||Go|v0s0||void Go();\n"),
              std::string::npos)
        << records;
    // Two problems, in header order; Clean.h, though also inside the open namespace, gets none.
    // Lib.h has no line of its own: its error is listed under Bad.h, with Lib.h's full path.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], dir / "p/Open.h: clang could not read all of it (1 error): 7:1: "
                                 "expected '}' by the end of the header");
    // The library header's error goes with the project header that includes it.
    EXPECT_EQ(problems[1].rfind(dir / "p/Bad.h: clang could not read all of it (", 0), 0u)
        << problems[1];
    EXPECT_NE(problems[1].find("5:10: expected parameter declarator"), std::string::npos)
        << problems[1];
    EXPECT_NE(problems[1].find(dir / "lib/Lib.h:2:11: expected expression"), std::string::npos)
        << problems[1];
}

TEST(ClangScanner, TheBraceLeftOpenIsBlamedOnItsHeaderNotOnOneThatIncludesIt) {
    TempDir dir;
    // Base.h leaves namespace n open and Derived.h includes it, yet the single problem names
    // Base.h, at 5:1 after its four lines. Derived.h, scanned first, gets no problem, and both
    // classes still give their records.
    WriteFile(dir / "Base.h", "namespace n {\nclass CBase\n{\n};\n");
    WriteFile(dir / "Derived.h", "#include \"Base.h\"\nclass CDerived : public CBase\n{\n};\n");
    std::vector<std::string> problems;
    EXPECT_EQ(ClangScan({dir / "Derived.h", dir / "Base.h"}, &problems),
              "class CDerived : CBase [CBase] <class CDerived : public CBase> {}\n"
              "class CBase :  [] <class CBase> {}\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], dir / "Base.h: clang could not read all of it (1 error): 5:1: "
                                 "expected '}' by the end of the header");
}

TEST(ClangScanner, StandardIsTheOneChosen) {
    TempDir dir;
    // A C++20 constraint: the class is read whole only as C++20.
    const std::string path = dir / "Concept.h";
    // The concept in the first line of the header needs C++20. With the default options the header
    // gives one problem; with standard set to "c++20" it gives none and CBox is read with its
    // member. Only the c++20 records are compared.
    WriteFile(path, "template <typename T> concept Small = sizeof(T) < 8;\n"
                    "class CBox\n{\npublic:\n\tint Size() const;\n};\n");
    CWorkSpaceObj ws17, ws20;
    std::vector<std::string> problems17, problems20;
    CClangScanOptions options;
    ClangScanHeaderFiles(ws17, {path}, options, NoProgress(), nullptr, &problems17);
    options.standard = "c++20";
    ClangScanHeaderFiles(ws20, {path}, options, NoProgress(), nullptr, &problems20);
    EXPECT_EQ(problems17.size(), 1u);
    EXPECT_TRUE(problems20.empty());
    EXPECT_EQ(Describe(ws20), "class CBox :  [] <class CBox> {}\n"
                              "  Fu int|Size||Size|v0s0||int Size() const;\n");
}

// The one long parse shows its progress while it runs, by the headers it has opened, up to
// all of them.
TEST(ClangScanner, ProgressFollowsTheHeadersTheParseOpens) {
    TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(dir / ("H" + std::to_string(i) + ".h"));
        WriteFile(paths.back(), "struct S" + std::to_string(i) + " {};\n");
    }
    // The recorder keeps every position it is sent. SetPos takes the lock because it may be called
    // from a thread other than the test's; the vector is read only after ClangScanHeaderFiles has
    // returned.
    struct Recorder : Progress {
        std::mutex m;
        std::vector<int> positions;
        int range = 0;
        void Begin(const std::string&, int r) override { range = r; }
        void SetPos(int pos) override {
            std::lock_guard<std::mutex> lock(m);
            positions.push_back(pos);
        }
        void End() override {}
    } progress;
    CWorkSpaceObj ws;
    ClangScanHeaderFiles(ws, paths, CClangScanOptions(), progress);
    // The range is the number of headers, 12. At least six positions must lie strictly between 0
    // and 12, so progress is reported while headers open and not only at the end. Positions never
    // go down, and the last is 12, all of the headers.
    EXPECT_EQ(progress.range, 12);
    // Header by header, not only the end.
    EXPECT_GE(std::count_if(progress.positions.begin(), progress.positions.end(),
                            [](int pos) { return pos > 0 && pos < 12; }),
              6);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_EQ(progress.positions.back(), 12);
    // One struct per header, so 12 classes.
    EXPECT_EQ(ws.m_lstClasses.size(), 12u);
}

} // namespace

TEST(ClangScannerDocComments, EveryRecordGetsTheCommentThatStandsWithIt) {
    TempDir dir;
    // The doc comment stands before the template head yet belongs to SPoint, and the "///<" after
    // x belongs to x. The plain "//" comment, with a blank line before y, gives y nothing. Each
    // comment is kept with its markers as written.
    WriteFile(dir / "Doc.h", "namespace ns {\n"
                             "/// A point.\n"
                             "template <class T>\n"
                             "struct SPoint\n{\n"
                             "    /** Moves it. */\n"
                             "    void Move(T dx);\n"
                             "    T x; ///< The x.\n"
                             "    // plain, with a blank line\n\n"
                             "    T y;\n"
                             "};\n}\n");
    CWorkSpaceObj ws;
    CClangScanOptions options;
    options.docComments = true;
    ClangScanHeaderFiles(ws, {dir / "Doc.h"}, options);
    ASSERT_EQ(ws.m_lstClasses.size(), 1u);
    const CFileObj& point = *ws.m_lstClasses[0];
    EXPECT_EQ(point.m_strDocComment, "/// A point.");
    ASSERT_EQ(point.m_lstFunctions.size(), 1u);
    EXPECT_EQ(point.m_lstFunctions[0]->m_strDocComment, "/** Moves it. */");
    ASSERT_EQ(point.m_lstVariables.size(), 2u);
    EXPECT_EQ(point.m_lstVariables[0]->m_strDocComment, "///< The x.");
    EXPECT_EQ(point.m_lstVariables[1]->m_strDocComment, "");
    // Off, the records carry none.
    CWorkSpaceObj off;
    // With default options the class's doc comment is empty, so doc comments stay off unless asked
    // for.
    ClangScanHeaderFiles(off, {dir / "Doc.h"}, CClangScanOptions());
    ASSERT_EQ(off.m_lstClasses.size(), 1u);
    EXPECT_EQ(off.m_lstClasses[0]->m_strDocComment, "");
}
