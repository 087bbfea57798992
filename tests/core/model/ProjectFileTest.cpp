// The project file: its exact bytes, the three string-length and two count forms, the
// after-read rules, and what a bad or partial file does to the workspace.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"
#include "model/Archive.h"
#include "model/WorkSpaceObj.h"

using namespace tolvane;
using tolvane::test::TempDir;

namespace {

// Little-endian pieces, written out by hand for the expected bytes.
std::string I32(uint32_t v) {
    // Writes the low byte first, so I32(100) gives the bytes 0x64, 0, 0, 0; the top byte needs no
    // mask because v is an unsigned 32-bit value.
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
// The one-byte length form: Str("none") is the five bytes 0x04 then "none". It matches the archive
// only for lengths up to 254, since a byte of 0xFF starts the longer forms tested in
// StringLengthForms.
std::string Str(const std::string& s) { return std::string(1, char(s.size())) + s; }

// A new project file: the 56 values with their defaults, in file order.
std::string DefaultFile() {
    // Each line appends the values its comment numbers, so a change to any default or to the order
    // in the workspace's writer must be made here too.
    std::string b;
    b += Str("none") + Str("") + Str("") + Str("") + Str("");              // 1-5
    b += I32(0) + I32(0) + I32(1);                                        // 6-8
    b += Str("") + Str("") + Str("") + Str("") + Str("") + Str("") + Str(""); // 9-15
    b += I32(0) + I32(0) + I32(0);                                        // 16-18
    b += Str("") + Str("") + Str("");                                     // 19-21
    b += I32(0) + I32(100) + I32(0x00C0C0C0) + I32(0) + I32(0);           // 22-26
    b += I32(0) + I32(1) + I32(102) + I32(1) + I32(0) + I32(1) + I32(1) + I32(0); // 27-34
    b += I32(3) + I32(600) + I32(4);                                      // 35-37
    b += Str("") + I32(0) + I32(1002) + I32(102);                         // 38-41
    b += Str("Your Name") + Str("") + Str("") + Str("") + Str("You Company") +
         Str("Copyright ?2003.");                                         // 42-47
    b += I32(0) + Str("MY_WND_CLASS_NAME");                               // 48-49
    b += I32(0x00FFFFFF) + I32(0x00C0C0C0) + I32(0x00FFFFFF);             // 50-52
    b += I32(153 | (204 << 8) | (255 << 16));                             // 53
    b += Str("") + I32(1);                                                // 54-55
    // Value 56, the open-window list, is only its two-byte count when it is empty; no names
    // follow.
    b += std::string("\0\0", 2);                                          // 56: empty list
    return b;
}

// Serialize on an untouched workspace must equal DefaultFile byte for byte, which pins every
// default and its place in the file.
TEST(ProjectFile, NewWorkspaceWritesTheDefaultValuesInFileOrder) {
    CWorkSpaceObj ws;
    EXPECT_EQ(ws.Serialize(), DefaultFile());
}

TEST(ProjectFile, SettingsLandInTheirSlots) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "T";
    ws.m_strHelpCompiledFile = "c.chm";
    ws.m_nLanguage = LANGUAGE_CHS;
    ws.m_lstOpenWindows = {"a.h", "b.cpp"};
    std::string b = ws.Serialize();
    // Title is the fifth value, right after four one-byte strings ("none" takes 5 bytes).
    EXPECT_EQ(b.substr(8, 2), Str("T"));
    // The compiled help file name is written twice (values 11 and 13).
    // Between them stands value 12, an empty string of one byte.
    EXPECT_EQ(b.rfind(Str("c.chm")) - b.find(Str("c.chm")), 7u);
    // The list is the last value: its two-byte count of 2, Str("a.h") of 4 bytes and Str("b.cpp")
    // of 6 bytes make up the final 12 bytes.
    EXPECT_EQ(b.substr(b.size() - 12), std::string("\2\0", 2) + Str("a.h") + Str("b.cpp"));
}

// The lengths sit at the edges of the three forms: 254 still takes one byte; 255 and 0xFFFD take
// the marker 0xFF and a 16-bit length (255 is FF, then FF 00); 0xFFFE and 70000 take 0xFF, then
// the 16-bit marker FF FF, then a 32-bit length.
TEST(Archive, StringLengthForms) {
    struct {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string(1, '\0')},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, std::string("\xFF\xFD\xFF", 3)},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF", 3) + I32(70000)},
    };
    for (const auto& c : cases) {
        CArchiveWriter w;
        std::string s(c.length, 'x');
        w.WriteString(s);
        // Only the prefix differs from case to case; the string's own bytes always follow it
        // unchanged.
        std::string expected = std::string(c.prefix.data(), c.prefix.size()) + s;
        EXPECT_EQ(w.Bytes(), expected) << c.length;
        // Reading the writer's own bytes back must give the same string, so reader and writer
        // agree on every form.
        CArchiveReader r(w.Bytes());
        EXPECT_EQ(r.ReadString(), s) << c.length;
    }
}

