// Adding the files of a folder tree by type, copying folders, organizing project files.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ImportSupport.h"
#include "project/FolderImport.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Takes the vector by value and returns it sorted, so a test can compare results without depending
// on the order in which the import or the folder listing produced them.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Collects the names of the entries directly inside `folder`, not recursing, and sorts them. The
// tests use it to check which files were copied into the project's "Header Files" and "Source
// Code" folders.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : ListFolder(folder))
        names.push_back(e.name);
    return Sorted(names);
}

// Paths offered to the project, relative to `root`.
std::vector<std::string> Offered(const CFolderImport& import, const std::string& root) {
    // Each result path must begin with `root` and one separator. For example, root "/tmp/x/lib"
    // and result "/tmp/x/lib/sub/c.h" give "sub/c.h". A root given with a trailing separator would
    // cut one character too many.
    std::vector<std::string> paths;
    for (const auto& r : import.Results())
        paths.push_back(r.m_strPath.substr(root.size() + 1));
    return paths;
}

// Builds a throwaway tree under lib/ whose top level mixes a header, a lower-case and an
// upper-case .cpp, an .inl, and two files that are not project files. Headers sit in two nested
// levels, and a sibling folder holds only a .cpp. Each header declares one class, so the project
// views can count what was copied.
struct SourceTree {
    TempDir t;
    SourceTree() {
        WriteFile(t / "lib/a.h", "class CA\n{\n};\n");
        WriteFile(t / "lib/a.cpp", "");
        WriteFile(t / "lib/X.CPP", "");
        WriteFile(t / "lib/notes.txt", "");
        WriteFile(t / "lib/Makefile", "");
        WriteFile(t / "lib/b.inl", "");
        WriteFile(t / "lib/sub/c.h", "class CC\n{\n};\n");
        WriteFile(t / "lib/sub/deeper/d.h", "class CD\n{\n};\n");
        WriteFile(t / "lib/other/e.cpp", "");
    }
    // Returns lib without a trailing separator; Offered relies on this when it cuts the prefix.
    std::string Root() const { return t / "lib"; }
};

} // namespace

// The expected extension lists hold no dots and do not always follow the order of the text.
// ".h;.inl;.cpp" yields h, cpp, inl, and the first item lists the source extensions before the
// headers. "*.*" becomes the single wildcard "*".
TEST(FolderImport, TheTenFileTypesItems) {
    struct {
        const char* text;
        std::vector<std::string> ext;
    } expected[] = {
        {".h;.hpp;.tlh;.inl;.rc;.c;.cpp;.cxx;.tli",
         {"c", "cpp", "cxx", "tli", "h", "hpp", "tlh", "inl", "rc"}},
        {".c;.cpp;.cxx;.tli", {"c", "cpp", "cxx", "tli"}},
        {".h;.hpp;.hxx;.inl;.tlh", {"h", "hpp", "hxx", "inl", "tlh"}},
        {".h;.inl", {"h", "inl"}},
        {".c;.cpp", {"c", "cpp"}},
        {".h", {"h"}},
        {".cpp", {"cpp"}},
        {".h;.cpp", {"h", "cpp"}},
        {".h;.inl;.cpp", {"h", "cpp", "inl"}},
        {"*.*", {"*"}},
    };
    const auto& items = FileTypesItems();
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_STREQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].extensions, expected[i].ext) << expected[i].text;
        // The lookup must return the address of the table entry itself, not an equal copy.
        EXPECT_EQ(FindFileTypesItem(expected[i].text), &items[i]);
    }
    // Lookup by text is exact and case-sensitive, so ".H" finds nothing.
    EXPECT_EQ(FindFileTypesItem(".H"), nullptr);
}

