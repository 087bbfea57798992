// `tolvane build --scanner clang` end to end: the sample's pages equal the textual scanner's,
// the choice is remembered for the project, and `scan --json --scanner clang` shows the
// records clang reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TestSupport.h"

using tolvane::test::ReadTree;
using tolvane::test::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(ClangScannerCli, SamplePagesEqualTheTextualScannersAndTheChoiceIsRemembered) {
    TempDir dir;
    fs::copy(std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes", dir / "Shapes",
             fs::copy_options::recursive);
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    const std::string tlx = dir / "Shapes/Shapes.tlx";
    const std::string out = dir / "Shapes/Output_Eng/Htmls";

    auto text = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--rewrite-all"}, "", env);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out.rfind("23 classes,", 0), 0u) << text.out;
    const auto textTree = ReadTree(out);

    auto clang = tolvane::test::Run(
        {TOLVANE_CLI, "build", tlx, "--rewrite-all", "--scanner", "clang"}, "", env);
    ASSERT_EQ(clang.exitCode, 0) << clang.err;
    EXPECT_EQ(clang.out.rfind("23 classes,", 0), 0u) << clang.out;
    // The sample is MFC code without MFC's headers: each header gets its one note.
    EXPECT_NE(clang.err.find("note: " + dir / "Shapes/Header Files/Shape.h" +
                             ": clang could not read all of it ("),
              std::string::npos)
        << clang.err;
    const auto clangTree = ReadTree(out);
    ASSERT_EQ(clangTree.size(), textTree.size());
    for (const auto& [path, bytes] : textTree) {
        auto it = clangTree.find(path);
        ASSERT_NE(it, clangTree.end()) << path;
        EXPECT_TRUE(it->second == bytes) << path;
    }

    // Remembered: the next build without the option scans with clang again, and its pages
    // are current (nothing written); the textual scanner's choice is a change of input.
    auto again = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.err.find("clang could not read all of it"), std::string::npos);
    EXPECT_NE(again.out.find(" 0 pages written"), std::string::npos) << again.out;
    auto back = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--scanner", "text"}, "", env);
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.err, "");
    // The project file itself does not hold the choice.
    auto show = tolvane::test::Run({TOLVANE_CLI, "show", tlx}, "", env);
    EXPECT_EQ(show.out.find("clang"), std::string::npos);
}

TEST(ClangScannerCli, BadScannerOptionsAreRefused) {
    TempDir dir;
    tolvane::test::WriteFile(dir / "A.h", "struct SPoint\n{\n\tint x;\n};\n");
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    auto bad = tolvane::test::Run(
        {TOLVANE_CLI, "scan", "--json", "--scanner", "doxygen", dir / "A.h"}, "", env);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("--scanner must be text or clang"), std::string::npos) << bad.err;
    auto standard = tolvane::test::Run(
        {TOLVANE_CLI, "scan", "--json", "--scanner", "clang", "--std", "c++16", dir / "A.h"}, "",
        env);
    EXPECT_EQ(standard.exitCode, 1);
    EXPECT_NE(
        standard.err.find("--std must be one of c++98, c++03, c++11, c++14, c++17, c++20, c++23"),
        std::string::npos)
        << standard.err;
    auto folder = tolvane::test::Run({TOLVANE_CLI, "scan", "--json", "--scanner", "clang",
                                      "--include", dir / "none", dir / "A.h"},
                                     "", env);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("--include " + dir / "none" + ": no such folder"), std::string::npos)
        << folder.err;

    auto ok = tolvane::test::Run({TOLVANE_CLI, "scan", "--json", "--scanner", "clang", dir / "A.h"},
                                 "", env);
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("\"m_strClassName\":\"SPoint\""), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("\"m_nAccess\":1002,\"m_strType\":\"int\",\"m_strName\":\"x\""),
              std::string::npos)
        << ok.out;
}

