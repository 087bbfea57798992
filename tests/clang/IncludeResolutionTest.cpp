// How the clang scanner reaches the project's headers and the library's own build flags:
// system headers before the project's, includes through folders the project does not keep,
// macros given and those of a compile_commands.json.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "DescribeRecords.h"
#include "TestSupport.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/ClangNotes.h"
#include "scanner/clang/CompileCommands.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Holds one scan's outcome: the records as DescribeRecords writes them, and the notes the scan
// reported.
struct Scan {
    std::string records;
    std::vector<std::string> problems;
};

// Scans into a new workspace on each call, so records from an earlier call in the same test never
// carry over into a later one.
Scan ClangScan(const std::vector<std::string>& paths, const CClangScanOptions& options = {}) {
    CWorkSpaceObj ws;
    Scan out;
    ClangScanHeaderFiles(ws, paths, options, NoProgress(), nullptr, &out.problems);
    out.records = test::DescribeRecords(ws, true);
    return out;
}

// Ends each line with a newline, so an empty list gives "" and a whole list of notes can be
// compared as one string with readable failure output.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// One project: its files, written in list order below a folder, and the records expected from
// scanning them all in that order.
struct IncludeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // below the project folder
    std::string records;                                    // of all files, in their order
};

// In the first case, Use.h's size_t resolves only if <string.h> reaches the system header rather
// than the project's string.h, which is why the Length record shows size_t.
const IncludeCase kIncludeCases[] = {
    // The library's string.h and features.h are its own; <string.h> is still the system's
    // (its size_t), and glibc's <features.h> too.
    {"AProjectHeaderNamedLikeASystemHeaderDoesNotShadowIt",
     {{"string.h", "#pragma once\nclass CMyString\n{\n};\n"},
      {"features.h", "#pragma once\nclass CFeatures\n{\n};\n"},
      {"Use.h", "#include <string.h>\n#include <cstring>\nclass CUse\n{\npublic:\n"
                "\tsize_t Length() const;\n};\n"}},
     "class CMyString :  [] <class CMyString> {}\n"
     "class CFeatures :  [] <class CFeatures> {}\n"
     "class CUse :  [] <class CUse> {}\n"
     "  Fu size_t|Length||Length|v0s0||size_t Length() const;\n"},
    // Includes that name a folder the flat project does not keep reach its header; the user
    // comes before the header, which keeps its own record.
    {"AnIncludeThroughAFolderReachesTheFlatProjectsHeader",
     {{"Use.h", "#include <lib/x.h>\nclass CUse : public CX\n{\n};\n"},
      {"Up.h", "#include \"../wx/x.h\"\n#include \"./x.h\"\nclass CUp : public CX\n{\n};\n"},
      {"x.h", "#ifndef X_H\n#define X_H\nclass CX\n{\n};\n#endif\n"}},
     "class CUse : CX [CX] <class CUse : public CX> {}\n"
     "class CUp : CX [CX] <class CUp : public CX> {}\n"
     "class CX :  [] <class CX> {}\n"},
    // Two headers of one name: the include reaches the one in the folder it names.
    {"OfTwoHeadersOfOneNameTheFolderNamedIsTheOne",
     {{"a/button.h", "#pragma once\nclass CA\n{\n};\n"},
      {"b/button.h", "#pragma once\nclass CB\n{\n};\n"},
      {"Use.h", "#include <b/button.h>\nclass CUse : public CB\n{\n};\n"}},
     "class CA :  [] <class CA> {}\n"
     "class CB :  [] <class CB> {}\n"
     "class CUse : CB [CB] <class CUse : public CB> {}\n"},
};

class ClangIncludes : public ::testing::TestWithParam<IncludeCase> {};

// Each file goes under "Header Files/", a folder name with a space, and the paths are scanned in
// list order, the order the expected records follow; any note at all fails the case.
TEST_P(ClangIncludes, ReadCleanly) {
    TempDir dir;
    std::vector<std::string> paths;
    for (const auto& [name, text] : GetParam().files) {
        paths.push_back(dir / ("Header Files/" + name));
        WriteFile(paths.back(), text);
    }
    const Scan scan = ClangScan(paths);
    EXPECT_EQ(scan.records, GetParam().records);
    EXPECT_EQ(Joined(scan.problems), "");
}