TEST(FolderImport, WantedExtensionsAreExactOrStar) {
    ProjectFixture f;
    CFolderImport import(f.session);
    import.m_lstWantedExt = {"h", "cpp"};
    // The match is exact and case-sensitive, and an empty extension never matches. X.CPP is still
    // offered in the next test, so the folder walk must fold the case before it asks here.
    EXPECT_TRUE(import.IsWantedExtension("h"));
    EXPECT_FALSE(import.IsWantedExtension("H"));
    EXPECT_FALSE(import.IsWantedExtension("hpp"));
    EXPECT_FALSE(import.IsWantedExtension(""));
    import.m_lstWantedExt = {"*"};
    // With the wildcard every extension is wanted.
    EXPECT_TRUE(import.IsWantedExtension("anything"));
}

// Without subfolders only lib's own entries are considered. sub/, sub/deeper/ and other/ are
// skipped even though they hold wanted files.
TEST(FolderImport, WithoutSubfoldersOnlyTheFolderItself) {
    SourceTree src;
    ProjectFixture f;
    CFolderImport import(f.session);
    import.m_lstWantedExt = FindFileTypesItem(".h;.cpp")->extensions;
    import.AddFolderFiles(src.Root(), false);
    // X.CPP counts as cpp; .inl is not wanted by this item; nothing below lib/ is visited.
    EXPECT_EQ(Sorted(Offered(import, src.Root())),
              (std::vector<std::string>{"X.CPP", "a.cpp", "a.h"}));
    // Each file is placed by its extension, and X.CPP keeps its upper-case spelling in the
    // project.
    EXPECT_EQ(Listing(f.session.m_strProjectDir + "Source Code"),
              (std::vector<std::string>{"X.CPP", "a.cpp"}));
    EXPECT_EQ(Listing(f.session.m_strProjectDir + "Header Files"),
              (std::vector<std::string>{"a.h"}));
}

// The root here is passed with a trailing "/". The expected relative paths show that the results
// still hold a single separator.
TEST(FolderImport, SubfoldersAreVisitedParentsBeforeChildren) {
    SourceTree src;
    ProjectFixture f;
    CFolderImport import(f.session);
    import.m_lstWantedExt = FindFileTypesItem(".h")->extensions;
    import.AddFolderFiles(src.Root() + "/", true);
    auto offered = Offered(import, src.Root());
    EXPECT_EQ(Sorted(offered), (std::vector<std::string>{"a.h", "sub/c.h", "sub/deeper/d.h"}));
    // With a.h first and d.h last, each folder's files are handled before its subfolders, and a
    // parent before its child.
    EXPECT_EQ(offered.front(), "a.h");
    EXPECT_EQ(offered.back(), "sub/deeper/d.h");

    // The three classes are CA, CC and CD, one from each header found at three depths. So nested
    // headers end up where the view rebuild reads them.
    f.session.UpdateProjectViews();
    EXPECT_EQ(f.ws.m_lstClasses.size(), 3u);
}

// With "*", every top-level file is offered, including Makefile and notes.txt. They are reported
// as NotProjectFile rather than skipped.
TEST(FolderImport, StarOffersEveryFileAndTheProjectKeepsItsKinds) {
    SourceTree src;
    ProjectFixture f;
    CFolderImport import(f.session);
    import.m_lstWantedExt = FindFileTypesItem("*.*")->extensions;
    import.AddFolderFiles(src.Root(), false);
    EXPECT_EQ(
        Sorted(Offered(import, src.Root())),
        (std::vector<std::string>{"Makefile", "X.CPP", "a.cpp", "a.h", "b.inl", "notes.txt"}));
    int notProject = 0;
    for (const auto& r : import.Results())
        notProject += r.m_result == AddFileResult::NotProjectFile;
    EXPECT_EQ(notProject, 2); // Makefile, notes.txt
    // b.inl lands beside a.h, so .inl counts as a header kind for placement.
    EXPECT_EQ(Listing(f.session.m_strProjectDir + "Header Files"),
              (std::vector<std::string>{"a.h", "b.inl"}));
}

