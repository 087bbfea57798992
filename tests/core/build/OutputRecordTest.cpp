// The record that lets a rebuild know unchanged files by their stamps: it must never make a
// build take a file changed, deleted or replaced by hand for the one it made.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "TestSupport.h"
#include "project/OutputRecord.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// The bytes the fixture writes as the page and hashes into its record; Holds() with no argument
// checks the record against exactly these.
const std::string kPage = "<html>the page</html>\n";

// Each test starts from a fresh temporary folder holding one page, C/C.htm, and a record of it
// saved after the page was written.
class OutputRecordTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string root = dir / "out/";
    std::string page = root + "C/C.htm";
    // The record lies beside the output folder, in dir, not inside root, yet COutputRecord(root)
    // finds it there, as SetUp asserts.
    std::string recordPath = dir / ".out.output-record";

    // Writes the page and a record of it, a clock tick or more later, as a build does.
    void SetUp() override {
        fs::create_directories(root + "C");
        // The path is relative to root and the hash is of kPage; the write below fills in
        // entry.stamp, so the record keeps what the file looked like on disk.
        OutputEntry entry{"C/C.htm", HashBytes(kPage), {}, {}};
        ASSERT_EQ(WritePageFile(page, kPage, nullptr, false, &entry.stamp), PageWrite::Written);
        // The pause puts the record's write in a later clock tick than the page's;
        // AStampFromTheTickOfTheRecordIsNotTrusted shows a record from the same tick holds
        // nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        COutputRecord(root).Save({entry});
        ASSERT_TRUE(fs::exists(recordPath));
    }
    // Asks once without folder stamps and once with a CFolderStamps, and fails the test if the two
    // answers differ, so every check below covers both ways of asking.
    bool Holds(const std::string& bytes = kPage) const {
        CFolderStamps folders;
        const bool fromRoot = COutputRecord(root).Holds("C/C.htm", HashBytes(bytes), nullptr);
        EXPECT_EQ(COutputRecord(root).Holds("C/C.htm", HashBytes(bytes), nullptr, &folders),
                  fromRoot);
        return fromRoot;
    }
};

TEST_F(OutputRecordTest, AnUntouchedFileIsKnownOnlyForWhatItWasMadeFrom) {
    EXPECT_TRUE(Holds());
    EXPECT_FALSE(Holds("<html>the new page</html>\n"));
    // A path the record never listed is not held, even with the right hash.
    EXPECT_FALSE(COutputRecord(root).Holds("C/D.htm", HashBytes(kPage), nullptr));
}

TEST_F(OutputRecordTest, AFileChangedByHandIsNeverTakenForTheOneTheBuildMade) {
    // Each change is made by hand to an untouched tree; none goes through the build.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"same size, old time put back",
         [&] {
             const auto time = fs::last_write_time(page);
             std::string edited = kPage;
             // Flipping one bit keeps the size, and the old modification time is put back below,
             // so size and time alone still match the stamp.
             edited[8] ^= 1;
             WriteFile(page, edited);
             fs::last_write_time(page, time);
         }},
        {"deleted", [&] { fs::remove(page); }},
        {"replaced by a copy",
         [&] {
             // Same bytes, but a new file renamed into the page's place.
             WriteFile(page + ".copy", kPage);
             fs::rename(page + ".copy", page);
         }},
        {"replaced by a link to a copy",
         [&] {
             WriteFile(dir / "copy.htm", kPage);
             fs::remove(page);
             // The path now resolves to identical bytes in another file, through a link.
             fs::create_symlink(dir / "copy.htm", page);
         }},
    };
    for (const auto& [what, change] : changes) {
        // Clears the tree and runs SetUp again, so each change starts from a freshly written page
        // and record.
        fs::remove_all(root);
        SetUp();
        // Checked first, so the false after the change can only come from the change.
        ASSERT_TRUE(Holds()) << what;
        change();
        EXPECT_FALSE(Holds()) << what;
    }
}

// A change made in the clock tick the record was written in would not show in the stamp.
TEST_F(OutputRecordTest, AStampFromTheTickOfTheRecordIsNotTrusted) {
    struct stat st {};
    ASSERT_EQ(::stat(page.c_str(), &st), 0);
    // Gives the record access and modification times equal to the page's change time, as if the
    // record were written in the tick the page last changed.
    const struct timespec times[2] = {st.st_ctim, st.st_ctim};
    ASSERT_EQ(::utimensat(AT_FDCWD, recordPath.c_str(), times, 0), 0);
    EXPECT_FALSE(Holds());
}

TEST_F(OutputRecordTest, ADamagedRecordHoldsNothing) {
    const std::string good = test::ReadFile(recordPath);
    // The record's first line is its heading, and `line` is its only entry line; the cases below
    // use the heading's last number as the count of entry lines.
    const std::string line = good.substr(good.find('\n') + 1);
    const std::string heading = good.substr(0, good.find('\n') + 1);
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"cut in its last line", good.substr(0, good.size() - 3)},
        {"more lines than counted", good + line},
        {"fewer lines than counted", "tolvane output record 2 2\n" + line},
        {"another heading", "tolvane output record 3 1\n" + line},
        {"a number that is none", heading + "x" + line},
        {"a field missing", heading + line.substr(line.find(' ') + 1)},
        {"lines out of order",
         "tolvane output record 2 2\n" + line + line.substr(0, line.rfind(' ') + 1) + "B/B.htm\n"},
        {"not text", std::string("\0\xff\n", 3)},
    };
    for (const auto& [what, text] : damaged) {
        WriteFile(recordPath, text);
        ::utimensat(AT_FDCWD, recordPath.c_str(), nullptr, 0);
        EXPECT_FALSE(Holds()) << what;
    }
    WriteFile(recordPath, good); // the good record, a moment later, still holds
    EXPECT_TRUE(Holds());
}

TEST_F(OutputRecordTest, ARecordNamingAPathOutOfTheTreeHoldsNothing) {
    const std::string good = test::ReadFile(recordPath);
    const std::string line = good.substr(good.find('\n') + 1);
    const std::string fields = line.substr(0, line.rfind(' ') + 1);
    // Paths() lists the record's entries; the good record has exactly one.
    ASSERT_EQ(COutputRecord(root).Paths(), std::vector<std::string>{"C/C.htm"});
    // Absolute paths, paths that climb out of root, and paths not written in one plain form are
    // all refused.
    for (const char* path : {"../victim.txt", "C/../../victim.txt", "/etc/passwd", "./C.htm",
                             "C//C.htm", "C/", "..", "C/.."}) {
        // `fields` ends with the space before the path, so this is the good entry with only its
        // path replaced; the whole record must then list nothing.
        WriteFile(recordPath, "tolvane output record 2 1\n" + fields + path + "\n");
        ::utimensat(AT_FDCWD, recordPath.c_str(), nullptr, 0);
        EXPECT_EQ(COutputRecord(root).Paths(), std::vector<std::string>{}) << path;
    }
}

} // namespace
