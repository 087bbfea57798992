// The clang parse contained: headers built to crash clang, exhaust its memory or time, block
// it, or read files outside the project. Each scan still documents the other classes, names
// the header in a note, and no byte of an outside file reaches a record or a note.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CpuLimit.h"
#include "DescribeRecords.h"
#include "TestSupport.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/WorkerProcess.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

const std::string kOk = "class COk\n{\npublic:\n\tint m_n;\n};\n";
const std::string kSecret = "SECRET_7f3a root:x:0:0";

// A macro of 2^n terms: "1+1+...+1".
std::string Terms(int n) {
    std::string s = "#define A0 1+\n";
    for (int i = 1; i <= n; ++i)
        s += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
             std::to_string(i - 1) + "\n";
    return s + "int v = A" + std::to_string(n) + " 1;\n";
}

struct Hostile {
    const char* name;
    std::string header;     // Hostile.h; "@" stands for the test's folder
    const char* note;       // expected in a note that names Hostile.h
    const char* documented; // a class of Hostile.h still documented ("" for none)
};

std::vector<Hostile> HostileHeaders() {
    return {
        {"FifoIsNotOpened", "class CBefore\n{\n};\n#include \"@/fifo\"\n",
         "the clang parse did not open @/fifo: a FIFO", "CBefore"},
        {"DeviceIsNotOpened", "#include \"/dev/zero\"\nclass CAfter\n{\n};\n",
         "the clang parse did not open /dev/zero: a character device", "CAfter"},
        {"ProcIsNotOpened", "#include \"/proc/self/environ\"\nclass CAfter\n{\n};\n",
         "the clang parse did not open /proc/self/environ: a file of the kernel's /proc or /sys",
         "CAfter"},
        {"OutsideFileIsNotOpened", "#include \"@/outside/secret.txt\"\nclass CAfter\n{\n};\n",
         "the clang parse did not open @/outside/secret.txt: outside the project's headers "
         "and the include folders",
         "CAfter"},
        // Two instantiations per level, each of a new type: memory grows as 2^depth.
        {"TemplateExplosionStopsAtTheMemoryLimit",
         "template <int D, class T> struct N\n{\n\tN<D - 1, T*> a;\n\tN<D - 1, T[1]> b;\n};\n"
         "template <class T> struct N<0, T> {};\nstruct SBig { N<30, int> n; };\n"
         "class CAfter\n{\n};\n",
         "the clang parse stopped: more than 512 MB of memory; the header is read as the "
         "textual scanner reads it",
         "CAfter"},
        {"HugeMacroStopsAtALimit", Terms(25) + "class CAfter\n{\n};\n",
         "the clang parse stopped: ", "CAfter"},
        // Includes itself twice per level, without a guard: 2^200 inclusions.
        {"SelfInclusionStopsAtALimit",
         "class CAfter\n{\n};\n#include \"Hostile.h\"\n#include \"Hostile.h\"\n",
         "the clang parse stopped: ", "CAfter"},
    };
}

class HostileHeaderCases : public ::testing::TestWithParam<Hostile> {};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
        s.replace(p, from.size(), to);
    return s;
}