// The link sub/loop points back at lib and would make a recursive walk endless. A FIFO opened for
// reading blocks until a writer appears, although its name has a wanted extension. The expected
// result is exactly the three real headers.
TEST(FolderImport, LinksToFoldersAndPipesAreNotFollowed) {
    SourceTree src;
    ::symlink(src.Root().c_str(), (src.t / "lib/sub/loop").c_str());
    ::mkfifo((src.t / "lib/pipe.h").c_str(), 0600);
    ProjectFixture f;
    CFolderImport import(f.session);
    import.m_lstWantedExt = {"h"};
    import.AddFolderFiles(src.Root(), true);
    EXPECT_EQ(Sorted(Offered(import, src.Root())),
              (std::vector<std::string>{"a.h", "sub/c.h", "sub/deeper/d.h"}));
}

// The source folder is the project's own "Header Files", so each source file is its own
// destination. Opening the target for writing would truncate the file being read. Even with "yes"
// preset, no question may be asked and the result must be Kept.
TEST(FolderImport, AddingTheProjectsOwnFolderNeverEmptiesItsFiles) {
    ProjectFixture f;
    WriteFile(f.Header("Own.h"), "class COwn\n{\n};\n");
    f.host.answer = true; // even "overwrite" must not copy a file onto itself
    CFolderImport import(f.session);
    import.m_lstWantedExt = {"h"};
    import.AddFolderFiles(f.session.m_strProjectDir + "Header Files", false);
    ASSERT_EQ(import.Results().size(), 1u);
    EXPECT_EQ(import.Results()[0].m_result, AddFileResult::Kept);
    EXPECT_TRUE(f.host.questions.empty());
    EXPECT_EQ(ReadFile(f.Header("Own.h")), "class COwn\n{\n};\n");
}

// CopyFolder takes no file-type filter: every top-level file is copied, and without subfolders
// neither sub/ nor other/ appears.
TEST(FolderCopy, WithoutSubfoldersCopiesOnlyTheTopLevelFiles) {
    SourceTree src;
    TempDir out;
    CancelToken cancel;
    EXPECT_EQ(CopyFolder(src.Root(), out / "web", false, NoStatus(), cancel),
              FolderCopyResult::Done);
    EXPECT_EQ(Listing(out / "web"), (std::vector<std::string>{"Makefile", "X.CPP", "a.cpp", "a.h",
                                                              "b.inl", "notes.txt"}));
}

// lib/empty is created only to show that a folder with no files is not reproduced in the copy.
TEST(FolderCopy, WithSubfoldersCopiesTheTreeAndCanBeCancelled) {
    SourceTree src;
    CreateFolder(src.t / "lib/empty");
    TempDir out;
    CancelToken cancel;
    EXPECT_EQ(CopyFolder(src.Root(), out / "web", true, NoStatus(), cancel),
              FolderCopyResult::Done);
    EXPECT_EQ(ReadFile(out / "web/sub/deeper/d.h"), "class CD\n{\n};\n");
    EXPECT_TRUE(FileExists(out / "web/other/e.cpp"));
    EXPECT_FALSE(PathExists(out / "web/empty"));

    // Cancelled from the first file on: nothing more is written.
    struct CancelOnFirst : StatusSink {
        CancelToken& token;
        explicit CancelOnFirst(CancelToken& t) : token(t) {}
        void SetStatusText(const std::string&) override { token.Cancel(); }
    };
    CancelToken stop;
    CancelOnFirst status(stop);
    EXPECT_EQ(CopyFolder(src.Root(), out / "again", true, status, stop),
              FolderCopyResult::Cancelled);
    size_t copied = 0;
    for (const char* p : {"a.h", "a.cpp", "X.CPP", "notes.txt", "Makefile", "b.inl"})
        copied += FileExists(out / "again/" + p);
    // Which file comes first depends on the listing order, so the test counts the copies instead
    // of naming one. Exactly one file being written means the first copy completes before the
    // token is checked again.
    EXPECT_EQ(copied, 1u);
    // Files are copied before subfolders, so cancelling during the first file leaves no subfolder
    // behind.
    EXPECT_FALSE(PathExists(out / "again/sub"));
}

