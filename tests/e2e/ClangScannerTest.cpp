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
    // The settings folder is a subfolder of the temporary folder, where the remembered scanner
    // choice is kept.
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    const std::string tlx = dir / "Shapes/Shapes.tlx";
    const std::string out = dir / "Shapes/Output_Eng/Htmls";

    // --rewrite-all writes every page, so both trees below are complete outputs of their own
    // scanner and not leftovers of an earlier build.
    auto text = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--rewrite-all"}, "", env);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The textual scanner prints nothing to stderr on the sample, unlike clang below.
    EXPECT_EQ(text.err, "");
    // rfind with position 0 tests whether the output starts with the class count.
    EXPECT_EQ(text.out.rfind("23 classes,", 0), 0u) << text.out;
    // ReadTree gives each file's bytes keyed by its path relative to the root, e.g. "Index.htm".
    const auto textTree = ReadTree(out);

    // Writes into the same output folder, replacing the textual scanner's pages.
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
    // The class pages are the same; the index has its sections and the chart its links, and
    // the pages of what the headers declare outside classes are added.
    for (const auto& [path, bytes] : textTree) {
        auto it = clangTree.find(path);
        ASSERT_NE(it, clangTree.end()) << path;
        if (path != "Index.htm" && path != "Hierarchy_Chart.htm")
            EXPECT_TRUE(it->second == bytes) << path;
    }
    // Clang may add only Macros.htm and pages under "global namespace/". Any other extra page
    // fails.
    for (const auto& [path, bytes] : clangTree)
        EXPECT_TRUE(textTree.count(path) || path == "Macros.htm" ||
                    path.rfind("global namespace/", 0) == 0)
            << path;
    // Every class page is linked from a box of the chart.
    const std::string& chart = clangTree.at("Hierarchy_Chart.htm");
    // A class page is taken to be a path with exactly one slash whose file name is its folder name
    // plus ".htm", e.g. "X/X.htm". Member pages such as "X/f.htm" are skipped.
    for (const auto& [path, bytes] : textTree) {
        const size_t slash = path.find('/');
        if (slash != std::string::npos && path.find('/', slash + 1) == std::string::npos &&
            path.substr(slash + 1) == path.substr(0, slash) + ".htm")
            EXPECT_NE(chart.find("\" href=\"" + path + "\" alt=\""), std::string::npos) << path;
    }
    // Clang's index has a Classes section heading, which is one of the sections the textual index
    // lacks.
    EXPECT_NE(clangTree.at("Index.htm").find("Classes</font></b></p>\n"), std::string::npos);

    // Remembered: the next build without the option scans with clang again, and its pages
    // are current (nothing written); the textual scanner's choice is a change of input.
    auto again = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.err.find("clang could not read all of it"), std::string::npos);
    // The leading space keeps "10 pages written" from matching.
    EXPECT_NE(again.out.find(" 0 pages written"), std::string::npos) << again.out;
    // Switching back to the textual scanner is accepted, and an empty stderr shows clang was not
    // used.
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
    // An unknown scanner name is refused with exit code 1 before anything is scanned.
    auto bad = tolvane::test::Run(
        {TOLVANE_CLI, "scan", "--json", "--scanner", "doxygen", dir / "A.h"}, "", env);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("--scanner must be text or clang"), std::string::npos) << bad.err;
    // "c++16" is not in the list of accepted standards, so the option is refused even though clang
    // is chosen.
    auto standard = tolvane::test::Run(
        {TOLVANE_CLI, "scan", "--json", "--scanner", "clang", "--std", "c++16", dir / "A.h"}, "",
        env);
    EXPECT_EQ(standard.exitCode, 1);
    EXPECT_NE(
        standard.err.find("--std must be one of c++98, c++03, c++11, c++14, c++17, c++20, c++23"),
        std::string::npos)
        << standard.err;
    // An --include folder that does not exist is refused up front.
    auto folder = tolvane::test::Run({TOLVANE_CLI, "scan", "--json", "--scanner", "clang",
                                      "--include", dir / "none", dir / "A.h"},
                                     "", env);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("--include " + dir / "none" + ": no such folder"), std::string::npos)
        << folder.err;

    // With no bad options the same header scans, and its struct and member appear in the JSON.
    auto ok = tolvane::test::Run({TOLVANE_CLI, "scan", "--json", "--scanner", "clang", dir / "A.h"},
                                 "", env);
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("\"m_strClassName\":\"SPoint\""), std::string::npos) << ok.out;
    // The struct's member is written with access 1002, its type and its name in this field order.
    EXPECT_NE(ok.out.find("\"m_nAccess\":1002,\"m_strType\":\"int\",\"m_strName\":\"x\""),
              std::string::npos)
        << ok.out;
}