TEST_P(HostileHeaderCases, TheOtherClassesAreDocumentedAndTheHeaderIsNamed) {
    const Hostile& c = GetParam();
    // The memory limit is what stops these; without it (a sanitizer build) they grow until the
    // CPU limit or clang's own errors end them, with other notes.
    const std::string name = c.name;
    if (!clangscan::kWorkerMemoryLimited &&
        (name == "TemplateExplosionStopsAtTheMemoryLimit" || name == "HugeMacroStopsAtALimit" ||
         name == "SelfInclusionStopsAtALimit"))
        GTEST_SKIP() << "the worker's memory is not limited in a sanitizer build";
    TempDir dir;
    ::mkfifo((dir / "fifo").c_str(), 0600);
    WriteFile(dir / "outside/secret.txt", kSecret + "\n");
    const std::string project = dir / "project";
    WriteFile(project + "/Ok.h", kOk);
    WriteFile(project + "/Hostile.h", Replace(c.header, "@", dir.Path()));
    WriteFile(project + "/Zz.h", "struct SLast\n{\n\tint m_z;\n};\n");
    std::string records;
    std::vector<std::string> problems;
    const std::string bound = test::WithinCpuSeconds(60, [&] {
        CWorkSpaceObj ws;
        CClangScanOptions options;
        options.memoryLimitMB = 512;
        options.cpuLimitSeconds = 20;
        ClangScanHeaderFolder(ws, project, options, NoProgress(), nullptr, &problems);
        records = test::DescribeRecords(ws, true);
        for (const auto& p : problems)
            records += "note: " + p + "\n";
        WriteFile(dir / "records.txt", records);
        return true;
    });
    ASSERT_EQ(bound, "");
    records = test::ReadFile(dir / "records.txt");
    EXPECT_NE(records.find("class COk "), std::string::npos) << records;
    EXPECT_NE(records.find("class SLast "), std::string::npos) << records;
    if (*c.documented) {
        EXPECT_NE(records.find(std::string("class ") + c.documented + " "), std::string::npos)
            << records;
    }
    const std::string note = "note: " + project + "/Hostile.h: " + Replace(c.note, "@", dir.Path());
    EXPECT_NE(records.find(note), std::string::npos) << records;
    EXPECT_EQ(records.find("SECRET_7f3a"), std::string::npos) << records;
}

INSTANTIATE_TEST_SUITE_P(Headers, HostileHeaderCases, ::testing::ValuesIn(HostileHeaders()),
                         [](const auto& info) { return std::string(info.param.name); });

// What a header brings in from another file never becomes a record's text: a member whose
// type an #embed writes, a class whose name an #include writes.
TEST(ClangContainment, TextOfAnotherFileIsLeftOutWithANote) {
    TempDir dir;
    WriteFile(dir / "Words.inc", "CStolen\n");
    WriteFile(dir / "Leak.h", "template <int...> struct Leak {};\n"
                              "struct SEmbed\n{\n\tLeak<0,\n#embed \"Words.inc\"\n\t> m_data;\n"
                              "\tint m_kept;\n};\n"
                              "#define X_EXPORT\nstruct X_EXPORT\n#include \"Words.inc\"\n{\n};\n");
    CWorkSpaceObj ws;
    std::vector<std::string> problems;
    ClangScanHeaderFiles(ws, {dir / "Leak.h"}, CClangScanOptions(), NoProgress(), nullptr,
                         &problems);
    const std::string records = test::DescribeRecords(ws, true);
    EXPECT_NE(records.find("|m_kept|"), std::string::npos) << records;
    EXPECT_EQ(records.find("m_data"), std::string::npos) << records;
    EXPECT_EQ(records.find("67, 83"), std::string::npos) << records; // "CS" as #embed writes it
    EXPECT_EQ(records.find("CStolen"), std::string::npos) << records;
    std::string notes;
    for (const auto& p : problems)
        notes += p + "\n";
    EXPECT_NE(notes.find(dir / "Leak.h: line 4: a member of SEmbed is left out: its "
                               "declaration includes another file"),
              std::string::npos)
        << notes;
    EXPECT_NE(notes.find(dir / "Leak.h: line 10: the class is left out: its name is not "
                               "written in this header"),
              std::string::npos)
        << notes;
}