// A count under 0xFFFF takes 16 bits, so 0xFFFE is FE FF; 0xFFFF itself is the marker, after which
// the count follows as 32 bits. Each empty name then adds one zero byte after the count.
TEST(Archive, ListCountForms) {
    CArchiveWriter small;
    small.WriteStringList(std::vector<std::string>(0xFFFE, ""));
    EXPECT_EQ(small.Bytes().substr(0, 2), "\xFE\xFF");
    CArchiveWriter big;
    big.WriteStringList(std::vector<std::string>(0xFFFF, ""));
    EXPECT_EQ(big.Bytes().substr(0, 6), "\xFF\xFF" + I32(0xFFFF));
    CArchiveReader r(big.Bytes());
    // The reader has to follow the marker to the 32-bit count and then read all 65535 names.
    EXPECT_EQ(r.ReadStringList().size(), 0xFFFFu);
}

// A length of 5 with only three bytes behind it, and a count of 0x7FFFFFFF with no names behind
// it, must both throw ArchiveError rather than return short data.
TEST(Archive, ReadingPastTheEndThrows) {
    std::string shortString = "\x05" "abc";
    CArchiveReader r1(shortString);
    EXPECT_THROW(r1.ReadString(), ArchiveError);
    std::string hugeCount = "\xFF\xFF" + I32(0x7FFFFFFF);
    CArchiveReader r2(hugeCount);
    EXPECT_THROW(r2.ReadStringList(), ArchiveError);
}

class ProjectFileOnDisk : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir, so it is built once dir exists; each test gets its own temporary folder
    // with P.tlx inside it.
    std::string path = dir / "P.tlx";
};

// ProjectValues gives each value's kind and member pointer, so the loop sets every value without
// naming it. Numbers count up from 7, so each value differs from the others; the 300-byte name
// makes the list use the 16-bit length form.
TEST_F(ProjectFileOnDisk, SaveThenLoadRoundTripsEveryValue) {
    CWorkSpaceObj a;
    int n = 7;
    for (const auto& v : ProjectValues()) {
        if (v.kind == ProjectValueInfo::String)
            a.*v.str = std::string("v\xC4\xE3") + std::to_string(n++);
        else if (v.kind == ProjectValueInfo::Int)
            a.*v.num = n++;
        else
            a.*v.list = {"x.h", std::string(300, 'y')};
    }
    // Set after the loop because the counter values given to these two could fall outside what
    // loading keeps (see AfterReadRules), and the comparison below would then fail.
    a.m_nLanguage = LANGUAGE_GB5;
    a.m_nShadowSize = 5;
    ASSERT_TRUE(a.SaveProjectFile(path));
    CWorkSpaceObj b;
    ASSERT_TRUE(b.LoadProjectFile(path));
    // Comparing the serialized bytes checks every value at once, the list included.
    EXPECT_EQ(b.Serialize(), a.Serialize());
}

// The rules act on reading: the file holds 999 and 600 as saved, and loading turns the unknown
// language into LANGUAGE_ENG and the shadow size of 600 into 3.
TEST_F(ProjectFileOnDisk, AfterReadRules) {
    CWorkSpaceObj a;
    a.m_nLanguage = 999;
    a.m_nShadowSize = 600;
    ASSERT_TRUE(a.SaveProjectFile(path));
    CWorkSpaceObj b;
    ASSERT_TRUE(b.LoadProjectFile(path));
    EXPECT_EQ(b.m_nLanguage, LANGUAGE_ENG);
    EXPECT_EQ(b.m_nShadowSize, 3);
    // 599 comes back as it was, so 600 is the first size the load replaces.
    a.m_nShadowSize = 599;
    a.SaveProjectFile(path);
    b.LoadProjectFile(path);
    EXPECT_EQ(b.m_nShadowSize, 599);
}

// A zero-length file counts as a successful load that changes nothing, unlike a missing file or
// one cut short, which both fail.
TEST_F(ProjectFileOnDisk, EmptyFileLoadsAndKeepsEverySetting) {
    test::WriteFile(path, "");
    CWorkSpaceObj ws;
    ws.m_strTitle = "kept";
    ws.m_lstOpenWindows = {"a.h"};
    EXPECT_TRUE(ws.LoadProjectFile(path));
    EXPECT_EQ(ws.m_strTitle, "kept");
    EXPECT_EQ(ws.m_lstOpenWindows, std::vector<std::string>{"a.h"});
}