// With clang, `scan --json` also shows each class's namespace and types, and what the
// headers declare outside classes, each kind in a list of its own.
TEST(ClangScannerCli, ScanJsonShowsTheKindsOutsideClasses) {
    TempDir dir;
    // One header with a namespace holding a scoped enum and a function, a function-like macro, and
    // a struct with a member alias, so each list below has at most one entry.
    tolvane::test::WriteFile(dir / "A.h", "namespace lib {\n"
                                          "enum class color { red = 1 };\n"
                                          "int twice(int x);\n"
                                          "}\n"
                                          "#define LIB_MAX(a, b) ((a) > (b) ? (a) : (b))\n"
                                          "struct point {\n"
                                          "\tusing coord = int;\n"
                                          "\tcoord x;\n"
                                          "};\n");
    auto r = tolvane::test::Run({TOLVANE_CLI, "scan", "--json", "--scanner", "clang", dir / "A.h"},
                                "", {"XDG_CONFIG_HOME=" + dir / "config"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The alias declared in the struct goes into that class's m_lstTypes. The namespace's function
    // and enum, and the macro, each get a list of their own, and the type alias and variable lists
    // stay empty. m_strSourceFile is the header name with .cpp, and m_strUnderlyingType is empty
    // because the enum names none.
    EXPECT_EQ(
        r.out,
        "{\"classes\":[\n"
        "{\"m_strClassName\":\"point\",\"m_strBaseClass\":\"\",\"m_lstBaseClasses\":[],"
        "\"m_strHeaderFile\":\"A.h\",\"m_strSourceFile\":\"A.cpp\",\"m_strDeclaration\":\"struct "
        "point\",\"m_strComment\":\"\",\"m_lstFunctions\":[],\"m_lstVariables\":[{\"m_nAccess\":1002,"
        "\"m_strType\":\"coord\",\"m_strName\":\"x\",\"m_strPageName\":\"x\",\"m_strHeaderFile\":"
        "\"A.h\",\"m_strClassName\":\"point\",\"m_strDeclaration\":\"coord x;\",\"m_strComment\":"
        "\"\",\"m_bStatic\":0}],\"m_strNamespace\":\"\",\"m_lstTypes\":[{\"m_nKind\":\"alias\","
        "\"m_nAccess\":1002,\"m_strName\":\"coord\",\"m_strClassName\":\"point\","
        "\"m_strDeclaration\":\"using coord = int;\",\"m_strType\":\"int\",\"m_strHeaderFile\":"
        "\"A.h\",\"m_strComment\":\"\",\"m_lstEnumerators\":[]}]}\n"
        "],\n"
        "\"namespaces\":[\n"
        "{\"m_strName\":\"lib\",\"m_strQualifiedName\":\"lib\",\"m_strNamespace\":\"\","
        "\"m_strDeclaration\":\"namespace lib\",\"m_strHeaderFile\":\"A.h\",\"m_strComment\":\"\","
        "\"m_lstHeaderFiles\":[\"A.h\"]}\n"
        "],\n"
        "\"functions\":[\n"
        "{\"m_strName\":\"twice\",\"m_strQualifiedName\":\"lib::twice\",\"m_strNamespace\":"
        "\"lib\",\"m_strDeclaration\":\"int twice(int x);\",\"m_strHeaderFile\":\"A.h\","
        "\"m_strComment\":\"\",\"m_strReturnType\":\"int\",\"m_lstParameters\":[\"int x\"],"
        "\"m_strPageName\":\"twice\"}\n"
        "],\n"
        "\"enums\":[\n"
        "{\"m_strName\":\"color\",\"m_strQualifiedName\":\"lib::color\",\"m_strNamespace\":"
        "\"lib\",\"m_strDeclaration\":\"enum class color\",\"m_strHeaderFile\":\"A.h\","
        "\"m_strComment\":\"\",\"m_bScoped\":1,\"m_strUnderlyingType\":\"\",\"m_lstEnumerators\":"
        "[{\"m_strName\":\"red\",\"m_strValue\":\"1\",\"m_strComment\":\"\"}]}\n"
        "],\n"
        "\"typeAliases\":[\n"
        "],\n"
        "\"variables\":[\n"
        "],\n"
        "\"macros\":[\n"
        "{\"m_strName\":\"LIB_MAX\",\"m_strQualifiedName\":\"LIB_MAX\",\"m_strNamespace\":\"\","
        "\"m_strDeclaration\":\"#define LIB_MAX(a, b) ((a) > (b) ? (a) : (b))\",\"m_strHeaderFile\":"
        "\"A.h\",\"m_strComment\":\"\",\"m_bFunctionLike\":1,\"m_lstParameters\":[\"a\",\"b\"],"
        "\"m_strDefinition\":\"((a) > (b) ? (a) : (b))\"}\n"
        "]}\n");
}

// The library's own macros: given on the command line or taken from its compile commands,
// checked, remembered in the options file, damaged input refused with its reason; clang's
// notes one line per header with its first error, and a total.
TEST(ClangScannerCli, MacrosAndCompileCommandsAreRememberedAndNotesAreOneLineEach) {
    TempDir dir;
    // SGtk exists only when __WXGTK__ is defined, and SHigh only when LEVEL is above 2. Without
    // the macros below, neither class would get a page.
    tolvane::test::WriteFile(dir / "h/Branches.h",
                             "#ifdef __WXGTK__\nstruct SGtk\n{\n};\n#endif\n"
                             "#if LEVEL > 2\nstruct SHigh\n{\n};\n#endif\n");
    // Two includes that cannot be found give Broken.h two errors, of which only the first is shown
    // in its note.
    tolvane::test::WriteFile(dir / "h/Broken.h", "#include \"missing.h\"\n#include \"gone.h\"\n"
                                                 "class CBroken\n{\n};\n");
    // LEVEL=3 comes only from this compile command, which makes SHigh visible.
    tolvane::test::WriteFile(dir / "P/build/compile_commands.json",
                             "[{\"directory\": \"" + dir / "P/build" +
                                 "\", \"command\": \"c++ -DLEVEL=3 -c a.cpp\"}]");
    // The trailing comma leaves '}' where a quoted key is expected. Counting from 1, that '}' is
    // byte 21, the byte named in the refusal below.
    tolvane::test::WriteFile(dir / "damaged.json", "[{\"directory\": \"/x\",}]");
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    ASSERT_EQ(tolvane::test::Run({TOLVANE_CLI, "new", dir.Path(), "--name", "P",
                                  dir / "h/Branches.h", dir / "h/Broken.h"},
                                 "", env)
                  .exitCode,
              0);
    const std::string tlx = dir / "P/P.tlx";
    const std::string htmls = dir / "P/Output_Eng/Htmls/";

    // Each case pairs extra build options with the message it must produce. "1X" starts with a
    // digit, and a value holding a line break is refused with the same message as a bad name.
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
        // A refused option leaves neither an options file nor any page, so the refusal happens
        // before anything is remembered or built.
        EXPECT_FALSE(fs::exists(dir / "P/P.options")) << message;
        EXPECT_FALSE(fs::exists(htmls + "Index.htm")) << message;
    }

    // SGtk depends on the --define here, and SHigh depends on LEVEL from the compile commands.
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
    // The compile commands path is stored relative to the project folder.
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
    // Clearing the defines drops __WXGTK__, so SGtk disappears. SHigh stays, because LEVEL still
    // comes from the remembered compile commands.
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
    // TOLVANE_LIBCLANG names a file that does not exist, so loading libclang fails in this test.
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config",
                                          "TOLVANE_LIBCLANG=" + dir / "none/libclang.so"};
    // The textual scanner does not need libclang, so the build succeeds and gives the tree to
    // compare against.
    auto text = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const auto before = ReadTree(dir / "Shapes/Output_Eng/Htmls");

    // Both a clang build and a clang scan must fail with the same message, which names the path
    // that was tried.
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
        // Nothing is printed on stdout, so no partial JSON or summary escapes a failed load.
        EXPECT_EQ(r.out, "") << args[1];
    }
    // Even with --rewrite-all, the pages written by the textual build are left byte for byte as
    // they were.
    EXPECT_TRUE(ReadTree(dir / "Shapes/Output_Eng/Htmls") == before);
}

