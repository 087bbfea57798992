// Folder-tree operations: listing filters, creating chains, copying without overwriting,
// deleting trees without leaving them through links.
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "import/GWExtFileSystem.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Keeps every status text in the order it was set, so tests can compare whole sequences.
struct RecordingStatus : StatusSink {
    std::vector<std::string> texts;
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Reduces paths to sorted file names, because the listing order is up to the file system.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const auto& p : paths)
        names.push_back(GWExtFileSystem::FileNameOf(p));
    return Sorted(names);
}

} // namespace

TEST(FileSystemPaths, SplitAndJoin) {
    // FileNameOf takes what follows the last '/', which is empty after a trailing slash. FolderOf
    // keeps the trailing '/', and with false it also drops a drive prefix such as "C:". JoinPath
    // adds '/' only when the first part lacks one, and adds none after an empty first part.
    EXPECT_EQ(GWExtFileSystem::FileNameOf("a/b/c.h"), "c.h");
    EXPECT_EQ(GWExtFileSystem::FileNameOf("c.h"), "c.h");
    EXPECT_EQ(GWExtFileSystem::FileNameOf("a/b/"), "");
    EXPECT_EQ(GWExtFileSystem::FolderOf("a/b/c.h", true), "a/b/");
    EXPECT_EQ(GWExtFileSystem::FolderOf("c.h", true), "");
    EXPECT_EQ(GWExtFileSystem::FolderOf("C:/x/c.h", true), "C:/x/");
    EXPECT_EQ(GWExtFileSystem::FolderOf("C:/x/c.h", false), "/x/");
    EXPECT_EQ(GWExtFileSystem::JoinPath("a", "b"), "a/b");
    EXPECT_EQ(GWExtFileSystem::JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(GWExtFileSystem::JoinPath("", "b"), "b");
}

// '*' matches any run of characters, including none, and '?' matches exactly one; the match is
// case-sensitive. "*.*" also matches a name without a dot, and "*" also matches a name that starts
// with a dot.
TEST(FileSystemPaths, Masks) {
    struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"Makefile", "*.*", true}, {"a.h", "*.*", true},    {".hidden", "*", true},
        {"a.h", "*.h", true},      {"a.hpp", "*.h", false}, {"a.h", "?.h", true},
        {"ab.h", "?.h", false},    {"a.b.c", "*.c", true},  {"a.H", "*.h", false},
        {"abc", "a*c", true},      {"ac", "a*c", true},     {"ab", "a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FileSystemList, FiltersFollowTheAttributeRules) {
    TempDir t;
    WriteFile(t / "plain.h", "x");
    WriteFile(t / "readonly.h", "x");
    ::chmod((t / "readonly.h").c_str(), 0444);
    WriteFile(t / ".hidden.h", "x");
    CreateFolder(t / "sub");
    CreateFolder(t / ".hiddensub");
    ::symlink("plain.h", (t / "linkfile.h").c_str());
    ::symlink("sub", (t / "linkdir").c_str());
    ::mkfifo((t / "pipe").c_str(), 0600);

    // A filter of 0 or FS_ATTR_NORMAL gives regular files that are not hidden, including read-only
    // files and links to files. FS_FILTER_ALL adds hidden names, folders, links to folders and the
    // FIFO. FS_ATTR_HIDDEN gives only dot names, whether file or folder, and FS_ATTR_READONLY
    // gives only the 0444 file.
    GWExtFileSystem fs;
    // Plain entries: read-only and archive files pass; hidden, folders and devices do not.
    EXPECT_EQ(Names(fs.GetFileList(t / "*.*", 0, false)),
              (std::vector<std::string>{"linkfile.h", "plain.h", "readonly.h"}));
    EXPECT_EQ(Names(fs.GetFileList(t / "*.*", FS_ATTR_NORMAL, false)),
              (std::vector<std::string>{"linkfile.h", "plain.h", "readonly.h"}));
    EXPECT_EQ(Names(fs.GetFileList(t / "*.*", FS_FILTER_ALL, false)),
              (std::vector<std::string>{".hidden.h", ".hiddensub", "linkdir", "linkfile.h", "pipe",
                                        "plain.h", "readonly.h", "sub"}));
    EXPECT_EQ(Names(fs.GetFileList(t / "*.*", FS_ATTR_HIDDEN, false)),
              (std::vector<std::string>{".hidden.h", ".hiddensub"}));
    EXPECT_EQ(Names(fs.GetFileList(t / "*.*", FS_ATTR_READONLY, false)),
              (std::vector<std::string>{"readonly.h"}));
    // A link to a folder is not a folder: listings never walk through it.
    EXPECT_EQ(Sorted(fs.GetSubfolders(t.Path(), false)),
              (std::vector<std::string>{".hiddensub", "sub"}));
    // With true, GetSubfolders returns full paths instead of bare names.
    EXPECT_EQ(Sorted(fs.GetSubfolders(t.Path(), true)),
              (std::vector<std::string>{t / ".hiddensub", t / "sub"}));
    EXPECT_EQ(Names(fs.GetFileList(t / "*.h", 0, false)),
              (std::vector<std::string>{"linkfile.h", "plain.h", "readonly.h"}));
}

TEST(FileSystemList, ListEntriesContinuesOneSearchAndEnds) {
    TempDir t;
    WriteFile(t / "a.h", "");
    WriteFile(t / "b.h", "");
    GWExtFileSystem fs;
    std::string name;
    std::vector<std::string> seen;
    // The search state lives in the fs object. Each call yields the next name, and false marks the
    // end and resets the search.
    while (fs.ListEntries(t / "*.h", 0, name))
        seen.push_back(name);
    EXPECT_EQ(Sorted(seen), (std::vector<std::string>{"a.h", "b.h"}));
    // After the end a new call starts over.
    ASSERT_TRUE(fs.ListEntries(t / "*.h", 0, name));
    // A folder that does not exist gives false at once.
    EXPECT_FALSE(fs.ListEntries(t / "missing/*.*", FS_FILTER_ALL, name));
}

TEST(FileSystemList, RecursiveListPutsAFoldersEntriesBeforeItsSubfolders) {
    TempDir t;
    WriteFile(t / "top.h", "");
    WriteFile(t / "a/one.h", "");
    WriteFile(t / "a/deep/two.h", "");
    WriteFile(t / "b/three.cpp", "");
    GWExtFileSystem fs;
    // With recursion the results are full paths. The .cpp file fails the mask, a folder's own
    // matches come before those of its subfolders, and top.h comes first.
    auto list = fs.GetFileList(t / "*.h", 0, true);
    EXPECT_EQ(Sorted(list),
              (std::vector<std::string>{t / "a/deep/two.h", t / "a/one.h", t / "top.h"}));
    EXPECT_EQ(list.front(), t / "top.h");
    auto pos = [&](const std::string& p) { return std::find(list.begin(), list.end(), p); };
    EXPECT_LT(pos(t / "a/one.h"), pos(t / "a/deep/two.h"));

    // The list given is extended, not replaced.
    std::vector<std::string> extended{"first"};
    fs.GetFileList(t / "*.cpp", 0, true, extended);
    EXPECT_EQ(extended, (std::vector<std::string>{"first", t / "b/three.cpp"}));
}

TEST(FileSystemMake, PathAndChainCreateEveryMissingLevel) {
    TempDir t;
    GWExtFileSystem fs;
    // Every missing level is created, and a call where every level already exists still succeeds.
    EXPECT_TRUE(fs.MakePath(t / "a/b/c"));
    EXPECT_TRUE(FolderExists(t / "a/b/c"));
    EXPECT_TRUE(fs.MakePath(t / "a/b/c")); // all exist: still true

    EXPECT_TRUE(fs.MakeFolderChain(t / "x/y/z"));
    EXPECT_TRUE(FolderExists(t / "x/y/z"));
    // A trailing '/' is accepted, and an empty path gives false.
    EXPECT_TRUE(fs.MakeFolderChain(t / "p/q/"));
    EXPECT_TRUE(FolderExists(t / "p/q"));
    EXPECT_FALSE(fs.MakeFolderChain(""));

    // A file in the way ends the chain with false.
    WriteFile(t / "file", "x");
    EXPECT_FALSE(fs.MakePath(t / "file/sub"));
    EXPECT_FALSE(fs.MakeFolderChain(t / "file/sub/"));
}

TEST(FileSystemDelete, DeleteFilesRemovesMatchesAndLinksButNotTheirTargets) {
    TempDir t;
    WriteFile(t / "d/a.htm", "");
    WriteFile(t / "d/b.htm", "");
    WriteFile(t / "d/keep.txt", "");
    WriteFile(t / "outside/target.htm", "precious");
    ::symlink((t / "outside/target.htm").c_str(), (t / "d/link.htm").c_str());
    GWExtFileSystem fs;
    // The link matches *.htm and is removed as a link, so its target outside the folder keeps its
    // content.
    EXPECT_TRUE(fs.DeleteFiles(t / "d/*.htm"));
    EXPECT_FALSE(PathExists(t / "d/a.htm"));
    EXPECT_FALSE(PathExists(t / "d/link.htm"));
    EXPECT_TRUE(FileExists(t / "d/keep.txt"));
    EXPECT_EQ(ReadFile(t / "outside/target.htm"), "precious");
    // A folder among the matches cannot be deleted as a file.
    CreateFolder(t / "d/sub");
    // A folder matched by "*.*" cannot be removed as a file, so the call returns false and the
    // folder stays.
    EXPECT_FALSE(fs.DeleteFiles(t / "d/*.*"));
    EXPECT_TRUE(FolderExists(t / "d/sub"));
}

TEST(FileSystemDelete, NonRecursiveRemovesOnlyAnEmptyFolder) {
    TempDir t;
    GWExtFileSystem fs;
    RecordingStatus status;
    CreateFolder(t / "empty");
    // The status text is "Removing -" followed by the folder's last name.
    EXPECT_TRUE(fs.DeleteFolderTree(t / "empty", status, false));
    EXPECT_FALSE(PathExists(t / "empty"));
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Removing -empty"}));

    WriteFile(t / "full/a.h", "x");
    // Without recursion a folder with content is not touched at all.
    EXPECT_FALSE(fs.DeleteFolderTree(t / "full", status, false));
    EXPECT_EQ(ReadFile(t / "full/a.h"), "x");
}

TEST(FileSystemDelete, RecursiveRemovesTheTreeReportingEachFolder) {
    TempDir t;
    WriteFile(t / "Htmls/Index.htm", "");
    WriteFile(t / "Htmls/.hidden", "");
    WriteFile(t / "Htmls/CA/CA.htm", "");
    WriteFile(t / "Htmls/CA/Member Functions/f.htm", "");
    CreateFolder(t / "Htmls/Image2");
    GWExtFileSystem fs;
    RecordingStatus status;
    // Each folder is reported, including the empty Image2, and the root is reported last, after
    // its subfolders. The hidden file does not stop the removal.
    EXPECT_TRUE(fs.DeleteFolderTree(t / "Htmls/", status, true));
    EXPECT_FALSE(PathExists(t / "Htmls"));
    // The folder given with a trailing "/" reports an empty name.
    EXPECT_EQ(Sorted(status.texts),
              (std::vector<std::string>{"Removing -", "Removing -CA", "Removing -Image2",
                                        "Removing -Member Functions"}));
    EXPECT_EQ(status.texts.back(), "Removing -");
}

TEST(FileSystemDelete, NeverFollowsALinkOutOfTheTree) {
    TempDir t;
    WriteFile(t / "outside/keep.h", "keep");
    WriteFile(t / "tree/a.h", "");
    ::symlink((t / "outside").c_str(), (t / "tree/linkdir").c_str());
    GWExtFileSystem fs;
    RecordingStatus status;
    // Inside the tree, only the link itself is removed, and the folder it points to is kept.
    EXPECT_TRUE(fs.DeleteFolderTree(t / "tree", status, true));
    EXPECT_FALSE(PathExists(t / "tree"));
    EXPECT_EQ(ReadFile(t / "outside/keep.h"), "keep");

    // A tree root that is itself a link is left alone, with or without a trailing "/".
    ::symlink((t / "outside").c_str(), (t / "rootlink").c_str());
    EXPECT_FALSE(fs.DeleteFolderTree(t / "rootlink/", status, true));
    EXPECT_FALSE(fs.DeleteFolderTree(t / "rootlink", status, true));
    EXPECT_EQ(ReadFile(t / "outside/keep.h"), "keep");

    // An empty folder name never means the current directory.
    EXPECT_FALSE(fs.DeleteFolderTree("", status, true));
}

TEST(FileSystemDelete, FolderWithoutTrailingSlashDoesNotReachASiblingWithTheSamePrefix) {
    TempDir t;
    WriteFile(t / "out/sub/a.htm", "");
    WriteFile(t / "outsub/precious.h", "keep");
    GWExtFileSystem fs;
    // Removing "out" must match only that folder, never "outsub", which shares its first letters.
    EXPECT_TRUE(fs.DeleteFolderTree(t / "out", NoStatus(), true));
    EXPECT_EQ(ReadFile(t / "outsub/precious.h"), "keep");
}

TEST(FileSystemCopy, CopyFileNeverOverwritesAndShowsTheName) {
    TempDir t;
    std::string big(25000, 'q');
    big[12345] = 'Z';
    WriteFile(t / "src/big.bin", big);
    WriteFile(t / "dst/exists.h", "old");
    WriteFile(t / "src/exists.h", "new");
    CreateFolder(t / "dst");
    GWExtFileSystem fs;
    RecordingStatus status;
    // The last argument is a buffer size. With 1000 bytes, the 25000-byte file takes 25 chunks,
    // and the single 'Z' at offset 12345 checks that the chunks are joined in order. The status
    // shows only the file name.
    EXPECT_TRUE(fs.CopyFileShowingName(status, t / "src/big.bin", t / "dst/big.bin", 1000));
    EXPECT_EQ(ReadFile(t / "dst/big.bin"), big);
    EXPECT_EQ(status.texts, (std::vector<std::string>{"big.bin"}));
    // An existing target makes the copy fail and keeps its old content. A missing source or a
    // missing target folder also fails and leaves no file.
    EXPECT_FALSE(fs.CopyFileShowingName(status, t / "src/exists.h", t / "dst/exists.h", 10240));
    EXPECT_EQ(ReadFile(t / "dst/exists.h"), "old");
    EXPECT_FALSE(fs.CopyFileShowingName(status, t / "src/missing.h", t / "dst/m.h", 10240));
    EXPECT_FALSE(PathExists(t / "dst/m.h"));
    EXPECT_FALSE(fs.CopyFileShowingName(status, t / "src/big.bin", t / "nodir/big.bin", 10240));
    // A FIFO among the sources fails at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((t / "src/pipe.h").c_str(), 0644), 0);
    EXPECT_FALSE(fs.CopyFileShowingName(status, t / "src/pipe.h", t / "dst/pipe.h", 10240));
    EXPECT_FALSE(PathExists(t / "dst/pipe.h"));
}

TEST(FileSystemCopy, CopyFilesStopsAtTheFirstFailureUnlessToldToContinue) {
    TempDir t;
    WriteFile(t / "src/a.h", "a");
    WriteFile(t / "src/b.h", "b");
    WriteFile(t / "src/c.h", "c");
    GWExtFileSystem fs;
    // Which file the listing gives first is the file system's business: block that one.
    std::string first = fs.GetFileList(t / "src/*.*", 0, false).front();
    WriteFile(t / "dst/" + GWExtFileSystem::FileNameOf(first), "blocked");
    // The fourth argument decides whether copying goes on after a failure. With false, the blocked
    // first file ends the run, so the target holds only that one file.
    EXPECT_FALSE(fs.CopyFiles(NoStatus(), t / "src/*.*", t / "dst", false, 0));
    EXPECT_EQ(Names(fs.GetFileList(t / "dst/*.*", 0, false)).size(), 1u);

    // With true, the other files are still copied, yet the overall result stays false, and the
    // blocked file keeps its own content.
    EXPECT_FALSE(fs.CopyFiles(NoStatus(), t / "src/*.*", t / "dst", true, 0));
    EXPECT_EQ(Names(fs.GetFileList(t / "dst/*.*", 0, false)),
              (std::vector<std::string>{"a.h", "b.h", "c.h"}));
    EXPECT_EQ(ReadFile(t / "dst/" + GWExtFileSystem::FileNameOf(first)), "blocked");

    TempDir u;
    WriteFile(u / "dst/.keep", "");
    // A trailing '/' on the target works too, and a file already in the target folder does no harm
    // as long as it is not one of the names being copied.
    EXPECT_TRUE(fs.CopyFiles(NoStatus(), t / "src/*.*", u / "dst/", false, 0));
    EXPECT_EQ(ReadFile(u / "dst/b.h"), "b");
}

TEST(FileSystemCopy, FolderTreeSkipsEmptyFoldersAndStopsWithinAFolderAtAnExistingFile) {
    TempDir t;
    WriteFile(t / "src/top.htm", "top");
    WriteFile(t / "src/.hidden", "h");
    WriteFile(t / "src/a/one.htm", "one");
    WriteFile(t / "src/a/b/two.htm", "two");
    CreateFolder(t / "src/empty");
    CreateFolder(t / "src/a/emptytoo");
    WriteFile(t / "outside/x.htm", "x");
    ::symlink((t / "outside").c_str(), (t / "src/link").c_str());

    GWExtFileSystem fs;
    RecordingStatus status;
    // Only files that are not hidden are copied. A target folder is made only where a file is
    // copied into it, and links are skipped. Each copied file's name is shown as the status.
    EXPECT_TRUE(fs.CopyFolderTree(status, t / "src", t / "dst"));
    EXPECT_EQ(ReadFile(t / "dst/top.htm"), "top");
    EXPECT_EQ(ReadFile(t / "dst/a/one.htm"), "one");
    EXPECT_EQ(ReadFile(t / "dst/a/b/two.htm"), "two");
    EXPECT_FALSE(PathExists(t / "dst/empty"));
    EXPECT_FALSE(PathExists(t / "dst/a/emptytoo"));
    EXPECT_FALSE(PathExists(t / "dst/.hidden"));
    EXPECT_FALSE(PathExists(t / "dst/link"));
    EXPECT_EQ(Sorted(status.texts), (std::vector<std::string>{"one.htm", "top.htm", "two.htm"}));

    // The target already holds the (only) file of "a": nothing more of "a" is copied, the
    // other folders still are.
    TempDir u;
    WriteFile(u / "src/a/one.htm", "new");
    WriteFile(u / "src/a/zz.htm", "zz");
    WriteFile(u / "src/b/three.htm", "three");
    GWExtFileSystem fs2;
    std::string first = fs2.GetFileList(u / "src/a/*.*", 0, false).front();
    std::string blocked = GWExtFileSystem::FileNameOf(first);
    WriteFile(u / "dst/a/" + blocked, "old");
    // In "a" the first listed file already exists in the target, so copying in that folder stops
    // there: zz.htm is not copied, and folder b is still copied. The result is true even though
    // that folder stopped.
    EXPECT_TRUE(fs2.CopyFolderTree(NoStatus(), u / "src", u / "dst"));
    EXPECT_EQ(ReadFile(u / "dst/a/" + blocked), "old");
    EXPECT_EQ(fs2.GetFileList(u / "dst/a/*.*", 0, false).size(), 1u);
    EXPECT_EQ(ReadFile(u / "dst/b/three.htm"), "three");
}

TEST(FileSystemCopy, CancelStopsBetweenFiles) {
    TempDir t;
    WriteFile(t / "src/a.h", "");
    WriteFile(t / "src/sub/b.h", "");
    CancelToken cancel;
    cancel.Cancel();
    GWExtFileSystem fs;
    // The token is cancelled before the start, so nothing is copied. CopyFolderTree still returns
    // true, while CopyFiles returns false.
    EXPECT_TRUE(fs.CopyFolderTree(NoStatus(), t / "src", t / "dst", &cancel));
    EXPECT_FALSE(PathExists(t / "dst/a.h"));
    EXPECT_FALSE(PathExists(t / "dst/sub/b.h"));
    EXPECT_FALSE(fs.CopyFiles(NoStatus(), t / "src/*.*", t / "src", true, 0, &cancel));
}
