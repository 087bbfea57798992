// The search page in the documentation build: written only when asked for, with one box on
// the index page, removed again when turned off, and kept by rebuilds like every page.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "TestSupport.h"
#include "platform/FileUtil.h"
#include "platform/Profile.h"
#include "project/DocumentationBuild.h"
#include "project/ProjectSession.h"
#include "project/SearchOption.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Two classes, with an overloaded Get whose second form takes `int n`, and a protected variable;
// the search tests look for these names.
const char* kHeader = "class CBase\n{\npublic:\nint Get() const;\nint Get(int n) const;\n"
                      "protected:\nint m_n;\n};\n"
                      "class CDerived : public CBase\n{\npublic:\nvoid Paint();\n};\n";

// SetUp makes project P from kHeader once; every test then builds from it.
class SearchPageBuild : public ::testing::Test {
protected:
    TempDir dir;
    std::string root;

    void SetUp() override {
        WriteFile(dir / "in/Shapes.h", kHeader);
        CWorkSpaceObj ws;
        CProjectSession session{ws};
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "P";
        v.files = {dir / "in/Shapes.h"};
        ASSERT_TRUE(session.NewProject(v));
        // The folder the English pages are written to; all paths checked below lie under it.
        root = dir / "P/Output_Eng/Htmls/";
    }

    // Every build opens the project afresh, as every run of the command does.
    BuildReport Build(bool search) {
        CWorkSpaceObj ws;
        CProjectSession session{ws};
        std::string error;
        EXPECT_TRUE(OpenProjectForTool(ws, session, dir / "P/P.tlx", error)) << error;
        // The search option is set on the opened workspace, so each build decides it afresh,
        // whatever the project file holds.
        ws.m_bSearchPage = search;
        return BuildDocumentation(ws, session.m_strProjectDir, {}, NoStatus(), NoProgress(),
                                  CancelToken());
    }

