// The clang scan that parses again only what a save can change: after every save of a
// sequence, its records and notes are those a scan of all the headers gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "DescribeRecords.h"
#include "TestSupport.h"
#include "platform/FolderListing.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/IncludeGraph.h"
#include "scanner/clang/IncrementalParse.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Starting text of Base.h, written again by the second save of BaseClassRenamedThenBack and
// IncludedHeaderRemovedThenAddedBack to return to it.
const char* const kBase = "#pragma once\n"
                          "// the base of all\n"
                          "class CBase\n"
                          "{\n"
                          "public:\n"
                          "\tint Size() const;\n"
                          "};\n";
// Derived.h includes Base.h, so every save of Base.h in kSequences expects Derived.h to be parsed
// again along with it.
const char* const kDerived = "#pragma once\n"
                             "#include \"Base.h\"\n"
                             "class CDerived : public CBase\n"
                             "{\n"
                             "public:\n"
                             "\tvoid Grow(int n);\n"
                             "};\n";
// Leaf.h includes nothing, so a comment-only edit to it (CommentEdit) expects Leaf.h alone to be
// parsed again.
const char* const kLeaf = "#pragma once\n"
                          "// a leaf\n"
                          "class CLeaf\n"
                          "{\n"
                          "\tint m_n;\n"
                          "};\n";

// One save: a file of "Header Files" written (text) or removed (nullptr), and the headers
// the scan after it parses again (by file name).
struct Save {
    // File name inside "Header Files"; the test joins it to the folder path.
    const char* file;
    // When null, the test deletes the file with std::remove instead of writing it.
    const char* text;
    // Compared with the base names of LastParsed() after this save's scan, so both contents and
    // count matter.
    std::set<std::string> parsed;
};

// Saves are applied in order against one scan object, so each expectation depends on the state
// left by the saves before it.
struct Sequence {
    const char* name;
    std::vector<Save> saves;
};

// In these expectations, removing or adding a header reparses every header that remains, while an
// edit reparses the edited header plus those including it. For example, after Added.h (which
// includes Leaf.h) is added, editing Leaf.h expects {"Added.h", "Leaf.h"}.
const Sequence kSequences[] = {
    {"CommentEdit",
     {{"Leaf.h", "#pragma once\n// a leaf, edited\nclass CLeaf\n{\n\tint m_n;\n};\n", {"Leaf.h"}}}},
    {"NewMemberInAnIncludedHeader",
     {{"Base.h",
       "#pragma once\nclass CBase\n{\npublic:\n\tint Size() const;\n\tvoid Clear();\n};\n",
       {"Base.h", "Derived.h"}}}},
    {"BaseClassRenamedThenBack",
     {{"Base.h",
       "#pragma once\nclass CBase2\n{\npublic:\n\tint Size() const;\n};\n",
       {"Base.h", "Derived.h"}},
      {"Base.h", kBase, {"Base.h", "Derived.h"}}}},
    {"BaseClassBecomesATemplate",
     {{"Base.h",
       "#pragma once\ntemplate <class T> class CBase\n{\npublic:\n\tT Size() const;\n};\n",
       {"Base.h", "Derived.h"}}}},
    {"IncludedHeaderRemovedThenAddedBack",
     {{"Base.h", nullptr, {"Derived.h", "Leaf.h"}},
      {"Base.h", kBase, {"Base.h", "Derived.h", "Leaf.h"}}}},
    {"HeaderAdded",
     {{"Added.h",
       "#pragma once\n#include \"Leaf.h\"\nstruct SAdded : CLeaf\n{\n\tint m_k;\n};\n",
       {"Added.h", "Base.h", "Derived.h", "Leaf.h"}},
      {"Leaf.h",
       "#pragma once\nclass CLeaf\n{\n\tint m_n;\n\tint m_m;\n};\n",
       {"Added.h", "Leaf.h"}}}},
    {"HeaderStopsParsingThenIsMended",
     {{"Base.h",
       "#pragma once\nclass CBase\n{\npublic:\n\tint Size() const;\n",
       {"Base.h", "Derived.h"}},
      {"Leaf.h", "#pragma once\nclass CLeaf\n{\n\tint m_k;\n};\n", {"Leaf.h"}},
      {"Base.h", kBase, {"Base.h", "Derived.h"}}}},
};

class IncrementalParseSequences : public ::testing::TestWithParam<Sequence> {};

// Only non-folder entries are kept, as full paths in ListFolder's order, so the incremental and
// fresh scans get the same list.
std::vector<std::string> HeadersOf(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : ListFolder(folder))
        if (!entry.isFolder)
            files.push_back(folder + "/" + entry.name);
    return files;
}

// Keeps the text after the last '/'; with no '/', rfind returns npos and npos + 1 wraps to 0, so
// the whole path is kept. The set drops order and duplicates.
std::set<std::string> NamesOf(const std::vector<std::string>& paths) {
    std::set<std::string> names;
    for (const auto& p : paths)
        names.insert(p.substr(p.rfind('/') + 1));
    return names;
}

// Appends every problem as a "note:" line, so one string equality covers both the records and the
// notes.
std::string Scanned(const CWorkSpaceObj& ws, const std::vector<std::string>& problems) {
    std::string out = test::DescribeRecords(ws, true);
    for (const auto& p : problems)
        out += "note: " + p + "\n";
    return out;
}