// Headers that read a file outside the project (#include, #embed, a FIFO) or crash clang: the
// build and `scan --json` go on, exit 0, name the headers, and no byte of the outside file
// is on any page, in the search index or in the JSON.
TEST(ClangScannerCli, OutsideFilesNeverReachTheOutputAndHostileHeadersAreNamed) {
    TempDir dir;
    // A marker string written to a file outside the project. Each check below looks for its first
    // part.
    const std::string secret = "SECRET_51c0 root:x:0:0";
    tolvane::test::WriteFile(dir / "outside/secret.txt", secret + "\n");
    const std::string s = dir / "outside/secret.txt";
    // Embed.h pulls the outside file in through #embed inside a template argument list, and
    // Include.h includes it between the class name and its body. Plain.h has neither and must
    // still get its page.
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
    // --search also writes the search index, so SearchDetails.js is checked for the marker too.
    auto build = tolvane::test::Run(
        {TOLVANE_CLI, "build", dir / "P/P.tlx", "--scanner", "clang", "--search"}, "", env);
    ASSERT_EQ(build.exitCode, 0) << build.err;
    // Embed.h's note names the outside file that the parse did not open.
    EXPECT_NE(build.err.find("Embed.h: the clang parse did not open " + s), std::string::npos)
        << build.err;
    // The second include of the file is refused by clang's memory of the first.
    EXPECT_NE(build.err.find("Include.h: clang could not read all of it"), std::string::npos)
        << build.err;
    const auto tree = ReadTree(dir / "P/Output_Eng/Htmls");
    EXPECT_TRUE(tree.count("CPlain/CPlain.htm"));
    EXPECT_TRUE(tree.count("SearchDetails.js"));
    // Every file of the tree, pages and search data alike, is searched for the marker.
    for (const auto& [path, bytes] : tree)
        EXPECT_EQ(bytes.find("SECRET_51c0"), std::string::npos) << path;
    EXPECT_EQ(build.out.find("SECRET_51c0"), std::string::npos);
    EXPECT_EQ(build.err.find("SECRET_51c0"), std::string::npos);

    std::vector<std::string> scan = {TOLVANE_CLI, "scan", "--json", "--scanner", "clang"};
    for (const auto& [name, text] : headers)
        scan.push_back(dir / ("h/" + name));
    auto json = tolvane::test::Run(scan, "", env);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The member after the #embed is still listed, so SEmbed was read past the refused file.
    EXPECT_NE(json.out.find("\"m_strName\":\"m_kept\""), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("SECRET_51c0"), std::string::npos);
    EXPECT_EQ(json.out.find("83, 69, 67"), std::string::npos); // "SEC" as #embed writes it
    EXPECT_EQ(json.err.find("SECRET_51c0"), std::string::npos);
}

} // namespace

