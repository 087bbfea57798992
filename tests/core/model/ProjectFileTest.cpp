// The project file: its exact bytes, the three string-length and two count forms, the
// after-read rules, and what a bad or partial file does to the workspace.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "TestSupport.h"
#include "model/Archive.h"
#include "model/WorkSpaceObj.h"

using namespace tolvane;
using tolvane::test::TempDir;

namespace {

// Little-endian pieces, written out by hand for the expected bytes.
std::string I32(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
std::string Str(const std::string& s) { return std::string(1, char(s.size())) + s; }

// A new project file: the 56 values with their defaults, in file order.
std::string DefaultFile() {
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
    b += std::string("\0\0", 2);                                          // 56: empty list
    return b;
}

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
    EXPECT_EQ(b.substr(b.size() - 12), std::string("\2\0", 2) + Str("a.h") + Str("b.cpp"));
}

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
        std::string expected = std::string(c.prefix.data(), c.prefix.size()) + s;
        EXPECT_EQ(w.Bytes(), expected) << c.length;
        CArchiveReader r(w.Bytes());
        EXPECT_EQ(r.ReadString(), s) << c.length;
    }
}

TEST(Archive, ListCountForms) {
    CArchiveWriter small;
    small.WriteStringList(std::vector<std::string>(0xFFFE, ""));
    EXPECT_EQ(small.Bytes().substr(0, 2), "\xFE\xFF");
    CArchiveWriter big;
    big.WriteStringList(std::vector<std::string>(0xFFFF, ""));
    EXPECT_EQ(big.Bytes().substr(0, 6), "\xFF\xFF" + I32(0xFFFF));
    CArchiveReader r(big.Bytes());
    EXPECT_EQ(r.ReadStringList().size(), 0xFFFFu);
}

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
    std::string path = dir / "P.tlx";
};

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
    a.m_nLanguage = LANGUAGE_GB5;
    a.m_nShadowSize = 5;
    ASSERT_TRUE(a.SaveProjectFile(path));
    CWorkSpaceObj b;
    ASSERT_TRUE(b.LoadProjectFile(path));
    EXPECT_EQ(b.Serialize(), a.Serialize());
}

TEST_F(ProjectFileOnDisk, AfterReadRules) {
    CWorkSpaceObj a;
    a.m_nLanguage = 999;
    a.m_nShadowSize = 600;
    ASSERT_TRUE(a.SaveProjectFile(path));
    CWorkSpaceObj b;
    ASSERT_TRUE(b.LoadProjectFile(path));
    EXPECT_EQ(b.m_nLanguage, LANGUAGE_ENG);
    EXPECT_EQ(b.m_nShadowSize, 3);
    a.m_nShadowSize = 599;
    a.SaveProjectFile(path);
    b.LoadProjectFile(path);
    EXPECT_EQ(b.m_nShadowSize, 599);
}

TEST_F(ProjectFileOnDisk, EmptyFileLoadsAndKeepsEverySetting) {
    test::WriteFile(path, "");
    CWorkSpaceObj ws;
    ws.m_strTitle = "kept";
    ws.m_lstOpenWindows = {"a.h"};
    EXPECT_TRUE(ws.LoadProjectFile(path));
    EXPECT_EQ(ws.m_strTitle, "kept");
    EXPECT_EQ(ws.m_lstOpenWindows, std::vector<std::string>{"a.h"});
}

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
    test::WriteFile(path, std::string(4096, '\xFF'));
    CWorkSpaceObj ws;
    EXPECT_FALSE(ws.LoadProjectFile(path));
    EXPECT_FALSE(ws.LoadProjectFile(dir / "missing.tlx"));
}

TEST_F(ProjectFileOnDisk, FailedSaveLeavesTheOldFileIntact) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "old";
    ASSERT_TRUE(ws.SaveProjectFile(path));
    std::string before = test::ReadFile(path);
    // A file size limit makes the write fail part way, even for root.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    ws.m_strTitle = std::string(5000, 'n');
    bool ok = ws.SaveProjectFile(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path(), path); // no temporary left
    EXPECT_FALSE(ws.SaveProjectFile(dir / "no/such/folder/P.tlx"));
}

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