INSTANTIATE_TEST_SUITE_P(Projects, ClangIncludes, ::testing::ValuesIn(kIncludeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Structs are clang's alone: the textual rules add none from a branch clang skipped.
const std::string kBranches = "#if defined(__WXGTK__)\nstruct SGtk\n{\n};\n"
                              "#elif LEVEL > 2\nstruct SHigh\n{\n};\n"
                              "#else\nstruct SPlain\n{\n};\n#endif\n";

// The same header is scanned once per case; with no macro the #else branch is parsed, and LEVEL=1
// fails "LEVEL > 2" and so also gives SPlain.
TEST(ClangDefines, AMacroGivenChoosesWhatIsParsed) {
    TempDir dir;
    const std::string path = dir / "Branches.h";
    WriteFile(path, kBranches);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "class SPlain :  [] <struct SPlain> {}\n"},
        {{"__WXGTK__"}, "class SGtk :  [] <struct SGtk> {}\n"},
        {{"LEVEL=3"}, "class SHigh :  [] <struct SHigh> {}\n"},
        {{"LEVEL=1"}, "class SPlain :  [] <struct SPlain> {}\n"},
    };
    for (const auto& [defines, records] : cases) {
        CClangScanOptions options;
        options.defines = defines;
        EXPECT_EQ(ClangScan({path}, options).records, records) << Joined(defines);
    }
}

// A define is a name that starts with a letter or underscore, optionally followed by "=" and a
// value on one line; a newline is refused, since it would let a define add lines such as an
// #include to the parse, and so are function-like macros and tabs.
TEST(ClangDefines, OnlyAnIdentifierWithAOneLineValueIsAMacro) {
    for (const char* good : {"A", "_x9", "A=1", "A=", "VERSION=\"3.2\"", "A=B C"})
        EXPECT_TRUE(IsScannerDefine(good)) << good;
    for (const char* bad :
         {"", "=1", "1A", "A-B", "A B", "F(x)=x", "A=1\n#include </etc/passwd>", "A\tB"})
        EXPECT_FALSE(IsScannerDefine(bad)) << bad;
}

// A library's build: the flags of both entry forms, relative folders from each entry's own
// directory, the first -std, -isystem folders after the -I ones.
TEST(CompileCommands, FlagsOfBothEntryFormsAreTaken) {
    // The first entry gives its flags as an array and the second as a shell-quoted command string;
    // both are read, with quotes and backslash escapes undone, so the macro reads NAME="v".
    const clangscan::CBuildFlags flags = clangscan::BuildFlagsOf(
        "[\n"
        " {\"directory\": \"/src/lib/build\", \"file\": \"a.cpp\", \"output\": {\"x\": [1, "
        "true, null]},\n"
        "  \"arguments\": [\"c++\", \"-I../inc\", \"-isystem\", \"/opt/sys\", \"-DLEVEL=3\", "
        "\"-std=gnu++20\", \"-O2\", \"-c\", \"a.cpp\"]},\n"
        " {\"directory\": \"/src/lib\", \"file\": \"b.cpp\",\n"
        "  \"command\": \"g++ -D'__WXGTK__' -I \\\"gen dir\\\" -I/abs -std=c++11 -D \\\"NAME=\\\\\\\"v\\\\\\\"\\\" "
        "-DLEVEL=3 -c b.cpp\"}\n"
        "]\n");
    // Relative folders are joined to their entry's directory without being resolved: -I../inc from
    // /src/lib/build becomes "/src/lib/build/../inc". The -isystem folder /opt/sys comes last
    // although the first entry lists it first.
    EXPECT_EQ(flags.includeFolders, (std::vector<std::string>{"/src/lib/build/../inc",
                                                              "/src/lib/gen dir", "/abs",
                                                              "/opt/sys"}));
    // LEVEL=3 appears in both entries but is kept once, at its first place.
    EXPECT_EQ(flags.defines,
              (std::vector<std::string>{"LEVEL=3", "__WXGTK__", "NAME=\"v\""}));
    // The first -std, gnu++20, decides the standard and is given as c++20; the later -std=c++11 is
    // ignored.
    EXPECT_EQ(flags.standard, "c++20");
}

// Each damaged text must throw a runtime_error that begins with the common prefix and names what
// went wrong. Byte positions count from 1: in "[1]" the bad '1' is byte 2, and in "[] []" the
// second list starts at byte 4. A hundred nested lists is past the nesting limit.
TEST(CompileCommands, DamagedFilesAreRefusedSayingWhere) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "expected a list of compile commands ('[') at byte 1"},
        {"{\"directory\": \"/x\"}", "expected a list of compile commands ('[') at byte 1"},
        {"[1]", "expected a compile command ('{') at byte 2"},
        {"[{\"directory\": \"/x\", \"arguments\": [\"-I", "a string without its closing quote"},
        {"[{\"command\": \"cc 'unclosed -c a.cpp\"}]", "a command with an unclosed quote"},
        {"[{\"directory\": \"\\u12\"}]", "a bad \\u escape"},
        {"[{\"arguments\": [1]}]", "expected '\"' at byte 17"},
        {"[] []", "text after the list at byte 4"},
        {"[{\"x\": " + std::string(100, '[') + std::string(100, ']') + "}]",
         "values nested too deep"},
    };
    for (const auto& [json, message] : cases) {
        try {
            clangscan::BuildFlagsOf(json);
            ADD_FAILURE() << json << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("not a valid compile_commands.json: ", 0), 0u)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
                << json << ": " << e.what();
        }
    }
}

