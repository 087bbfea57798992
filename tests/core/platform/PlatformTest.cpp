// The settings store, the text encodings and the file helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <utime.h>
#include <vector>

#include "TestSupport.h"
#include "platform/Encoding.h"
#include "platform/FileUtil.h"
#include "platform/PageFile.h"
#include "platform/Profile.h"
#include "platform/Text.h"

using namespace tolvane;
using tolvane::test::TempDir;

TEST(Profile, ValuesSurviveARoundTripThroughTheFile) {
    TempDir dir;
    std::string path = dir / "sub/dir/t.ini";
    {
        CProfile p(path);
        EXPECT_EQ(p.GetString("S", "missing", "fallback"), "fallback");
        EXPECT_EQ(p.GetInt("S", "missing", 7), 7);
        ASSERT_TRUE(p.WriteString(AppSection("Settings"), "Text", " a=b\\c\nd;\xC4\xE3 "));
        ASSERT_TRUE(p.WriteInt(AppSection("Settings"), "X", -12));
        ASSERT_TRUE(p.WriteString(kProfileBarKey, "BarState", ""));
    }
    CProfile p(path);
    EXPECT_EQ(p.GetString(AppSection("Settings"), "Text", ""), " a=b\\c\nd;\xC4\xE3 ");
    EXPECT_EQ(p.GetInt(AppSection("Settings"), "X", 0), -12);
    EXPECT_EQ(p.GetString(kProfileBarKey, "BarState"), std::optional<std::string>(""));
    EXPECT_EQ(AppSection("Settings"),
              "Software/Brevantic Software/Visual Tolvane/english/IDE4.0/Settings");
}

TEST(Profile, LivesUnderXdgConfigHome) {
    TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(CProfile::DefaultPath(), dir / "Brevantic Software/Visual Tolvane.ini");
    CProfile p;
    p.WriteInt("A", "n", 1);
    EXPECT_EQ(test::ReadFile(dir / "Brevantic Software/Visual Tolvane.ini"), "[A]\nn=1\n\n");
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Profile, GarbageFileReadsWhatItCan) {
    TempDir dir;
    test::WriteFile(dir / "g.ini", "no section=1\n[S]\nnot a pair\nk = v \n[broken\n\xFF\xFE\n");
    CProfile p(dir / "g.ini");
    EXPECT_EQ(p.GetString("S", "k", ""), "v");
    EXPECT_EQ(p.GetString("", "no section", ""), "1");
}

// Two programs and the user's editor share the settings file: each write keeps what the
// others wrote, down to the comments and layout of a hand-made section.
TEST(Profile, WritersKeepEachOthersKeys) {
    TempDir dir;
    std::string path = dir / "cfg/s.ini";
    CProfile desktop(path); // read at start, then kept open the whole session
    ASSERT_TRUE(desktop.WriteString(AppSection("Settings"), "X", "1"));
    CProfile report(path); // `tolvane report` while the desktop program runs
    ASSERT_TRUE(report.WriteString(AppSection("Problem report"), "Name", "Ann"));
    std::string text = test::ReadFile(path);
    test::WriteFile(path, text + "; added by hand\n[Hand]\nServer = mail.example\n");
    ASSERT_TRUE(desktop.WriteString(AppSection("Settings"), "Y", "2"));
    ASSERT_TRUE(desktop.WriteString(AppSection("Settings"), "X", "3"));
    ASSERT_TRUE(report.Remove(AppSection("Settings"), "Y"));

    CProfile after(path);
    EXPECT_EQ(after.GetString(AppSection("Problem report"), "Name", ""), "Ann");
    EXPECT_EQ(after.GetString("Hand", "Server", ""), "mail.example");
    EXPECT_EQ(after.GetString(AppSection("Settings"), "X", ""), "3");
    EXPECT_EQ(after.GetString(AppSection("Settings"), "Y"), std::nullopt);
    // Each writer sees the others' values after its own next write.
    EXPECT_EQ(desktop.GetString(AppSection("Problem report"), "Name", ""), "Ann");
    EXPECT_EQ(test::ReadFile(path), "[" + AppSection("Settings") + "]\nX=3\n\n[" +
                                        AppSection("Problem report") +
                                        "]\nName=Ann\n\n; added by hand\n[Hand]\n"
                                        "Server = mail.example\n");
}

