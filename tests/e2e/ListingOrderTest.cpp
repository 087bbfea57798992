// The same headers give the same documentation tree, byte for byte, whatever order the file
// system lists them in. On tmpfs a folder lists its newest entry first, so two projects made
// from one header set copied in opposite orders are listed in opposite orders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "TestSupport.h"

using tolvane::test::ReadFile;
using tolvane::test::RunResult;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// A folder on tmpfs when there is one (/dev/shm), else under $TMPDIR; removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        for (const char* base :
             {static_cast<const char*>("/dev/shm"), static_cast<const char*>(std::getenv("TMPDIR")),
              static_cast<const char*>("/tmp")}) {
            if (!base || ::access(base, W_OK) != 0)
                continue;
            std::string tmpl = std::string(base) + "/tolvane-order-XXXXXX";
            if (::mkdtemp(tmpl.data())) {
                m_path = tmpl;
                return;
            }
        }
        throw std::runtime_error("no scratch folder");
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The names of a folder in the order the file system gives them.
std::vector<std::string> RawOrder(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

// Every file below `root` by its path below it, with its bytes; the build's records (which
// hold inode numbers and times) and lock are no part of the documentation.
std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = e.path().string().substr(root.size());
        const std::string name = e.path().filename().string();
        if (name.find(".output-record") != std::string::npos ||
            name.find(".chart-record") != std::string::npos ||
            name.find(".build-lock") != std::string::npos)
            continue;
        files[rel] = e.is_directory() ? std::string("<folder>") : ReadFile(e.path().string());
    }
    return files;
}

} // namespace

TEST(ListingOrder, OneHeaderSetCopiedInTwoOrdersGivesTheSameTree) {
    TempDir headers;
    ScratchFolder scratch;
    std::vector<std::string> files;
    auto header = [&](const std::string& name, const std::string& text) {
        WriteFile(headers / name, text);
        files.push_back(headers / name);
    };
    // Two headers declare CShape (the later one in the class list writes its pages), and
    // "cshape" differs from it only in case; the rest builds a small hierarchy.
    header("shape.h", "class CShape\n{\npublic:\n\tint Area();\n};\n");
    header("Shape2.h", "class CShape\n{\npublic:\n\tint Perimeter();\n};\n");
    header("lower.h", "class cshape\n{\npublic:\n\tint m_nSides;\n};\n");
    header("circle.h", "class CCircle : public CShape\n{\npublic:\n\tint Radius();\n};\n");
    header("_base.h", "class CBase\n{\n};\n");
    for (int i = 0; i < 12; ++i)
        header("derived" + std::to_string(i) + ".h",
               "class CDerived" + std::to_string(i) + " : public " + (i % 3 ? "CBase" : "CCircle") +
                   "\n{\npublic:\n\tvoid Run" + std::to_string(i) + "();\n};\n");

    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + headers / "config"};
    auto tolvane = [&](std::vector<std::string> args) {
        args.insert(args.begin(), TOLVANE_CLI);
        return tolvane::test::Run(args, "", env);
    };
    std::vector<std::string> reversed(files.rbegin(), files.rend());
    for (const auto& [where, list] : {std::pair{"one", &files}, std::pair{"two", &reversed}}) {
        fs::create_directory(scratch / where);
        std::vector<std::string> args{"new", scratch / where, "--name", "P"};
        args.insert(args.end(), list->begin(), list->end());
        ASSERT_EQ(tolvane(args).exitCode, 0);
        const std::string tlx = scratch / (std::string(where) + "/P/P.tlx");
        RunResult r = tolvane({"build", tlx, "--threads", "4"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        r = tolvane({"htmlhelp", tlx});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Where the file system keeps creation order (tmpfs), the copies are listed differently.
    if (RawOrder(scratch / "one/P/Header Files") == RawOrder(scratch / "two/P/Header Files"))
        std::fprintf(stderr, "note: this file system lists both copies alike\n");

    const auto one = Tree(scratch / "one/P/Output_Eng");
    const auto two = Tree(scratch / "two/P/Output_Eng");
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [path, bytes] : one) {
        auto it = two.find(path);
        ASSERT_NE(it, two.end()) << path;
        EXPECT_TRUE(it->second == bytes) << path << " differs";
    }
    // "cshape" has its own folder beside "CShape/" on a case-sensitive file system.
    EXPECT_TRUE(one.count("/Htmls/CShape/CShape.htm"));
    EXPECT_TRUE(one.count("/Htmls/cshape/cshape.htm"));
    EXPECT_TRUE(one.count("/P.hhc"));
}
