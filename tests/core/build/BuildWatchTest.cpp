// The build watch: each change to the headers or the project file gives one rebuild whose
// tree is the one a build into an empty folder gives; a change made during a rebuild is
// built by the next one; Stop ends a rebuild under way at a page boundary.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>

#include "TestSupport.h"
#include "platform/FileUtil.h"
#include "platform/PageFile.h"
#include "project/BuildWatch.h"
#include "project/ProjectSession.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::ReadTree;
using tolvane::test::TempDir;
using tolvane::test::TreeDifferences;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Builds a one-class header whose comment text the tests later look for in pages. For example,
// Header("CBeta", "Beta.", "CAlpha") gives "class CBeta : public CAlpha" followed by the comment,
// Get() and m_nValue.
std::string Header(const std::string& cls, const std::string& comment,
                   const std::string& base = "") {
    return "class " + cls + (base.empty() ? "" : " : public " + base) + "\n{\npublic:\n    // " +
           comment + "\n    int Get();\n    int m_nValue;\n};\n";
}

// Keeps the order of r.changes; any kind other than Added or Removed is written as " changed".
std::vector<std::string> Named(const WatchRebuild& r) {
    std::vector<std::string> out;
    for (const WatchChange& c : r.changes)
        out.push_back(c.path + (c.kind == WatchChange::Added     ? " added"
                                : c.kind == WatchChange::Removed ? " removed"
                                                                 : " changed"));
    return out;
}

// Ends a watch that waits for a change that never comes, so a fault fails instead of hanging.
class Watchdog {
public:
    // The thread waits up to two minutes for the destructor; on timeout it records the firing and
    // calls Stop so a blocked Run returns. Tests declare it after the watch, so it is destroyed
    // first.
    explicit Watchdog(CBuildWatch& watch)
        : m_thread([this, &watch] {
              std::unique_lock lock(m_mutex);
              // The predicate form handles spurious wakeups, and also a destructor that set
              // m_bDone before the wait began.
              if (!m_cv.wait_for(lock, std::chrono::minutes(2), [this] { return m_bDone; })) {
                  m_bFired = true;
                  watch.Stop();
              }
          }) {}
    // The flag is set under the mutex so the thread cannot miss it, and join finishes the thread
    // before the members it uses are destroyed.
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_bDone = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    bool Fired() const { return m_bFired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bDone = false;
    // Atomic because the watchdog thread writes it while the test thread may read it through
    // Fired().
    std::atomic<bool> m_bFired{false};
    std::thread m_thread;
};

// A failed open is reported through EXPECT_TRUE, but the build still runs and its report is
// returned.
BuildReport BuildProjectFile(const std::string& projectFile) {
    CWorkSpaceObj ws;
    CProjectSession session(ws);
    std::string error;
    EXPECT_TRUE(OpenProjectForTool(ws, session, projectFile, error)) << error;
    return BuildDocumentation(ws, session.m_strProjectDir, BuildOptions(), NoStatus(),
                              NoProgress(), CancelToken());
}

class BuildWatchTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string project, tlx, headers, root;
    // Numbers the reference copies fresh1, fresh2, and so on, so each FreshTree call builds in a
    // folder of its own.
    int fresh = 0;