TEST(Profile, ConcurrentWritersLoseNothing) {
    TempDir dir;
    std::string path = dir / "s.ini";
    auto writer = [&path](const std::string& section) {
        CProfile p(path);
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(p.WriteInt(section, "k" + std::to_string(i), i));
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    CProfile p(path);
    for (const char* section : {"A", "B"})
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(p.GetInt(section, "k" + std::to_string(i), -1), i) << section << i;
}

TEST(Encoding, ChineseCodePages) {
    // U+56FD (guo) is D6 B9 in GB2312; U+570B is B0 EA in Big5.
    EXPECT_EQ(ConvertEncoding("\xE5\x9B\xBD", "UTF-8", kCodePageSimplified),
              std::optional<std::string>("\xB9\xFA"));
    EXPECT_EQ(ConvertEncoding("\xE5\x9C\x8B", "UTF-8", kCodePageTraditional),
              std::optional<std::string>("\xB0\xEA"));
    EXPECT_EQ(ConvertEncoding("\xE9", kCodePageEnglish, "UTF-8"),
              std::optional<std::string>("\xC3\xA9"));
    // Simplified guo has no Big5 form: no silent "?".
    EXPECT_EQ(ConvertEncoding("\xE5\x9B\xBD", "UTF-8", kCodePageTraditional), std::nullopt);
    EXPECT_EQ(ConvertEncodingLossy("a\xFF"
                                   "b",
                                   "UTF-8", "UTF-8"),
              "a?b");
    EXPECT_TRUE(IsLeadByte(0x81, kCodePageSimplified));
    EXPECT_FALSE(IsLeadByte(0x80, kCodePageSimplified));
    EXPECT_FALSE(IsLeadByte(0xC4, kCodePageEnglish));
}

// Links, FIFOs and read-only files meet the file helpers the way a hostile project folder
// would present them.
TEST(FileUtil, NonRegularFilesAreRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.h").c_str(), 0644), 0);
    errno = 0;
    EXPECT_FALSE(ReadFileBytes(dir / "fifo.h")); // would block for ever if it were opened to read
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(ReadFileBytes(dir.Path()));
    EXPECT_FALSE(CopyFileBytes(dir / "fifo.h", dir / "copy.h"));
    EXPECT_FALSE(PathExists(dir / "copy.h"));
    test::WriteFile(dir / "big", std::string(100, 'x'));
    EXPECT_FALSE(ReadFileBytes(dir / "big", 99));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(ReadFileBytes(dir / "big", 100)->size(), 100u);
}

TEST(FileUtil, WritesNeverGoThroughALinkUnlessAsked) {
    TempDir dir;
    std::string outside = dir / "outside.txt";
    test::WriteFile(outside, "victim");
    std::filesystem::create_directories(dir / "in");
    std::filesystem::create_symlink(outside, dir / "in/live");
    std::filesystem::create_symlink(dir / "in/missing-target", dir / "in/dangling");

    // A copy onto a link fails rather than write where the link leads.
    test::WriteFile(dir / "src.h", "class S;");
    EXPECT_FALSE(CopyFileBytes(dir / "src.h", dir / "in/live"));
    EXPECT_FALSE(CopyFileBytes(dir / "src.h", dir / "in/dangling"));
    EXPECT_FALSE(std::filesystem::exists(dir / "in/missing-target"));
    // Replacing puts a plain file where the link was.
    ASSERT_TRUE(WriteFileAtomic(dir / "in/live", "new", false));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "in/live"));
    EXPECT_EQ(test::ReadFile(outside), "victim");
    // Asked for, the link's target is replaced and the link stays.
    std::filesystem::create_symlink(outside, dir / "in/owned");
    ASSERT_TRUE(WriteFileAtomic(dir / "in/owned", "changed", true, LinkAtTarget::WriteTarget));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "in/owned"));
    EXPECT_EQ(test::ReadFile(outside), "changed");
    EXPECT_FALSE(WriteFileAtomic(dir / "in/dangling", "x", true, LinkAtTarget::WriteTarget));
}

