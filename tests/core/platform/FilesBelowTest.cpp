// Files named by a list from the disk: only plain paths below the folder count, and nothing is
// looked at or removed through a link on the way.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "platform/FilesBelow.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

// A plain path is non-empty and relative, with no empty, "." or ".." part and no NUL byte; dots
// inside a name, as in "..a" or ".x", are allowed.
TEST(FilesBelow, OnlyPlainRelativePathsCount) {
    for (const char* good : {"a", "A/B.htm", "A/Member Functions/x(0).htm", "..a/b..", ".x"})
        EXPECT_TRUE(IsPlainRelativePath(good)) << good;
    // The NUL case needs its length given, or the string would end at the zero byte.
    for (const std::string& bad : std::initializer_list<std::string>{"", "/a", "a/", "a//b", "./a", "a/.", "..", "a/../b", "a/..",
                            std::string("a\0b", 3)})
        EXPECT_FALSE(IsPlainRelativePath(bad)) << bad;
}

// L links to a folder and A/link.htm to a file outside the tree; neither may be stamped or removed
// through, and "A/../L/page.htm" fails on its ".." part as well.
TEST(FilesBelow, NothingIsReachedThroughALink) {
    TempDir dir;
    const std::string root = dir / "tree/";
    WriteFile(root + "A/page.htm", "ours\n");
    WriteFile(dir / "outside/page.htm", "theirs\n");
    WriteFile(dir / "outside/Sub/page.htm", "theirs\n");
    fs::create_directory_symlink(dir / "outside", root + "L");
    fs::create_symlink(dir / "outside/page.htm", root + "A/link.htm");
    // The root itself may be a link: it is where the tree is.
    fs::create_directory_symlink(root, dir / "linked-root");

    FileStamp stamp;
    for (const char* path : {"L/page.htm", "L/Sub/page.htm", "A/link.htm", "A/../L/page.htm"}) {
        EXPECT_FALSE(StampBelow(root, path, stamp)) << path;
        EXPECT_FALSE(RemoveFileBelow(root, path)) << path;
    }
    EXPECT_FALSE(RemoveEmptyFolderBelow(root, "L"));
    EXPECT_FALSE(RemoveEmptyFolderBelow(root, "L/Sub"));
    EXPECT_FALSE(RemoveFileBelow(root, "A")) << "a folder is no file";
    EXPECT_EQ(ReadFile(dir / "outside/page.htm"), "theirs\n");
    EXPECT_EQ(ReadFile(dir / "outside/Sub/page.htm"), "theirs\n");
    EXPECT_TRUE(fs::is_symlink(root + "L"));
    EXPECT_TRUE(fs::is_symlink(root + "A/link.htm"));

    // A root given as a link is followed: the stamp size of 5 is "ours\n", and the file in the
    // real tree is removed.
    EXPECT_TRUE(StampBelow(dir / "linked-root", "A/page.htm", stamp));
    EXPECT_EQ(stamp.size, 5u);
    EXPECT_TRUE(RemoveFileBelow(dir / "linked-root", "A/page.htm"));
    EXPECT_FALSE(fs::exists(root + "A/page.htm"));
    // Removing the file link leaves A empty, which RemoveEmptyFolderBelow needs.
    fs::remove(root + "A/link.htm");
    EXPECT_TRUE(RemoveEmptyFolderBelow(root, "A"));
    EXPECT_FALSE(fs::exists(root + "A"));
}