    void SetUp() override {
        std::vector<std::string> files;
        WriteFile(dir / "in/A.h", Header("CAlpha", "Alpha, first text."));
        WriteFile(dir / "in/B.h", Header("CBeta", "Beta, first text.", "CAlpha"));
        files = {dir / "in/A.h", dir / "in/B.h"};
        // 500 extra headers H000 to H499 (%03d pads with zeros), which make the bulk-touch step
        // and the mid-rebuild stop possible.
        for (int i = 0; i < 500; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "H%03d", i);
            WriteFile(dir / ("in/" + std::string(name) + ".h"),
                      Header(std::string("C") + name, "Version one."));
            files.push_back(dir / ("in/" + std::string(name) + ".h"));
        }
        CWorkSpaceObj ws;
        CProjectSession session(ws);
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "P";
        v.title = "First Title";
        v.files = files;
        ASSERT_TRUE(session.NewProject(v));
        project = session.m_strProjectDir;
        tlx = session.ProjectFilePath();
        headers = project + "Header Files/";
        root = project + "Output_Eng/Htmls/";
        // The watch starts from an already built tree, so each rebuild is checked as an update to
        // it.
        ASSERT_TRUE(BuildInto(tlx).problems.empty());
    }

    static BuildReport BuildInto(const std::string& projectFile) {
        return BuildProjectFile(projectFile);
    }

    // The tree a build of the project as it is now gives in an empty folder.
    std::map<std::string, std::string> FreshTree() {
        // Copies only the project file and the regular files of Header Files into a new P/ folder;
        // subfolders and special files such as a pipe are not copied.
        const std::string copy = dir / ("fresh" + std::to_string(++fresh) + "/P/");
        fs::create_directories(copy + "Header Files");
        fs::copy_file(tlx, copy + "P.tlx");
        for (auto& e : fs::directory_iterator(headers))
            if (e.is_regular_file())
                fs::copy_file(e.path(), copy + "Header Files/" + e.path().filename().string());
        EXPECT_TRUE(BuildInto(copy + "P.tlx").problems.empty());
        return ReadTree(copy + "Output_Eng/Htmls/");
    }

    // Changes the title through UpdateProjectFile using a throwaway workspace, which is a change
    // to P.tlx on disk as the watch sees it.
    void SetTitle(const std::string& title) {
        CWorkSpaceObj ws;
        ASSERT_TRUE(ws.UpdateProjectFile(tlx, [&](CWorkSpaceObj& w) { w.m_strTitle = title; }));
    }
};

// The steps form a chain: each change after the first is made inside the callback once the
// previous rebuild has been checked, so every rebuild is expected to carry exactly one step's
// changes.
TEST_F(BuildWatchTest, EachChangeGivesOneRebuildEqualToAFreshBuild) {
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
        bool errors = false; // the rebuild names a file it could not read
    };
    const std::vector<Step> steps = {
        {"edit a header",
         [&] { WriteFile(headers + "A.h", Header("CAlpha", "Alpha, new text.")); },
         {"Header Files/A.h changed"}},
        {"add a header",
         [&] { WriteFile(headers + "C.h", Header("CGamma", "Gamma.", "CBeta")); },
         {"Header Files/C.h added"}},
        {"remove a header", [&] { fs::remove(headers + "B.h"); }, {"Header Files/B.h removed"}},
        {"rename a header",
         [&] { fs::rename(headers + "C.h", headers + "D.h"); },
         {"Header Files/C.h removed", "Header Files/D.h added"}},
        {"edit the project's title", [&] { SetTitle("Second Title"); }, {"P.tlx changed"}},
        {"touch 500 headers at once",
         [&] {
             // Every header is rewritten with new text, so the rebuild must list all 500 as
             // changed.
             for (int i = 0; i < 500; ++i) {
                 char name[16];
                 std::snprintf(name, sizeof name, "H%03d", i);
                 WriteFile(headers + name + ".h", Header(std::string("C") + name, "Version two."));
             }
         },
         {}},
        {"a header that cannot be read",
         [&] { ASSERT_EQ(::mkfifo((headers + "pipe.h").c_str(), 0644), 0); },
         {"Header Files/pipe.h added"},
         true},
        {"the unreadable header goes",
         [&] { fs::remove(headers + "pipe.h"); },
         {"Header Files/pipe.h removed"}},
    };
    // The 500 expected names for the bulk step, in H000 to H499 order; the comparison is a vector
    // equality, so the rebuild must report them in this order.
    std::vector<std::string> touched;
    for (int i = 0; i < 500; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Header Files/H%03d.h changed", i);
        touched.push_back(name);
    }

    CBuildWatch watch(tlx, WatchOptions());
    std::string error;
    ASSERT_TRUE(watch.Start(error)) << error;
    Watchdog guard(watch);
    size_t step = 0;
    // Made before Run, so the first rebuild Run delivers is the one for this change.
    steps[0].change();
    watch.Run([&](const WatchRebuild& r) {
        const Step& s = steps[step];
        EXPECT_EQ(Named(r), s.expected.empty() ? touched : s.expected) << s.name;
        EXPECT_TRUE(r.built) << s.name;
        EXPECT_FALSE(r.report.cancelled) << s.name;
        EXPECT_EQ(r.report.problems, std::vector<std::string>{}) << s.name;
        // For the pipe step only the single error text is checked; the tree is not compared with a
        // fresh build.
        if (s.errors) {
            ASSERT_EQ(r.errors.size(), 1u) << s.name;
            EXPECT_EQ(r.errors[0], "cannot read Header Files/pipe.h; its classes are left out "
                                   "until it can be read");
        } else {
            EXPECT_EQ(r.errors, std::vector<std::string>{}) << s.name;
            EXPECT_EQ(TreeDifferences(ReadTree(root), FreshTree()), std::vector<std::string>{})
                << s.name;
        }
        // Stopping after the last step makes Run return; otherwise the next change triggers the
        // next rebuild.
        if (++step == steps.size())
            watch.Stop();
        else
            steps[step].change();
    });
    // `step` tells how far the chain got if the watchdog had to end it.
    EXPECT_FALSE(guard.Fired()) << "the watch waited for a rebuild that never came, at step "
                                << step;
    EXPECT_EQ(step, steps.size());
    // The pages of the class whose header went are gone with their folder.
    EXPECT_FALSE(fs::exists(root + "CBeta"));
    // The title edit from the fifth step must reach the index page.
    EXPECT_NE(ReadFile(root + "Index.htm").find("Second Title"), std::string::npos);
}