// A missing file, a FIFO and a folder are all refused with a message that starts with the path;
// opening a FIFO for reading would wait for a writer.
TEST(CompileCommands, OnlyARegularFileIsRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    for (const auto& [path, message] :
         std::vector<std::pair<std::string, std::string>>{
             {dir / "missing.json", ": no such file or folder"},
             {dir / "fifo.json", ": not a regular file"},
             {dir.Path(), ": not a regular file"}}) {
        try {
            clangscan::ReadCompileCommands(path);
            ADD_FAILURE() << path << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + message, 0), 0u) << e.what();
        }
    }
}

// The scan takes the file's folders, macros and standard, and the macros given after them.
TEST(CompileCommands, TheScanReadsAsTheLibrarysBuildDoes) {
    TempDir dir;
    // config.h exists only in lib/inc, so the include resolves only through the file's -I../inc,
    // taken relative to lib/build.
    WriteFile(dir / "lib/inc/config.h", "#pragma once\n");
    WriteFile(dir / "lib/build/x.cpp", "");
    WriteFile(dir / "lib/compile_commands.json",
              "[{\"directory\": \"" + dir / "lib/build" +
                  "\", \"arguments\": [\"c++\", \"-I../inc\", \"-std=c++20\", \"-DLEVEL=3\", "
                  "\"-c\", \"x.cpp\"]}]");
    const std::string path = dir / "p/Branches.h";
    // The concept needs C++20, so the header parses without notes only under the file's
    // -std=c++20; the file's LEVEL=3 selects SHigh.
    WriteFile(path, "#include <config.h>\ntemplate <typename T> concept Small = sizeof(T) < 8;\n" +
                        kBranches);
    CScannerChoice choice;
    choice.m_strScanner = CScannerChoice::kClang;
    choice.m_strCompileCommands = dir / "lib/compile_commands.json";
    Scan scan = ClangScan({path}, ClangOptionsOf(choice));
    EXPECT_EQ(scan.records, "class SHigh :  [] <struct SHigh> {}\n");
    EXPECT_EQ(Joined(scan.problems), "");
    // A macro given by the user is added after the file's macros, and __WXGTK__ takes the first
    // branch ahead of LEVEL.
    choice.m_lstDefines = {"__WXGTK__"};
    scan = ClangScan({path}, ClangOptionsOf(choice));
    EXPECT_EQ(scan.records, "class SGtk :  [] <struct SGtk> {}\n");
    EXPECT_EQ(Joined(scan.problems), "");
    // A standard chosen other than the default is kept.
    choice.m_strStandard = "c++17";
    // c++17 counts as the default here, so the file's c++20 stands; c++14 is not the default and
    // replaces it.
    EXPECT_EQ(ClangOptionsOf(choice).standard, "c++20");
    choice.m_strStandard = "c++14";
    EXPECT_EQ(ClangOptionsOf(choice).standard, "c++14");
}

// Each note is cut after its first error, at the first "; ". The total counts only the "could not
// read" notes: A.h and C.h make 2 headers with 5 + 1 = 6 errors, and B.h's stopped parse is not
// counted.
TEST(ClangNotes, ATerminalGetsOneLinePerHeaderWithItsFirstErrorAndATotal) {
    const std::vector<std::string> notes = {
        "/p/A.h: clang could not read all of it (5 errors): 1:10: 'x.h' file not found; "
        "4:2: unknown type name 'X'; 5:2: unknown type name 'Y'; ...",
        "/p/B.h: the clang parse stopped: out of memory",
        "/p/C.h: clang could not read all of it (1 error): 7:1: expected '}'",
    };
    EXPECT_EQ(Joined(clangscan::ShortNotes(notes)),
              "/p/A.h: clang could not read all of it (5 errors): 1:10: 'x.h' file not found\n"
              "/p/B.h: the clang parse stopped: out of memory\n"
              "/p/C.h: clang could not read all of it (1 error): 7:1: expected '}'\n"
              "clang could not read 2 headers whole (6 errors)\n");
    // With only a stopped parse there are no read errors to count, so no total line is added.
    EXPECT_EQ(Joined(clangscan::ShortNotes({notes[1]})), notes[1] + "\n");
}

} // namespace
