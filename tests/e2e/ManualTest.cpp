// The manual pages and the bash completion that the build writes with `tolvane --generate`.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "TestSupport.h"

using tolvane::test::ReadFile;
using tolvane::test::RunResult;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Puts the program's path in front of the arguments and runs it.
RunResult Tolvane(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {TOLVANE_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    return tolvane::test::Run(argv);
}

// The command names `tolvane --help` lists.
std::vector<std::string> CommandNames() {
    // Collects the lines between "Commands:" and the next blank line. Each entry is indented by
    // two characters and its name runs up to the next space: "  build  Build ..." gives "build". A
    // line without such a space makes find return npos, so substr takes the rest of the line.
    std::vector<std::string> names;
    std::istringstream in(Tolvane({"--help"}).out);
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "Commands:")
            inList = true;
        else if (line.empty())
            inList = false;
        else if (inList)
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> options;
    // The pattern needs at least two characters after "--" and cannot end in a hyphen, so
    // "--types" is matched while a one-letter "--x" is not collected.
    static const std::regex option("--[a-z0-9][a-z0-9-]*[a-z0-9]");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert(it->str());
    return options;
}

// The page as `man` renders it; warnings go to standard error.
RunResult RenderMan(const std::string& page) {
    // A fixed width and locale keep the rendered line breaks stable, and cat as the pager stops
    // man from waiting on a terminal. --warnings sends formatting problems to standard error,
    // which the tests require to be empty.
    return tolvane::test::Run({"/usr/bin/man", "--warnings", "-l", page}, "",
                              {"MANWIDTH=80", "LC_ALL=C.UTF-8", "MANPAGER=cat", "PAGER=cat"});
}

class Manual : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(Manual, ToolPageRendersWithoutWarningsAndHoldsEveryCommandAndOption) {
    ASSERT_EQ(Tolvane({"--generate", "tolvane.1", dir / "tolvane.1"}).exitCode, 0);
    auto r = RenderMan(dir / "tolvane.1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string& page = r.out;
    std::vector<std::string> commands = CommandNames();
    // A lower bound on the count keeps the loop from passing with no checks if the parse of --help
    // finds nothing.
    ASSERT_GE(commands.size(), 10u);
    for (const auto& c : commands) {
        // The rendered page shows each command as its own heading line, indented by three spaces.
        EXPECT_NE(page.find("\n   tolvane " + c + "\n"), std::string::npos) << c;
        auto help = Tolvane({c, "--help"});
        ASSERT_EQ(help.exitCode, 0) << c;
        // Every option the command's help names is in the manual, in plain ASCII.
        for (const auto& o : OptionsIn(help.out))
            EXPECT_NE(page.find(o), std::string::npos) << c << " " << o;
    }
    for (const char* text : {"EXIT STATUS", "FILES", "ENVIRONMENT", "XDG_CONFIG_HOME",
                             "TOLVANE_LIBCLANG",
                             "Visual Tolvane.ini", "Output_Eng/Htmls/", "Header Files/",
                             "tolvane-gui(1)", "language=eng|chs|gb5", "(m_strTitle)"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

TEST_F(Manual, DesktopPageRendersWithoutWarningsAndHoldsItsOptions) {
    ASSERT_EQ(Tolvane({"--generate", "tolvane-gui.1", dir / "tolvane-gui.1"}).exitCode, 0);
    auto r = RenderMan(dir / "tolvane-gui.1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* text : {"--new-instance", "--no-splash", "--help", "PROJECT.tlx",
                             "TOLVANE_DATA_DIR", "tolvane(1)"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// Completes the words of `line` as bash does on Tab, with the generated script loaded.
class Completion : public ::testing::Test {
protected:
    TempDir dir;

    // Writes the completion script and a work tree holding a project file, a .txt file and a
    // subfolder, so completions can tell these three kinds apart.
    void SetUp() override {
        ASSERT_EQ(Tolvane({"--generate", "bash-completion", dir / "tolvane.bash"}).exitCode, 0);
        WriteFile(dir / "work/Lib.tlx", "");
        WriteFile(dir / "work/notes.txt", "");
        WriteFile(dir / "work/sub/x.h", "");
    }

    std::string Complete(const std::string& line) {
        // The script gets the completion script, the work folder and the typed line as $1, $2 and
        // $3. It splits the line into COMP_WORDS, and a trailing space adds an empty word so that
        // a new word is completed. It calls _tolvane with the command, current and previous words,
        // then sorts the replies and joins them with spaces, which is why every expected string
        // ends with a space.
        std::string script = "source /usr/share/bash-completion/bash_completion\n"
                             "source \"$1\"\n"
                             "cd \"$2\"\n"
                             "COMP_LINE=$3 COMP_POINT=${#3}\n"
                             "read -ra COMP_WORDS <<< \"$3\"\n"
                             "[[ $3 == *' ' ]] && COMP_WORDS+=('')\n"
                             "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                             "_tolvane \"${COMP_WORDS[0]}\" \"${COMP_WORDS[COMP_CWORD]}\" "
                             "\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                             "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | tr '\\n' ' '\n";
        // "bash" becomes $0, so the three paths that follow are $1 to $3.
        auto r = tolvane::test::Run(
            {"/bin/bash", "-c", script, "bash", dir / "tolvane.bash", dir / "work", line});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
};

// "tolvane build " offers only Lib.tlx and the folder, while "scan --json " also offers notes.txt,
// so file completion depends on the command.
TEST_F(Completion, CommandsOptionsValuesAndProjectFiles) {
    struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"tolvane b", "build "},
        {"tolvane ex", "export-images "},
        {"tolvane build --language ", "chs eng gb5 "},
        {"tolvane build --image-type ", "bmp jpg "},
        {"tolvane build --lang", "--language "},
        {"tolvane build ", "Lib.tlx sub "},
        {"tolvane show --pl", "--plain "},
        {"tolvane set Lib.tlx lang", "language= "},
        {"tolvane set Lib.tlx shadow=", "off on "},
        {"tolvane export-images Lib.tlx --to ", "sub "},
        {"tolvane scan --json ", "Lib.tlx notes.txt sub "},
        {"tolvane-gui --no-s", "--no-splash "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Complete(c.line), c.expected) << c.line;
}

} // namespace