TEST(FileUtil, ReadOnlyTargetIsLeftAlone) {
    TempDir dir;
    std::string path = dir / "page.htm";
    test::WriteFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(IsReadOnlyFile(path));
    errno = 0;
    EXPECT_FALSE(WriteFileAtomic(path, "new", false));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(test::ReadFile(path), "old");
    EXPECT_EQ(ErrorText(EACCES), "permission denied");
}

// A picture written piece by piece obeys the page rules: an equal file is left alone (its
// time stamp kept), a different one replaced whole, whatever the old file's length.
TEST(PageFileStream, ReplacesOnlyWhatDiffers) {
    struct Case {
        const char* old; // nullptr: no file yet
        std::vector<std::string> pieces;
        PageWrite result;
    } cases[] = {
        {nullptr, {"BM", "abc"}, PageWrite::Written},
        {"BMabc", {"BM", "abc"}, PageWrite::Unchanged},
        {"BMabc", {"BM", "abd"}, PageWrite::Written},    // differs in the last piece
        {"BMabcdef", {"BM", "abc"}, PageWrite::Written}, // the old file was longer
        {"BMa", {"BM", "abc"}, PageWrite::Written},      // the old file was shorter
        {"XMabc", {"BM", "abc"}, PageWrite::Written},    // differs in the first piece
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path = dir / "chart.bmp";
        std::string want;
        for (const auto& piece : c.pieces)
            want += piece;
        if (c.old) {
            test::WriteFile(path, c.old);
            ::utime(path.c_str(), nullptr);
        }
        struct stat before {};
        ::stat(path.c_str(), &before);
        std::string error;
        {
            CPageFileStream file(path);
            for (const auto& piece : c.pieces)
                ASSERT_TRUE(file.Write(piece));
            EXPECT_EQ(file.Finish(&error), c.result) << (c.old ? c.old : "(none)");
        }
        EXPECT_EQ(test::ReadFile(path), want);
        EXPECT_EQ(ListFolder(dir.Path()).size(), 1u) << "a temporary file was left behind";
        if (c.result == PageWrite::Unchanged) {
            struct stat after {};
            ::stat(path.c_str(), &after);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
}

TEST(PageFileStream, LinksAreReplacedReadOnlyFilesRefusedDroppedStreamsChangeNothing) {
    TempDir dir;
    std::string outside = dir / "outside.bmp";
    test::WriteFile(outside, "victim");
    std::filesystem::create_symlink(outside, dir / "link.bmp");
    {
        CPageFileStream file(dir / "link.bmp");
        ASSERT_TRUE(file.Write("new"));
        EXPECT_EQ(file.Finish(nullptr), PageWrite::Written);
    }
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "link.bmp"));
    EXPECT_EQ(test::ReadFile(outside), "victim");

    std::string locked = dir / "locked.bmp";
    test::WriteFile(locked, "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    std::string error;
    {
        CPageFileStream file(locked);
        ASSERT_TRUE(file.Write("new"));
        EXPECT_EQ(file.Finish(&error), PageWrite::Failed);
    }
    EXPECT_EQ(error, "cannot write " + locked + ": the file is read-only; it was left as it is");
    EXPECT_EQ(test::ReadFile(locked), "old");

    // An encoder that gives up half way: the old picture stays, no temporary file is left.
    std::string half = dir / "half.bmp";
    test::WriteFile(half, "old picture");
    {
        CPageFileStream file(half);
        ASSERT_TRUE(file.Write("new pic"));
    }
    EXPECT_EQ(test::ReadFile(half), "old picture");
    EXPECT_EQ(ListFolder(dir.Path()).size(), 4u);
}

TEST(TerminalText, ControlCharactersAreShownEscaped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Shape.h", "Shape.h"},
        {"A\x1B]0;owned\x07.h", "A\\x1B]0;owned\\x07.h"},
        {"line\nbreak\rtab\t\x7F", "line\\x0Abreak\\x0Dtab\\x09\\x7F"},
        // C1 controls: as UTF-8 and as bytes of their own; other UTF-8 stays.
        {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},
        {"\x9B" "2J", "\\x9B2J"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
}