namespace {

// One small library through `build --scanner clang`: the index has its sections in order,
// each sorted by name with letter case aside, and every link of the index and of the new
// pages leads to a file of the tree.
TEST(ClangScannerCli, ApiOfALibraryGetsPagesIndexSectionsAndLinks) {
    TempDir dir;
    // The settings folder lives inside the temporary folder, as in the tests above.
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir / "config"};
    auto made = tolvane::test::Run({TOLVANE_CLI, "new", dir.Path(), "--name", "Geo"}, "", env);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The header is written into the project's Header Files folder after the project is made, and
    // the build below reads it from there.
    tolvane::test::WriteFile(dir / "Geo/Header Files/geo.h",
                             "#define GEO_VERSION 3\n"
                             "#define GEO_SQUARE(x) ((x) * (x))\n"
                             "namespace geo {\n"
                             "enum class Unit { metre = 1, foot };\n"
                             "template <typename T> using Pair = T[2];\n"
                             "struct Point { double x; double y; };\n"
                             "struct Shape : Point { virtual ~Shape(); };\n"
                             "double distance(Point a, Point b);\n"
                             "double distance(Point a);\n"
                             "int Area(Shape s);\n"
                             "}\n");
    const std::string tlx = dir / "Geo/Geo.tlx";
    auto build = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--scanner", "clang"}, "", env);
    ASSERT_EQ(build.exitCode, 0) << build.err;
    const auto tree = ReadTree(dir / "Geo/Output_Eng/Htmls");
    // The two overloads of distance get two pages, the second with "(0)" added to its name.
    for (const char* path : {"namespace geo/geo.htm", "namespace geo/Functions/distance.htm",
                             "namespace geo/Functions/distance(0).htm",
                             "namespace geo/Functions/Area.htm", "namespace geo/Enums/Unit.htm",
                             "Macros.htm", "Point/Point.htm", "Shape/Shape.htm"})
        EXPECT_TRUE(tree.count(path)) << path;