// A header's file name reaches the parse whatever it holds.
TEST(ClangContainment, FileNamesWithQuotesAndLineBreaksAreParsed) {
    TempDir dir;
    std::vector<std::string> paths = {dir / "we\"ird.h", dir / "two\nlines.h", dir / "b\\s.h"};
    WriteFile(dir / "Base.h", "#pragma once\nclass CBase\n{\n};\n");
    for (size_t i = 0; i < paths.size(); ++i)
        WriteFile(paths[i], "#include \"Base.h\"\nstruct S" + std::to_string(i) +
                                " : CBase\n{\n\tint m_n;\n};\n");
    CWorkSpaceObj ws;
    std::vector<std::string> problems;
    ClangScanHeaderFiles(ws, paths, CClangScanOptions(), NoProgress(), nullptr, &problems);
    EXPECT_EQ(test::DescribeRecords(ws, true),
              "class S0 : CBase [CBase] <struct S0 : CBase> {}\n  Vu int|m_n|m_n|s0||int m_n;\n"
              "class S1 : CBase [CBase] <struct S1 : CBase> {}\n  Vu int|m_n|m_n|s0||int m_n;\n"
              "class S2 : CBase [CBase] <struct S2 : CBase> {}\n  Vu int|m_n|m_n|s0||int m_n;\n");
    EXPECT_TRUE(problems.empty()) << problems[0];
}

// A link back up (as build/Release -> ..) or out of an include folder is not walked.
TEST(ClangContainment, IncludeFolderLinksUpOrOutAreNotFollowed) {
    TempDir dir;
    const std::string original = "#ifndef ITEM_H\n#define ITEM_H\nclass CItem\n{\n};\n#endif\n";
    WriteFile(dir / "lib/sub/Item.h", original);
    std::filesystem::create_directory_symlink("..", dir / "lib/sub/up");
    std::filesystem::create_directory_symlink("/", dir / "lib/root");
    WriteFile(dir / "project/Use.h", "#include <sub/Item.h>\nclass CUse : public CItem\n{\n};\n");
    WriteFile(dir / "project/Item.h", original);
    std::string records;
    const std::string bound = test::WithinCpuSeconds(30, [&] {
        CWorkSpaceObj ws;
        CClangScanOptions options;
        options.includeFolders = {dir / "lib"};
        ClangScanHeaderFiles(ws, {dir / "project/Use.h", dir / "project/Item.h"}, options);
        return test::DescribeRecords(ws, true) ==
               "class CUse : CItem [CItem] <class CUse : public CItem> {}\n"
               "class CItem :  [] <class CItem> {}\n";
    });
    EXPECT_EQ(bound, "");
}

// Children of this process that are still running (or not yet waited for).
int ChildProcesses() {
    int count = 0;
    DIR* proc = ::opendir("/proc");
    const std::string me = " " + std::to_string(::getpid()) + " ";
    while (dirent* e = proc ? ::readdir(proc) : nullptr) {
        const std::string stat = test::ReadFile(std::string("/proc/") + e->d_name + "/stat");
        // "pid (name) state ppid ...": the parent follows the state.
        const size_t close = stat.rfind(')');
        if (close != std::string::npos && stat.compare(close + 3, me.size(), me) == 0)
            ++count;
    }
    if (proc)
        ::closedir(proc);
    return count;
}

// Cancelling ends a running parse: the worker is killed, not waited for to finish.
TEST(ClangContainment, CancelEndsARunningParse) {
    TempDir dir;
    WriteFile(dir / "Slow.h", "class CAfter\n{\n};\n#include \"Slow.h\"\n#include \"Slow.h\"\n");
    CancelToken cancel;
    struct Opened : Progress {
        CancelToken* cancel;
        void Begin(const std::string&, int) override {}
        void SetPos(int pos) override {
            if (pos > 0)
                cancel->Cancel(); // the parse has opened the header: it is running
        }
        void End() override {}
    } progress;
    progress.cancel = &cancel;
    CWorkSpaceObj ws;
    CClangScanOptions options;
    options.cpuLimitSeconds = 600; // only the cancel can end it
    options.memoryLimitMB = 1024;
    const std::string bound = test::WithinCpuSeconds(30, [&] {
        ClangScanHeaderFiles(ws, {dir / "Slow.h"}, options, progress, &cancel);
        return ChildProcesses() == 0;
    });
    EXPECT_EQ(bound, "");
}

} // namespace