// Reference result: a new workspace scanned by ClangScanHeaderFiles with no state carried between
// calls.
std::string FreshScan(const std::vector<std::string>& files, const CClangScanOptions& options) {
    CWorkSpaceObj ws;
    std::vector<std::string> problems;
    ClangScanHeaderFiles(ws, files, options, NoProgress(), nullptr, &problems);
    return Scanned(ws, problems);
}

} // namespace

// `scan` keeps its state across all saves, while each scanNow fills a new workspace, so records
// never carry over from an earlier scan.
TEST_P(IncrementalParseSequences, EverySaveGivesTheRecordsOfAFreshScan) {
    TempDir dir;
    const std::string folder = dir / "Header Files";
    WriteFile(folder + "/Base.h", kBase);
    WriteFile(folder + "/Derived.h", kDerived);
    WriteFile(folder + "/Leaf.h", kLeaf);
    CClangScanOptions options;
    options.docComments = true;
    CClangIncrementalScan scan;
    auto scanNow = [&] {
        CWorkSpaceObj ws;
        std::vector<std::string> problems;
        scan.Scan(ws, HeadersOf(folder), options, NoProgress(), nullptr, &problems);
        return Scanned(ws, problems);
    };
    // The first scan has nothing cached and must already match the full scan.
    ASSERT_EQ(scanNow(), FreshScan(HeadersOf(folder), options));
    for (const Save& save : GetParam().saves) {
        SCOPED_TRACE(save.file);
        if (save.text)
            WriteFile(folder + "/" + save.file, save.text);
        else
            std::remove((folder + "/" + save.file).c_str());
        EXPECT_EQ(scanNow(), FreshScan(HeadersOf(folder), options));
        // Parsed headers are compared by base name only, so the temporary folder's path doesn't
        // matter.
        EXPECT_EQ(NamesOf(scan.LastParsed()), save.parsed);
    }
    // Nothing saved: nothing parsed, the same records.
    EXPECT_EQ(scanNow(), FreshScan(HeadersOf(folder), options));
    EXPECT_TRUE(scan.LastParsed().empty());
}

// The empty prefix plus the name generator makes each case's test name its Sequence name, e.g.
// CommentEdit.
INSTANTIATE_TEST_SUITE_P(, IncrementalParseSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncrementalParse, AHeaderReachedThroughAForwardingHeaderOfAnIncludeFolderIsParsedAgain) {
    // Use.h includes <Lib/Base>, a library file that includes the library's Base.h, of which
    // the project keeps a copy. Saving the copy changes what Use.h's parse reads.
    TempDir dir;
    const std::string folder = dir / "Header Files";
    WriteFile(dir / "lib/Lib/Base", "#include \"Base.h\"\n");
    WriteFile(dir / "lib/Lib/Base.h", kBase);
    WriteFile(folder + "/Base.h", kBase);
    WriteFile(folder + "/Leaf.h", kLeaf);
    WriteFile(folder + "/Use.h", "#include <Lib/Base>\nclass CUse : public CBase\n{\n};\n");
    CClangScanOptions options;
    // Lets <Lib/Base> resolve to lib/Lib/Base, whose quoted include of "Base.h" is what the
    // project copy's save must affect.
    options.includeFolders = {dir / "lib"};
    CClangIncrementalScan scan;
    CWorkSpaceObj first;
    scan.Scan(first, HeadersOf(folder), options);
    // The copy's CBase becomes CBase2, so Use.h's base class changes even though Use.h itself was
    // not saved.
    WriteFile(folder + "/Base.h", "#pragma once\nclass CBase2\n{\n};\n");
    CWorkSpaceObj ws;
    std::vector<std::string> problems;
    scan.Scan(ws, HeadersOf(folder), options, NoProgress(), nullptr, &problems);
    // Leaf.h is untouched and unconnected, so only the saved copy and Use.h are expected.
    EXPECT_EQ(NamesOf(scan.LastParsed()), (std::set<std::string>{"Base.h", "Use.h"}));
    EXPECT_EQ(Scanned(ws, problems), FreshScan(HeadersOf(folder), options));
}

TEST(IncrementalParse, IncludeLinesAndTheNamesTheyGive) {
    struct {
        const char* text;
        std::vector<std::string> names;
        bool computed;
    } cases[] = {
        {"#include \"a.h\"\n  #  include <b/c.h> // why\n", {"a.h", "b/c.h"}, false},
        {"#include_next <d.h>\n#import \"e.h\"\n#embed \"f.bin\"\n",
         {"d.h", "e.h", "f.bin"},
         false},
        {"int x; // #include \"g.h\"\n#define include \"h.h\"\n#includes \"i.h\"\n", {}, false},
        {"#include CONFIG_HEADER\n#include \"j.h\"\n", {"j.h"}, true},
        {"#include \"unclosed.h\n#include <k.h>", {"k.h"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool computed = false;
        // `computed` is set for a macro-named include such as CONFIG_HEADER; the quoted include
        // after it is still listed. In the other cases, a line commented out, a #define, an
        // #includes spelling and an unclosed quote give no name.
        EXPECT_EQ(clangscan::IncludeNames(c.text, computed), c.names);
        EXPECT_EQ(computed, c.computed);
    }
}