// The library's own macros: given on the command line or taken from its compile commands,
// checked, remembered in the options file, damaged input refused with its reason; clang's
// notes one line per header with its first error, and a total.
TEST(ClangScannerCli, MacrosAndCompileCommandsAreRememberedAndNotesAreOneLineEach) {
    TempDir dir;
    tolvane::test::WriteFile(dir / "h/Branches.h",
                             "#ifdef __WXGTK__\nstruct SGtk\n{\n};\n#endif\n"
                             "#if LEVEL > 2\nstruct SHigh\n{\n};\n#endif\n");
    tolvane::test::WriteFile(dir / "h/Broken.h", "#include \"missing.h\"\n#include \"gone.h\"\n"
                                                 "class CBroken\n{\n};\n");
    tolvane::test::WriteFile(dir / "P/build/compile_commands.json",
                             "[{\"directory\": \"" + dir / "P/build" +
                                 "\", \"command\": \"c++ -DLEVEL=3 -c a.cpp\"}]");
    tolvane::test::WriteFile(dir / "damaged.json", "[{\"directory\": \"/x\",}]");
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    ASSERT_EQ(tolvane::test::Run({TOLVANE_CLI, "new", dir.Path(), "--name", "P",
                                  dir / "h/Branches.h", dir / "h/Broken.h"},
                                 "", env)
                  .exitCode,
              0);
    const std::string tlx = dir / "P/P.tlx";
    const std::string htmls = dir / "P/Output_Eng/Htmls/";

    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--define", "1X"}, "--define 1X: expected NAME or NAME=VALUE"},
        {{"--define", "A=1\n#include </etc/passwd>"}, "expected NAME or NAME=VALUE"},
        {{"--compile-commands", dir / "damaged.json"},
         "--compile-commands " + dir / "damaged.json" +
             ": not a valid compile_commands.json: expected '\"' at byte 21"},
        {{"--compile-commands", dir / "none.json"},
         "--compile-commands " + dir / "none.json" + ": no such file or folder"},
    };
    for (const auto& [options, message] : refused) {
        std::vector<std::string> args = {TOLVANE_CLI, "build", tlx, "--scanner", "clang"};
        args.insert(args.end(), options.begin(), options.end());
        auto r = tolvane::test::Run(args, "", env);
        EXPECT_EQ(r.exitCode, 1) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "P/P.options")) << message;
        EXPECT_FALSE(fs::exists(htmls + "Index.htm")) << message;
    }

    auto build = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--scanner", "clang", "--define",
                                     "__WXGTK__", "--compile-commands",
                                     dir / "P/build/compile_commands.json"},
                                    "", env);
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_TRUE(fs::exists(htmls + "SGtk/SGtk.htm"));
    EXPECT_TRUE(fs::exists(htmls + "SHigh/SHigh.htm"));
    EXPECT_EQ(build.err,
              "note: " + dir / "P/Header Files/Broken.h" +
                  ": clang could not read all of it (2 errors): 1:10: 'missing.h' file not "
                  "found\n"
                  "note: clang could not read 1 header whole (2 errors)\n");
    const std::string options = tolvane::test::ReadFile(dir / "P/P.options");
    EXPECT_NE(options.find("define = __WXGTK__\ncompile-commands = build/compile_commands.json\n"),
              std::string::npos)
        << options;

    // Remembered: the next build reads the same; --define "" forgets the macros.
    fs::remove_all(htmls);
    auto again = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(fs::exists(htmls + "SGtk/SGtk.htm"));
    EXPECT_TRUE(fs::exists(htmls + "SHigh/SHigh.htm"));
    fs::remove_all(htmls);
    auto forget = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--define", ""}, "", env);
    ASSERT_EQ(forget.exitCode, 0) << forget.err;
    EXPECT_FALSE(fs::exists(htmls + "SGtk/SGtk.htm"));
    EXPECT_TRUE(fs::exists(htmls + "SHigh/SHigh.htm"));

    // A file damaged since is the build's stop, with nothing written.
    tolvane::test::WriteFile(dir / "P/build/compile_commands.json", "[");
    fs::remove_all(htmls);
    auto damaged = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find(dir / "P/build/compile_commands.json: not a valid "
                                     "compile_commands.json"),
              std::string::npos)
        << damaged.err;
    EXPECT_FALSE(fs::exists(htmls + "SHigh/SHigh.htm"));
}