// Every cut must fail and leave the workspace byte for byte as before. A cut of 9 keeps value 1 (5
// bytes), values 2 to 4 (one byte each) and the title's length byte, while its 9 characters are
// missing.
TEST_F(ProjectFileOnDisk, TruncatedOrGarbageFileFailsAndChangesNothing) {
    CWorkSpaceObj other;
    other.m_strTitle = "from file";
    std::string full = other.Serialize();
    for (size_t cut : {size_t(1), size_t(9), full.size() / 2, full.size() - 1}) {
        test::WriteFile(path, full.substr(0, cut));
        CWorkSpaceObj ws;
        ws.m_strTitle = "before";
        ws.m_lstOpenWindows = {"a.h"};
        std::string before = ws.Serialize();
        EXPECT_FALSE(ws.LoadProjectFile(path)) << cut;
        EXPECT_EQ(ws.Serialize(), before) << cut;
    }
    // All bytes 0xFF make the first string take the longest form: FF, then FF FF, then a 32-bit
    // length of 0xFFFFFFFF, far beyond the 4096 bytes present.
    test::WriteFile(path, std::string(4096, '\xFF'));
    CWorkSpaceObj ws;
    EXPECT_FALSE(ws.LoadProjectFile(path));
    // A missing file fails, where an empty one loads.
    EXPECT_FALSE(ws.LoadProjectFile(dir / "missing.tlx"));
}

// After a save that fails part way, the file must still hold the old bytes and the folder must
// hold nothing else.
TEST_F(ProjectFileOnDisk, FailedSaveLeavesTheOldFileIntact) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "old";
    ASSERT_TRUE(ws.SaveProjectFile(path));
    std::string before = test::ReadFile(path);
    // A file size limit makes the write fail part way, even for root.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process;
    // std::signal returns the old handler so it can be put back.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // A 5000-byte title makes the file far larger than the 1000-byte limit.
    ws.m_strTitle = std::string(5000, 'n');
    bool ok = ws.SaveProjectFile(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler, like the limit above it, is restored before any check, so later saves in this
    // and other tests write normally.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path(), path); // no temporary left
    // Saving into folders that do not exist fails rather than creating them.
    EXPECT_FALSE(ws.SaveProjectFile(dir / "no/such/folder/P.tlx"));
}

// FindClass ignores case and returns the first match, so "cview" finds index 0, not the later
// duplicate; IsProjectClass needs the exact case, and DeleteClasses empties the list.
TEST(WorkSpace, FindClassIgnoresCaseIsProjectClassDoesNot) {
    CWorkSpaceObj ws;
    for (const char* name : {"CView", "CDoc", "CView"}) {
        ws.m_lstClasses.push_back(std::make_unique<CFileObj>());
        ws.m_lstClasses.back()->m_strClassName = name;
    }
    EXPECT_EQ(ws.FindClass("cview"), ws.m_lstClasses[0].get());
    EXPECT_EQ(ws.FindClass("CDOC"), ws.m_lstClasses[1].get());
    EXPECT_EQ(ws.FindClass("CWnd"), nullptr);
    EXPECT_TRUE(ws.IsProjectClass("CView"));
    EXPECT_FALSE(ws.IsProjectClass("cview"));
    ws.DeleteClasses();
    EXPECT_TRUE(ws.m_lstClasses.empty());
}

} // namespace

