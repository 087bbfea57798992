// The listing order every folder walk uses, and a listing that fails says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "TestSupport.h"
#include "platform/FolderListing.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

// Names compare by their upper-cased ASCII form, byte by byte as unsigned values, a shorter prefix
// first: "b" before "B.h", and "ab.h" before "AB_.h" since '.' (0x2E) is below '_' (0x5F). Equal
// keys such as "A.h" and "a.h" fall back to their own bytes, 'A' (0x41) before 'a' (0x61); bytes
// above 0x7F sort after all ASCII.
TEST(FolderListing, NamesComeCaseBlindUpperCasedThenByByte) {
    // Upper-casing puts "_" (0x5F) after the letters and "[" (0x5B) between "Z" and "_";
    // names that differ only in case keep a fixed order by their own bytes.
    const std::vector<std::string> expected = {
        "1.h", "A.h", "a.h",  "ab.h", "abc.h", "AB_.h",      "AB_C.h",     "Ab_d.h",
        "b",   "B.h", "Z[.h", "Z_.h", "z_a.h", "\xB0\xA1.h", "\xC4\xE3.h",
    };
    // Starting from the reversed order makes the sort move every name.
    std::vector<std::string> names(expected.rbegin(), expected.rend());
    SortByName(names);
    EXPECT_EQ(names, expected);
    // Each neighbouring pair is checked both ways, so NameOrderLess must be strict; a name against
    // itself is not less either.
    for (size_t i = 0; i + 1 < expected.size(); ++i) {
        EXPECT_TRUE(NameOrderLess(expected[i], expected[i + 1])) << expected[i];
        EXPECT_FALSE(NameOrderLess(expected[i + 1], expected[i])) << expected[i];
    }
    EXPECT_FALSE(NameOrderLess("x.h", "x.h"));
    EXPECT_EQ(CaseBlindKey("CFoo_bar.h"), CaseBlindKey("cfoo_BAR.h"));
    EXPECT_NE(CaseBlindKey("\xC4\xE3"), CaseBlindKey("\xC4\xC3")); // only ASCII letters fold
}

// Two folders get the same files made in opposite orders and must list alike. The marks show a
// link to a folder counts as folder and link but not file; "B2.h" follows "b.h" as '.' (0x2E) is
// below '2' (0x32), and "_x.h" is last since '_' sorts after letters.
TEST(FolderListing, OrderDoesNotDependOnTheOrderFilesWereMade) {
    TempDir dir;
    const std::vector<std::string> names = {"b.h", "C.h", "a.h", "_x.h", "B2.h"};
    fs::create_directory(dir / "one");
    fs::create_directory(dir / "two");
    for (const auto& n : names)
        WriteFile(dir / "one/" + n, "");
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        WriteFile(dir / "two/" + *it, "");
    fs::create_directory(dir / "one/sub");
    fs::create_directory(dir / "two/sub");
    fs::create_symlink("sub", dir / "one/link");
    fs::create_symlink("sub", dir / "two/link");
    for (const char* folder : {"one", "two"}) {
        std::vector<FolderEntry> entries;
        ASSERT_TRUE(ListFolder(dir / folder, entries));
        std::vector<std::string> got;
        for (const auto& e : entries)
            got.push_back(e.name + (e.isFolder ? "/" : "") + (e.isLink ? "@" : "") +
                          (e.isFile ? "" : "!"));
        EXPECT_EQ(got, (std::vector<std::string>{"a.h", "b.h", "B2.h", "C.h", "link/@!", "sub/!",
                                                 "_x.h"}))
            << folder;
    }
}

// A failed listing returns false with errno set and clears the entries, so a stale entry is never
// mistaken for contents: ENOTDIR for a file, ENOENT for a missing path.
TEST(FolderListing, AFolderThatCannotBeListedIsNotAnEmptyOne) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    std::vector<FolderEntry> entries{{"stale"}};
    errno = 0;
    EXPECT_FALSE(ListFolder(dir / "file", entries));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ListFolder(dir / "missing", entries));
    EXPECT_EQ(errno, ENOENT);
    std::vector<std::string> names;
    EXPECT_FALSE(ListFolderNames(dir / "file", names));
    fs::create_directory(dir / "locked");
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod((dir / "locked").c_str(), 0);
    // Root lists any folder; the child runs as an unprivileged user, who may not.
    const std::string unreadable = tolvane::test::AsUnprivilegedUser([&] {
        std::vector<FolderEntry> e;
        // Only a string comes back from the child, so the outcome is turned into one here.
        return std::string(ListFolder(dir / "locked", e) ? "listed"
                           : errno == EACCES             ? "EACCES"
                                                         : "other");
    });
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(unreadable, "EACCES");
}