    // Modification time in nanoseconds, so a rewrite within the same second still shows.
    int64_t ModifiedNs(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
};

TEST_F(SearchPageBuild, OnWritesThePageItsIndexAndOneBoxOffRemovesThemAgain) {
    // A build without search, kept as the base the search build is compared with.
    Build(false);
    const std::string plainIndex = ReadFile(root + "Index.htm");
    ASSERT_FALSE(plainIndex.empty());
    EXPECT_FALSE(FileExists(root + "Search.htm"));

    BuildReport r = Build(true);
    EXPECT_TRUE(r.problems.empty());
    const std::string page = ReadFile(root + "Search.htm");
    const std::string script = ReadFile(root + "SearchIndex.js");
    EXPECT_NE(page.find("<script src=\"SearchIndex.js\">"), std::string::npos);
    for (const char* name : {"CBase", "CDerived", "Get", "m_n", "Paint"})
        EXPECT_NE(script.find(name), std::string::npos) << name;
    // The parameter of the second Get overload has to reach the details script.
    EXPECT_NE(ReadFile(root + "SearchDetails.js").find("int n"), std::string::npos);
    // The index page is the one of a build without search, with one box after <body>.
    const std::string index = ReadFile(root + "Index.htm");
    // "<body>\n\n" is 8 characters, so body is the offset just past it; everything before it must
    // be byte for byte the plain index.
    const size_t body = plainIndex.find("<body>\n\n") + 8;
    ASSERT_EQ(index.compare(0, body, plainIndex, 0, body), 0);
    // boxEnd is just past the first "</form>\n" (8 characters) after body; the rest of the page
    // must equal the plain index after <body>, so the box is all that was added.
    const size_t boxEnd = index.find("</form>\n", body) + 8;
    EXPECT_EQ(index.substr(boxEnd), plainIndex.substr(body));
    EXPECT_EQ(index.compare(body, 6, "<form "), 0);
    // Exactly one form: none after the box.
    EXPECT_EQ(index.find("<form", boxEnd), std::string::npos);

    // Off: all go, a page of the user's of that name stays, and the tree is as before.
    Build(false);
    // With search off, the build removes all three files it wrote and puts the index back to its
    // plain bytes.
    EXPECT_FALSE(EntryExists(root + "Search.htm"));
    EXPECT_FALSE(EntryExists(root + "SearchIndex.js"));
    EXPECT_FALSE(EntryExists(root + "SearchDetails.js"));
    EXPECT_EQ(ReadFile(root + "Index.htm"), plainIndex);
    // A Search.htm the build did not write survives a build with search off.
    WriteFile(root + "Search.htm", "<html>my own search</html>");
    Build(false);
    EXPECT_EQ(ReadFile(root + "Search.htm"), "<html>my own search</html>");
}

TEST_F(SearchPageBuild, ARebuildLeavesTheIndexAloneUntilAHeaderChanges) {
    Build(true);
    const std::string index = root + "SearchIndex.js";
    const std::string details = root + "SearchDetails.js";
    const int64_t built = ModifiedNs(index);
    const int64_t detailsBuilt = ModifiedNs(details);
    BuildReport again = Build(true);
    // No page was rebuilt, and the two scripts keep their times down to the nanosecond.
    EXPECT_EQ(again.pages, 0);
    EXPECT_EQ(ModifiedNs(index), built);
    EXPECT_EQ(ModifiedNs(details), detailsBuilt);

    // Edits the header where the build reads it, in the project's Header Files folder, adding a
    // class with a new member.
    WriteFile(dir / "P/Header Files/Shapes.h",
              std::string(kHeader) + "class CMore\n{\npublic:\nint Frobnicate();\n};\n");
    BuildReport changed = Build(true);
    EXPECT_TRUE(changed.problems.empty());
    EXPECT_NE(ModifiedNs(index), built);
    EXPECT_NE(ReadFile(index).find("Frobnicate"), std::string::npos);
    EXPECT_NE(ModifiedNs(details), detailsBuilt);
}

TEST_F(SearchPageBuild, AClassInThePlaceOfTheSearchPageIsSaidAndKeepsItsFolder) {
    // A class named Search.htm gets a page folder of that name at the root, where the search page
    // would go.
    WriteFile(dir / "P/Header Files/Shapes.h",
              std::string(kHeader) + "class Search.htm\n{\npublic:\nint Find();\n};\n");
    BuildReport r = Build(true);
    // The clash yields exactly one note naming the class; then no search index and no box on the
    // index page are written, and the class's folder stays.
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("class Search.htm"), std::string::npos) << r.notes[0];
    EXPECT_TRUE(FolderExists(root + "Search.htm"));
    EXPECT_FALSE(EntryExists(root + "SearchIndex.js"));
    EXPECT_EQ(ReadFile(root + "Index.htm").find("<form"), std::string::npos);
}

// The setting is kept in an ini profile, keyed by the project file.
TEST(SearchPageSetting, RememberedPerProjectFileHoweverItIsNamed) {
    TempDir dir;
    // A folder name with '=' and '%' still has to work as part of the key.
    WriteFile(dir / "a=b%c/P.tlx", "x");
    WriteFile(dir / "other/Q.tlx", "x");
    fs::create_directory_symlink(dir / "a=b%c", dir / "link");
    CProfile profile(dir / "settings.ini");
    EXPECT_FALSE(SearchPageRemembered(profile, dir / "a=b%c/P.tlx"));
    ASSERT_TRUE(RememberSearchPage(profile, dir / "a=b%c/P.tlx", true));
    CProfile reread(dir / "settings.ini");
    // Read back through a fresh profile and a linked folder, the same project file is still
    // remembered, and another project's is not.
    EXPECT_TRUE(SearchPageRemembered(reread, dir / "link/P.tlx"));
    EXPECT_FALSE(SearchPageRemembered(reread, dir / "other/Q.tlx"));
    ASSERT_TRUE(RememberSearchPage(reread, dir / "link/P.tlx", false));
    // Turning it off through the link clears it for the real path too.
    EXPECT_FALSE(SearchPageRemembered(CProfile(dir / "settings.ini"), dir / "a=b%c/P.tlx"));
}

} // namespace