TEST_F(BuildWatchTest, AChangeDuringARebuildStartsOneMoreAfterIt) {
    // The status sink runs inside the build: the header changes after it was read.
    struct EditDuringBuild : StatusSink {
        std::function<void()> edit;
        std::once_flag once;
        bool armed = false;
        void SetStatusText(const std::string&) override {
            // `armed` stays false until after Start, so status text before then makes no edit, and
            // call_once keeps the status texts of both rebuilds from editing A.h more than once.
            if (armed)
                std::call_once(once, edit);
        }
    } sink;
    sink.edit = [&] { WriteFile(headers + "A.h", Header("CAlpha", "Written during a build.")); };
    WatchOptions options;
    options.pStatus = &sink;
    CBuildWatch watch(tlx, options);
    std::string error;
    ASSERT_TRUE(watch.Start(error)) << error;
    Watchdog guard(watch);
    std::vector<std::vector<std::string>> seen;
    sink.armed = true;
    WriteFile(headers + "B.h", Header("CBeta", "Beta, new text.", "CAlpha"));
    watch.Run([&](const WatchRebuild& r) {
        seen.push_back(Named(r));
        // The second rebuild is the one for the edit made during the first; the tree is compared
        // and the watch stopped only then.
        if (seen.size() == 2) {
            EXPECT_EQ(TreeDifferences(ReadTree(root), FreshTree()), std::vector<std::string>{});
            watch.Stop();
        }
    });
    EXPECT_FALSE(guard.Fired());
    // B.h's rebuild comes first and A.h's edit gets a rebuild of its own, not folded into the one
    // under way.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"Header Files/B.h changed"},
                                                           {"Header Files/A.h changed"}}));
    EXPECT_NE(ReadFile(root + "CAlpha/CAlpha.htm").find("Written during a build."),
              std::string::npos);
}

TEST_F(BuildWatchTest, StopEndsARebuildAtAPageBoundary) {
    WatchOptions options;
    CBuildWatch* self = nullptr;
    struct StopDuringBuild : StatusSink {
        CBuildWatch** watch;
        // Stop is called on the first status text of the rebuild, i.e. while it is under way.
        void SetStatusText(const std::string&) override { (*watch)->Stop(); }
    } sink;
    sink.watch = &self;
    options.pStatus = &sink;
    // With one thread, pages are written in one sequence, so Stop lands between pages of that
    // single worker.
    options.threads = 1;
    CBuildWatch watch(tlx, options);
    // The sink needs the watch's address, which exists only after construction, so it is reached
    // through this pointer set afterwards.
    self = &watch;
    std::string error;
    ASSERT_TRUE(watch.Start(error)) << error;
    Watchdog guard(watch);
    // Every seventh header, i = 0, 7, ..., 497: 72 headers changed at once.
    for (int i = 0; i < 500; i += 7) {
        char name[16];
        std::snprintf(name, sizeof name, "H%03d", i);
        WriteFile(headers + name + ".h", Header(std::string("C") + name, "Stopped midway."));
    }
    int rebuilds = 0;
    watch.Run([&](const WatchRebuild& r) {
        ++rebuilds;
        EXPECT_TRUE(r.report.cancelled);
        // A cancelled rebuild removes no pages.
        EXPECT_EQ(r.removed, std::vector<std::string>{});
    });
    EXPECT_FALSE(guard.Fired());
    // Stop ends Run as well, so no second rebuild follows the cancelled one.
    EXPECT_EQ(rebuilds, 1);
    // Every page is whole: no temporary file is left, and every page ends its document.
    for (const auto& [path, bytes] : ReadTree(root)) {
        EXPECT_EQ(path.find(".tolvane-"), std::string::npos) << path;
        // The size test keeps compare within bounds; only .htm pages must contain "</html>".
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".htm") == 0) {
            EXPECT_NE(bytes.find("</html>"), std::string::npos) << path;
        }
    }
}