    const std::string& index = tree.at("Index.htm");
    // Each find starts just after the previous match, so the steps must appear in this order. The
    // two geo::distance steps require two index entries. Area comes before distance because 'a' <
    // 'd' with case set aside, and GEO_SQUARE comes before GEO_VERSION.
    size_t at = 0;
    for (const std::string& step :
         {std::string("Namespaces</font>"), std::string("\">geo</a>"), std::string("Classes</font>"),
          std::string("namespace <a href=\"namespace geo/geo.htm\">geo</a>"),
          std::string(">Point</a>"), std::string(">Shape</a>"), std::string("Functions</font>"),
          std::string(">geo::Area</a>"), std::string(">geo::distance</a>"),
          std::string(">geo::distance</a>"), std::string("Enums</font>"),
          std::string(">geo::Unit</a>"), std::string("Type aliases</font>"),
          std::string(">geo::Pair</a>"), std::string("Macros</font>"),
          std::string(">GEO_SQUARE</a>"), std::string(">GEO_VERSION</a>")}) {
        const size_t next = index.find(step, at);
        ASSERT_NE(next, std::string::npos) << step << " after " << index.substr(at, 200);
        at = next + step.size();
    }
    // Every relative link of these pages leads to a page of the tree.
    for (const auto& [path, bytes] : tree) {
        // Only the index, Macros.htm and the namespace pages are checked. The class pages were
        // checked by the textual scanner tests.
        if (path != "Index.htm" && path != "Macros.htm" && path.rfind("namespace ", 0) != 0)
            continue;
        // Everything up to and including the last slash. For "Index.htm", rfind gives npos, and
        // npos + 1 wraps to 0, so the folder is empty.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        for (size_t h = bytes.find("href=\""); h != std::string::npos;
             h = bytes.find("href=\"", h + 1)) {
            // The link text runs from after href=" to the next quote.
            std::string target = bytes.substr(h + 6, bytes.find('"', h + 6) - h - 6);
            target = target.substr(0, target.find('#'));
            // A pure fragment link becomes empty and is skipped, as is anything with ':', which
            // marks a scheme.
            if (target.empty() || target.find(':') != std::string::npos)
                continue;
            // lexically_normal folds "..", e.g. "namespace geo/Functions/../geo.htm" becomes
            // "namespace geo/geo.htm", matching a key of the tree.
            std::string resolved = (fs::path(folder) / target).lexically_normal().string();
            EXPECT_TRUE(tree.count(resolved)) << path << " links " << target;
        }
    }
    // The chart's boxes link to the class pages.
    EXPECT_NE(tree.at("Hierarchy_Chart.htm").find("href=\"Shape/Shape.htm\" alt=\"Shape\""),
              std::string::npos);
    // The class page shows the base class that clang read.
    EXPECT_NE(tree.at("Shape/Shape.htm").find("class Shape: public Point"), std::string::npos);
}

} // namespace