// Without libclang the program still runs: the textual scanner works, and a clang build says
// what is missing and leaves the pages there as they are, even with --rewrite-all.
TEST(ClangScannerCli, MissingLibclangIsNamedAndNothingIsLost) {
    TempDir dir;
    fs::copy(std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes", dir / "Shapes",
             fs::copy_options::recursive);
    const std::string tlx = dir / "Shapes/Shapes.tlx";
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config",
                                          "TOLVANE_LIBCLANG=" + dir / "none/libclang.so"};
    auto text = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const auto before = ReadTree(dir / "Shapes/Output_Eng/Htmls");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{TOLVANE_CLI, "build", tlx, "--rewrite-all", "--scanner",
                                   "clang"},
          std::vector<std::string>{TOLVANE_CLI, "scan", "--json", "--scanner", "clang",
                                   dir / "Shapes/Header Files/Shape.h"}}) {
        auto r = tolvane::test::Run(args, "", env);
        EXPECT_EQ(r.exitCode, 1) << args[1];
        EXPECT_NE(r.err.find("libclang 19 cannot be loaded (Debian package libclang1-19)"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(dir / "none/libclang.so"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << args[1];
    }
    EXPECT_TRUE(ReadTree(dir / "Shapes/Output_Eng/Htmls") == before);
}

// Headers that read a file outside the project (#include, #embed, a FIFO) or crash clang: the
// build and `scan --json` go on, exit 0, name the headers, and no byte of the outside file
// is on any page, in the search index or in the JSON.
TEST(ClangScannerCli, OutsideFilesNeverReachTheOutputAndHostileHeadersAreNamed) {
    TempDir dir;
    const std::string secret = "SECRET_51c0 root:x:0:0";
    tolvane::test::WriteFile(dir / "outside/secret.txt", secret + "\n");
    const std::string s = dir / "outside/secret.txt";
    const std::map<std::string, std::string> headers = {
        {"Embed.h", "template <int...> struct Leak {};\nstruct SEmbed\n{\n\tLeak<0,\n#embed \"" +
                        s + "\"\n\t> m_data;\n\tint m_kept;\n};\n"},
        {"Include.h", "#define X_EXPORT\nclass X_EXPORT\n#include \"" + s + "\"\n{\n};\n"},
        {"Plain.h", "class CPlain\n{\npublic:\n\tint Get() const;\n};\n"},
    };
    std::vector<std::string> args = {TOLVANE_CLI, "new", dir.Path(), "--name", "P"};
    for (const auto& [name, text] : headers) {
        tolvane::test::WriteFile(dir / ("h/" + name), text);
        args.push_back(dir / ("h/" + name));
    }
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    ASSERT_EQ(tolvane::test::Run(args, "", env).exitCode, 0);
    auto build = tolvane::test::Run(
        {TOLVANE_CLI, "build", dir / "P/P.tlx", "--scanner", "clang", "--search"}, "", env);
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_NE(build.err.find("Embed.h: the clang parse did not open " + s), std::string::npos)
        << build.err;
    // The second include of the file is refused by clang's memory of the first.
    EXPECT_NE(build.err.find("Include.h: clang could not read all of it"), std::string::npos)
        << build.err;
    const auto tree = ReadTree(dir / "P/Output_Eng/Htmls");
    EXPECT_TRUE(tree.count("CPlain/CPlain.htm"));
    EXPECT_TRUE(tree.count("SearchDetails.js"));
    for (const auto& [path, bytes] : tree)
        EXPECT_EQ(bytes.find("SECRET_51c0"), std::string::npos) << path;
    EXPECT_EQ(build.out.find("SECRET_51c0"), std::string::npos);
    EXPECT_EQ(build.err.find("SECRET_51c0"), std::string::npos);

    std::vector<std::string> scan = {TOLVANE_CLI, "scan", "--json", "--scanner", "clang"};
    for (const auto& [name, text] : headers)
        scan.push_back(dir / ("h/" + name));
    auto json = tolvane::test::Run(scan, "", env);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"m_strName\":\"m_kept\""), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("SECRET_51c0"), std::string::npos);
    EXPECT_EQ(json.out.find("83, 69, 67"), std::string::npos); // "SEC" as #embed writes it
    EXPECT_EQ(json.err.find("SECRET_51c0"), std::string::npos);
}

} // namespace