TEST(BuildWatch, AProjectFolderThatCannotBeWatchedIsSaid) {
    CBuildWatch watch("/nonexistent-folder/P.tlx", WatchOptions());
    std::string error;
    EXPECT_FALSE(watch.Start(error));
    // The error names the folder with its trailing slash, followed by the system's error text.
    EXPECT_EQ(error, "cannot watch /nonexistent-folder/: No such file or directory");
}

// A small project of two classes, for the cases that change more than headers.
class SmallWatch : public ::testing::Test {
protected:
    TempDir dir;
    std::string project, tlx, headers, root;

    void SetUp() override {
        WriteFile(dir / "in/A.h", Header("CAlpha", "Alpha."));
        WriteFile(dir / "in/B.h", Header("CBeta", "Beta.", "CAlpha"));
        CWorkSpaceObj ws;
        CProjectSession session(ws);
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "P";
        v.files = {dir / "in/A.h", dir / "in/B.h"};
        ASSERT_TRUE(session.NewProject(v));
        project = session.m_strProjectDir;
        tlx = session.ProjectFilePath();
        headers = project + "Header Files/";
        root = project + "Output_Eng/Htmls/";
        ASSERT_TRUE(BuildProjectFile(tlx).problems.empty());
    }
    // Like SetTitle, writes P.tlx through UpdateProjectFile, which changes the output folder a
    // rebuild writes to.
    void SetLanguage(int language) {
        CWorkSpaceObj ws;
        ASSERT_TRUE(
            ws.UpdateProjectFile(tlx, [&](CWorkSpaceObj& w) { w.m_nLanguage = language; }));
    }
};

// The stamp line of an output record for `path` (below the root), vouching for the file that
// is there now as the build's own.
std::string RecordLine(const std::string& file, const std::string& path) {
    // The stat result fills the stamp fields after four zeros; if stat fails, the test fails but a
    // line from the zeroed struct is still returned.
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    const FileStamp s = StampFromStat(st);
    return "0 0 0 0 " + std::to_string(s.inode) + " " + std::to_string(s.size) + " " +
           std::to_string(s.mtimeNs) + " " + std::to_string(s.ctimeNs) + " " + path + "\n";
}