// Only regular files directly in the kind's folder are listed; the subfolder "folder" is not. The
// file outside.h sits in the project directory, outside "Header Files".
TEST(OrganizeFiles, ListAndRemove) {
    ProjectFixture f;
    WriteFile(f.Header("A.h"), "class CA\n{\n};\n");
    WriteFile(f.Header("B.h"), "class CB\n{\n};\n");
    WriteFile(f.Source("A.cpp"), "");
    CreateFolder(f.session.m_strProjectDir + "Header Files/folder");
    WriteFile(f.dir / "Doc/outside.h", "keep");

    EXPECT_EQ(Sorted(ListProjectFiles(f.session, ORGANIZE_HEADER_FILES)),
              (std::vector<std::string>{"A.h", "B.h"}));
    EXPECT_EQ(ListProjectFiles(f.session, ORGANIZE_SOURCE_CODE),
              (std::vector<std::string>{"A.cpp"}));

    // Removal succeeds once. A second attempt, the wrong kind's folder, a ".." escape and a folder
    // name all return false and touch nothing.
    EXPECT_TRUE(RemoveProjectFile(f.session, ORGANIZE_HEADER_FILES, "B.h"));
    EXPECT_FALSE(RemoveProjectFile(f.session, ORGANIZE_HEADER_FILES, "B.h"));
    EXPECT_FALSE(RemoveProjectFile(f.session, ORGANIZE_SOURCE_CODE, "A.h"));
    EXPECT_FALSE(RemoveProjectFile(f.session, ORGANIZE_HEADER_FILES, "../outside.h"));
    EXPECT_FALSE(RemoveProjectFile(f.session, ORGANIZE_HEADER_FILES, "folder"));
    EXPECT_EQ(ReadFile(f.dir / "Doc/outside.h"), "keep");
    EXPECT_TRUE(FolderExists(f.session.m_strProjectDir + "Header Files/folder"));

    // After B.h is removed, rebuilding the views finds only CA, so removal really deletes the
    // header from disk.
    f.session.UpdateProjectViews();
    ASSERT_EQ(f.ws.m_lstClasses.size(), 1u);
    EXPECT_EQ(f.ws.m_lstClasses[0]->m_strClassName, "CA");
}

// A project that keeps its library's tree: every file below the folder by its path, in
// listing order, and removing one goes down through real folders only.
TEST(OrganizeFiles, TreeProjectsListAndRemoveByPath) {
    // Two headers share the name button.h in different folders, so only the relative path tells
    // them apart.
    ProjectFixture f;
    WriteFile(f.Header("a/button.h"), "class CA\n{\n};\n");
    WriteFile(f.Header("b/button.h"), "class CB\n{\n};\n");
    WriteFile(f.Header("top.h"), "class CTop\n{\n};\n");
    WriteFile(f.dir / "Doc/button.h", "keep");
    // c is a link into the project directory. It must be neither listed nor followed when
    // removing, even though Doc/button.h looks like a header below it.
    ASSERT_EQ(::symlink((f.dir / "Doc").c_str(),
                        (f.session.m_strProjectDir + "Header Files/c").c_str()),
              0);

    EXPECT_EQ(ListProjectFiles(f.session, ORGANIZE_HEADER_FILES),
              (std::vector<std::string>{"a/button.h", "b/button.h", "top.h"}));
    // Each refused spelling would reach an existing file if it were normalized or followed through
    // the link. Only a plain path of real folders and one final file name is accepted.
    for (const char* refused : {"c/button.h", "a/../b/button.h", "a//button.h", "./top.h", "a/",
                                "a"})
        EXPECT_FALSE(RemoveProjectFile(f.session, ORGANIZE_HEADER_FILES, refused)) << refused;
    EXPECT_EQ(ReadFile(f.dir / "Doc/button.h"), "keep");
    // Removal by full relative path deletes only that file; the same-named file in a/ survives.
    EXPECT_TRUE(RemoveProjectFile(f.session, ORGANIZE_HEADER_FILES, "b/button.h"));
    EXPECT_FALSE(FileExists(f.Header("b/button.h")));
    EXPECT_TRUE(FileExists(f.Header("a/button.h")));
}
