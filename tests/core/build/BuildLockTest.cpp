// One build at a time per output tree, and what a killed build left behind goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/FileUtil.h"
#include "project/BuildLock.h"
#include "project/DocumentationBuild.h"
#include "project/ProjectSession.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// A process id that belonged to a process that has ended.
long GonePid() {
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

class BuildLock : public ::testing::Test {
protected:
    TempDir dir;
    CWorkSpaceObj ws;
    CProjectSession session{ws};
    std::string root;

    void SetUp() override {
        WriteFile(dir / "in/A.h", "class CA\n{\npublic:\n\tint Get();\n};\n");
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "P";
        v.files = {dir / "in/A.h"};
        ASSERT_TRUE(session.NewProject(v));
        std::string error;
        ASSERT_TRUE(OpenProjectForTool(ws, session, session.ProjectFilePath(), error)) << error;
        root = OutputRootFor(session.m_strProjectDir, LANGUAGE_ENG);
    }
    BuildReport Run(const BuildOptions& o = {}) {
        return BuildDocumentation(ws, session.m_strProjectDir, o, NoStatus(), NoProgress(),
                                  CancelToken());
    }
};

} // namespace

TEST_F(BuildLock, ASecondBuildWaitsForTheFirstAndSaysSoOnce) {
    CancelToken cancel;
    std::optional<CBuildLock> first;
    first.emplace(root, nullptr, cancel);
    ASSERT_TRUE(first->Locked());
    EXPECT_TRUE(first->LastBuildUnfinished()) << "no lock file before: an older tree";

    // The waiting build is told once; the first build ends while it waits.
    std::vector<std::string> told;
    BuildOptions o;
    o.onWaiting = [&](const std::string& text) {
        told.push_back(text);
        first.reset();
    };
    BuildReport r = Run(o);
    EXPECT_EQ(told, std::vector<std::string>{"waiting for another build of this project"});
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.classes, 1);

    // A build that ended leaves the lock free and the tree marked as finished.
    told.clear();
    CBuildLock again(
        root, [&] { told.push_back("waited"); }, cancel);
    EXPECT_TRUE(again.Locked());
    EXPECT_FALSE(again.LastBuildUnfinished());
    EXPECT_TRUE(told.empty());
}

TEST_F(BuildLock, AWaitingBuildCanBeCancelled) {
    CancelToken cancel;
    CBuildLock first(root, nullptr, cancel);
    CBuildLock second(
        root, [&] { cancel.Cancel(); }, cancel);
    EXPECT_FALSE(second.Locked());
}

TEST_F(BuildLock, TemporaryFilesOfAKilledBuildAreRemoved) {
    ASSERT_TRUE(Run().problems.empty());
    const std::string gone = std::to_string(GonePid());
    const std::string alive = std::to_string(::getpid() == 1 ? 2 : 1); // init never ends
    const std::vector<std::string> stale = {root + ".tolvane-" + gone + "-0.tmp",
                                            root + "CA/Member Functions/.tolvane-" + gone +
                                                "-17.tmp",
                                            root + "Image2/.tolvane-" + gone + "-3.tmp"};
    const std::vector<std::string> kept = {
        root + "CA/.tolvane-" + alive + "-2.tmp", // its process still runs
        root + "CA/.tolvane-" + gone + ".tmp",    // not the build's naming
        root + "CA/.tolvane-" + gone + "-1.tmp.x", root + "CA/tolvane-" + gone + "-1.tmp"};
    for (const auto& p : stale)
        WriteFile(p, "half a page");
    for (const auto& p : kept)
        WriteFile(p, "someone else's");
    // Behind a link nothing is touched.
    fs::create_directory(dir / "elsewhere");
    WriteFile(dir / "elsewhere/.tolvane-" + gone + "-5.tmp", "not ours");
    fs::create_directory_symlink(dir / "elsewhere", root + "CA/link");

    // The last build ended well: nothing is looked for.
    ASSERT_TRUE(Run().problems.empty());
    for (const auto& p : stale)
        EXPECT_TRUE(EntryExists(p)) << p;

    // A build that was killed left the lock file saying it was running.
    WriteFile(dir / "P/Output_Eng/.Htmls.build-lock", "a build is writing this tree\n");
    ASSERT_TRUE(Run().problems.empty());
    for (const auto& p : stale)
        EXPECT_FALSE(EntryExists(p)) << p;
    for (const auto& p : kept)
        EXPECT_TRUE(EntryExists(p)) << p;
    EXPECT_TRUE(EntryExists(dir / "elsewhere/.tolvane-" + gone + "-5.tmp"));
}

TEST_F(BuildLock, ALockThatIsNoPlainFileStopsTheBuildNamingIt) {
    // Each would let two builds run at once, unlocked: the build stops before writing.
    const std::string lock = dir / "P/Output_Eng/.Htmls.build-lock";
    WriteFile(dir / "elsewhere/file", "not a lock\n");
    const struct {
        const char* kind;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(lock); }},
        {"a link", [&] { fs::create_symlink(dir / "elsewhere/file", lock); }},
        {"a link", [&] { fs::create_directory_symlink(dir / "elsewhere", lock); }},
        {"a link", [&] { fs::create_symlink(dir / "nowhere", lock); }},
        {"not a plain file", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
    };
    fs::create_directories(dir / "P/Output_Eng");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.make();
        const BuildReport r = Run();
        EXPECT_EQ(r.problems, std::vector<std::string>{"cannot lock the output folder: " + lock +
                                                       " is " + c.kind +
                                                       "; remove it and build again; nothing "
                                                       "was written"});
        EXPECT_FALSE(EntryExists(root + "Index.htm"));
        EXPECT_EQ(ReadFile(dir / "elsewhere/file"), "not a lock\n");
        fs::remove(lock);
    }
    // With the lock file back to a plain one, the build runs.
    EXPECT_TRUE(Run().problems.empty());
    EXPECT_TRUE(EntryExists(root + "Index.htm"));
}

TEST(BuildTemporaryName, OnlyTheBuildsOwnNamingCounts) {
    const struct {
        const char* name;
        long pid;
    } cases[] = {
        {".tolvane-123-0.tmp", 123},      {".tolvane-7-42.tmp", 7}, {".tolvane--1.tmp", 0},
        {".tolvane-12-.tmp", 0},          {".tolvane-1a-2.tmp", 0}, {".tolvane-12-3.tmpx", 0},
        {".tolvane-AbC123.tmp", 0},       {"x.tolvane-1-2.tmp", 0}, {".tolvane-1-2-3.tmp", 0},
        {".tolvane-1234567890-1.tmp", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildTemporaryPid(c.name), c.pid) << c.name;
}