// Each case offers the rebuild a way to reach files outside the output tree; afterwards every
// victim must keep its text.
TEST_F(SmallWatch, NothingOutsideTheTreeIsEverRemoved) {
    // Files of the same names as pages, outside the tree, that each case tries to reach.
    const std::string outside = dir / "outside/";
    const std::vector<std::string> victims = {"victim.txt", "CAlpha/CAlpha.htm",
                                              "CAlpha/Member Functions/Get.htm",
                                              "CAlpha/Member Vars/m_nValue.htm"};
    for (const std::string& v : victims)
        WriteFile(outside + v, "keep me\n");
    struct Case {
        const char* name;
        std::function<void()> before; // before the watch starts
        std::function<void()> change; // once it runs
        std::function<void()> then;   // after the first rebuild, when there is more
    };
    const std::string chs = project + "Output_Chs/";
    const Case cases[] = {
        {"a record shipped with the project names a file outside",
         [&] {
             fs::create_directories(chs + "Htmls");
             // From Output_Chs/Htmls, three "../" steps lead up to the temporary folder, so this
             // names dir/outside/victim.txt.
             std::string lines = RecordLine(outside + "victim.txt", "../../../outside/victim.txt");
             WriteFile(chs + ".Htmls.output-record",
                       "tolvane output record 2 1\n" + lines);
         },
         [&] { SetLanguage(LANGUAGE_CHS); },
         {}},
        {"a record names files through a link inside the tree",
         [&] {
             fs::create_directories(chs + "Htmls");
             // COld inside the Chs tree is a link to the outside CAlpha folder, so the record's
             // paths through it resolve outside.
             fs::create_directory_symlink(outside + "CAlpha", chs + "Htmls/COld");
             WriteFile(chs + ".Htmls.output-record",
                       "tolvane output record 2 2\n" +
                           RecordLine(outside + "CAlpha/CAlpha.htm", "COld/CAlpha.htm") +
                           RecordLine(outside + "CAlpha/Member Functions/Get.htm",
                                      "COld/Member Functions/Get.htm"));
         },
         [&] { SetLanguage(LANGUAGE_CHS); },
         {}},
        {"a class folder replaced by a link, then the class renamed",
         [] {},
         [&] { WriteFile(headers + "B.h", Header("CBeta", "Beta again.", "CAlpha")); },
         [&] {
             fs::remove_all(root + "CAlpha");
             // After the first rebuild, the real class folder becomes a link to the outside
             // folder, and renaming the class gives a rebuild that drops CAlpha's pages through
             // that link.
             fs::create_directory_symlink(outside + "CAlpha", root + "CAlpha");
             WriteFile(headers + "A.h", Header("CAlphaRenamed", "Alpha."));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        CBuildWatch watch(tlx, WatchOptions());
        std::string error;
        ASSERT_TRUE(watch.Start(error)) << error;
        Watchdog guard(watch);
        c.change();
        std::vector<std::string> removed;
        // `more` is true only for a case with a `then` step, which runs once after the first
        // rebuild; the rebuild after it stops the watch.
        bool more = bool(c.then);
        watch.Run([&](const WatchRebuild& r) {
            EXPECT_TRUE(r.built);
            removed.insert(removed.end(), r.removed.begin(), r.removed.end());
            if (more)
                more = false, c.then();
            else
                watch.Stop();
        });
        EXPECT_FALSE(guard.Fired());
        for (const std::string& v : victims)
            EXPECT_EQ(ReadFile(outside + v), "keep me\n") << v;
        // rfind with position 0 tests for a prefix, so no removed path may begin with CAlpha/.
        for (const std::string& path : removed)
            EXPECT_EQ(path.rfind("CAlpha/", 0), std::string::npos) << path;
        // Back to the project as it was.
        SetLanguage(LANGUAGE_ENG);
        WriteFile(headers + "A.h", Header("CAlpha", "Alpha."));
        fs::remove_all(chs);
        if (fs::is_symlink(root + "CAlpha"))
            fs::remove(root + "CAlpha");
    }
}

TEST_F(SmallWatch, WatchesRunningOutFallsBackToCheckingEverySecondAndSaysSoOnce) {
    WatchOptions options;
    options.pollMs = 100;
    std::vector<std::string> notices;
    options.fnNotice = [&](const std::string& text) { notices.push_back(text); };
    // The kernel has no watch left for the headers' folder.
    options.pAddWatch = [](int fd, const char* path, uint32_t mask) {
        if (std::string(path).find("Header Files") != std::string::npos) {
            errno = ENOSPC;
            return -1;
        }
        return ::inotify_add_watch(fd, path, mask);
    };
    CBuildWatch watch(tlx, options);
    std::string error;
    ASSERT_TRUE(watch.Start(error)) << error;
    Watchdog guard(watch);
    WriteFile(headers + "A.h", Header("CAlpha", "Checked, not watched."));
    std::vector<std::vector<std::string>> seen;
    watch.Run([&](const WatchRebuild& r) {
        seen.push_back(Named(r));
        // The first rebuild removes B.h, and the second, seen only by polling, stops the watch.
        if (seen.size() == 1)
            fs::remove(headers + "B.h");
        else
            watch.Stop();
    });
    EXPECT_FALSE(guard.Fired());
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"Header Files/A.h changed"},
                                                           {"Header Files/B.h removed"}}));
    // A single notice despite two changes shows the fallback is announced once.
    EXPECT_EQ(notices, std::vector<std::string>{
                           "the system's file watches are used up (fs.inotify.max_user_watches); "
                           "checking the folders every second instead"});
    EXPECT_NE(ReadFile(root + "CAlpha/CAlpha.htm").find("Checked, not watched."),
              std::string::npos);
}