// Files no project could ever be, and the sizes encoded inside a small file, are refused
// without reading them into memory (a sparse file takes no disk space).
TEST_F(ProjectFileOnDisk, HostileSizesAreRefusedWithAReason) {
    // truncate extends the empty file to the given size without writing data, so even 2 GB costs
    // no disk space.
    auto sparse = [&](off_t size) {
        test::WriteFile(path, "");
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    };
    // The first two cases test the file's own size, with one byte past kMaxProjectFileSize refused
    // for the same reason as 2 GB; the last two test sizes written inside: after value 1, FF, FF
    // FF and a 32-bit 0xFFFFFFFF claim a 4 GB string in a 12-byte file.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"2 GB sparse file", [&] { sparse(off_t(2) << 30); }, "larger than 16 MB"},
        {"one byte over the bound", [&] { sparse(off_t(kMaxProjectFileSize) + 1); },
         "larger than 16 MB"},
        {"string claiming 4 GB",
         [&] { test::WriteFile(path, Str("none") + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"); },
         "not a valid project file"},
        {"list claiming 4 billion names",
         [&] {
             // Drops the empty list's two-byte count at the end of a default file and puts the
             // marker FF FF and a 32-bit count of 0xFFFFFFFF in its place.
             CWorkSpaceObj ws;
             std::string bytes = ws.Serialize();
             test::WriteFile(path, bytes.substr(0, bytes.size() - 2) + "\xFF\xFF\xFF\xFF\xFF\xFF");
         },
         "not a valid project file"},
    };
    // For each case the load must fail, the reason must contain the expected words, and the title
    // set beforehand must stay.
    for (const auto& c : cases) {
        c.make();
        CWorkSpaceObj ws;
        ws.m_strTitle = "before";
        std::string why;
        EXPECT_FALSE(ws.LoadProjectFile(path, &why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(ws.m_strTitle, "before") << c.name;
    }
}

// Both SaveProjectFile and UpdateProjectFile must refuse a file of mode 0444, give a reason naming
// it, and leave its bytes as they were.
TEST_F(ProjectFileOnDisk, ReadOnlyProjectFileIsNeverReplaced) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "old";
    ASSERT_TRUE(ws.SaveProjectFile(path));
    std::string before = test::ReadFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ws.m_strTitle = "new";
    std::string why;
    EXPECT_FALSE(ws.SaveProjectFile(path, &why));
    EXPECT_EQ(why, "cannot write " + path + ": the project file is read-only");
    why.clear();
    EXPECT_FALSE(ws.UpdateProjectFile(
        path, [](CWorkSpaceObj& w) { w.m_strAuthor = "X"; }, &why));
    EXPECT_NE(why.find("read-only"), std::string::npos);
    EXPECT_EQ(test::ReadFile(path), before);
}

TEST_F(ProjectFileOnDisk, LinkedProjectFileHasItsTargetReplaced) {
    std::string real = dir / "elsewhere/Real.tlx";
    CWorkSpaceObj ws;
    ws.m_strTitle = "old";
    std::filesystem::create_directories(dir / "elsewhere");
    ASSERT_TRUE(ws.SaveProjectFile(real));
    // The link is relative, so it resolves against dir to elsewhere/Real.tlx; the update must
    // write into that target and leave the link a link.
    std::filesystem::create_symlink("elsewhere/Real.tlx", path);
    ASSERT_TRUE(ws.UpdateProjectFile(path, [](CWorkSpaceObj& w) { w.m_strTitle = "new"; }));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    CWorkSpaceObj reread;
    ASSERT_TRUE(reread.LoadProjectFile(real));
    EXPECT_EQ(reread.m_strTitle, "new");
    // The temporary file went beside the target, and nothing is left of it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "elsewhere"),
                            std::filesystem::directory_iterator()),
              1);
}

// Two programs changing one project at once: the second waits for the first and starts from
// what the first saved, so neither change is lost.
TEST_F(ProjectFileOnDisk, ConcurrentChangesAreBothKept) {
    // The first update holds its callback open until release is set. If the second had loaded
    // before the first saved, its save would write an empty author over "X"; both values in the
    // result show it read what the first wrote.
    CWorkSpaceObj initial;
    ASSERT_TRUE(initial.SaveProjectFile(path));
    // inside tells the main thread that the first callback is running; release lets that callback
    // go on and save.
    std::promise<void> inside, release;
    std::thread first([&] {
        CWorkSpaceObj ws;
        ws.UpdateProjectFile(path, [&](CWorkSpaceObj& w) {
            inside.set_value();
            release.get_future().wait();
            w.m_strAuthor = "X";
        });
    });
    inside.get_future().wait();
    std::thread second([&] {
        CWorkSpaceObj ws;
        ws.UpdateProjectFile(path, [](CWorkSpaceObj& w) { w.m_strTitle = "T"; });
    });
    // Give the second writer time to reach the lock; it must wait there, whatever the timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Released only after the second thread has had time to start, so a second update that did not
    // wait would load before "X" is saved.
    release.set_value();
    first.join();
    second.join();
    CWorkSpaceObj result;
    ASSERT_TRUE(result.LoadProjectFile(path));
    EXPECT_EQ(result.m_strAuthor, "X");
    EXPECT_EQ(result.m_strTitle, "T");
}

// Permission problems are said as such, not reported as a broken project file.
TEST_F(ProjectFileOnDisk, UnreadableFileSaysPermissionDenied) {
    // The file gets mode 0 and the folder 0755, so the other user can reach the file but not read
    // it; the reason must name the permission problem rather than call the file invalid.
    CWorkSpaceObj ws;
    ASSERT_TRUE(ws.SaveProjectFile(path));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    // AsUnprivilegedUser runs the lambda as another user and hands back the string it returns, so
    // the load's reason is all that comes out.
    std::string why = test::AsUnprivilegedUser([&] {
        CWorkSpaceObj other;
        std::string reason;
        other.LoadProjectFile(path, &reason);
        return reason;
    });
    EXPECT_EQ(why, "cannot read the project file: permission denied");
}