TEST_F(SmallWatch, AProjectFolderDeletedAndRestoredIsSaidAndWatchedAgain) {
    WatchOptions options;
    options.pollMs = 100;
    std::vector<std::string> notices;
    const std::string saved = dir / "saved";
    // The project path without its trailing slash, for the rename and the copy back.
    const std::string bare = project.substr(0, project.size() - 1);
    options.fnNotice = [&](const std::string& text) {
        notices.push_back(text);
        // On the first notice ("gone"), A.h is edited in the moved copy, which is then copied back
        // as the project folder.
        if (notices.size() == 1) {
            // An edit in the folder that went is no change of this project.
            WriteFile(saved + "/Header Files/A.h", Header("CAlpha", "Restored."));
            fs::copy(saved, bare, fs::copy_options::recursive);
        }
    };
    CBuildWatch watch(tlx, options);
    std::string error;
    ASSERT_TRUE(watch.Start(error)) << error;
    Watchdog guard(watch);
    fs::rename(bare, saved);
    std::vector<WatchRebuild> rebuilds;
    watch.Run([&](const WatchRebuild& r) {
        rebuilds.push_back(r);
        if (rebuilds.size() == 1)
            WriteFile(headers + "B.h", Header("CBeta", "Edited after.", "CAlpha"));
        else
            watch.Stop();
    });
    EXPECT_FALSE(guard.Fired());
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "the project folder " + project +
                               " is gone; it is watched again when it is back",
                           "the project folder " + project + " is back; watching it again"}));
    ASSERT_EQ(rebuilds.size(), 2u);
    // The first rebuild after the folder returns is marked overflow and built, and the restored
    // A.h text reaches CAlpha's page.
    EXPECT_TRUE(rebuilds[0].overflow);
    EXPECT_TRUE(rebuilds[0].built);
    EXPECT_EQ(Named(rebuilds[1]), std::vector<std::string>{"Header Files/B.h changed"});
    EXPECT_NE(ReadFile(root + "CAlpha/CAlpha.htm").find("Restored."), std::string::npos);
    EXPECT_NE(ReadFile(root + "CBeta/CBeta.htm").find("Edited after."), std::string::npos);
}

TEST_F(SmallWatch, AHeaderThatIsALinkIsWatchedAtItsTarget) {
    const std::string target = dir / "elsewhere/L.h";
    WriteFile(target, Header("CLinked", "Version one."));
    fs::create_symlink(target, headers + "L.h");
    CBuildWatch watch(tlx, WatchOptions());
    std::string error;
    ASSERT_TRUE(watch.Start(error)) << error;
    Watchdog guard(watch);
    // Writing through the link and writing the target are both edits of L.h.
    const std::vector<std::function<void()>> edits = {
        [&] { WriteFile(headers + "L.h", Header("CLinked", "Through the link.")); },
        [&] { WriteFile(target, Header("CLinked", "At the target.")); },
        // Saved as a new file renamed over the target: the new file is watched too.
        [&] {
            WriteFile(target + ".new", Header("CLinked", "Renamed over."));
            fs::rename(target + ".new", target);
        },
        [&] { WriteFile(target, Header("CLinked", "After the rename.")); },
    };
    // texts[step] is checked before edits[step] runs, so texts[0] is the first build's text and
    // each later entry belongs to the preceding edit.
    const char* texts[] = {"Version one.", "Through the link.", "At the target.", "Renamed over.",
                           "After the rename."};
    size_t step = 0;
    WriteFile(headers + "A.h", Header("CAlpha", "Start."));
    watch.Run([&](const WatchRebuild& r) {
        EXPECT_NE(ReadFile(root + "CLinked/CLinked.htm").find(texts[step]), std::string::npos)
            << step;
        // The first rebuild comes from the A.h write, so its changes are not checked.
        if (step) {
            EXPECT_EQ(Named(r), std::vector<std::string>{"Header Files/L.h changed"}) << step;
        }
        // After the fourth edit's rebuild, step equals edits.size() and the watch stops.
        if (step == edits.size())
            watch.Stop();
        else
            edits[step++]();
    });
    EXPECT_FALSE(guard.Fired()) << "no rebuild after edit " << step;
}

} // namespace
