/*
 * Turns the command table's usage texts and a few fixed sections into `tolvane --help`, the two
 * roff manual pages and the option syntax that the completion script is built from. Every usage
 * text is read in one shape: a "Usage: " line with indented continuation lines, then prose at
 * column 0, option lists as "  TERM  description", and other indented lines as examples.
 * SynopsisLines and SplitItem find those pieces. ParseUsage passes their words to ReadWords to
 * collect options, option values and positionals, while UsageToRoff renders the same pieces as
 * paragraphs, tagged items and example blocks. Generate picks one of three outputs and writes it
 * to a file.
 */
#include "Help.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "../gui/GuiUsage.h"
#include "Command.h"

namespace tolvane::cli {

namespace {

const char* kAbout = "Writes the reference documentation of a C++ class library.";

const char* kExitStatus = "0 on success; 1 otherwise, with a one-line message on standard error.";

// The sections of the manual pages that no --help text holds, in the form of a usage text.
const char* kProjectText =
    "A documentation project is a folder with a project file and copies of the library's\n"
    "headers and sources. Tolvane scans the headers for classes, base classes, member\n"
    "functions and member variables, and writes a browsable HTML reference: one page per\n"
    "class and per member, a class index, a class hierarchy page and class charts, in\n"
    "English, Simplified Chinese (GB2312) or Traditional Chinese (Big5).\n"
    "\n"
    "Where a command takes PROJECT.tlx, the project's folder will do when it holds one\n"
    "project file.\n";

// Used by both manual pages. The two-blank gap after each name makes it a tagged item, and the
// deeper-indented lines continue that item's description.
const char* kFiles =
    "A project folder NAME/ holds:\n"
    "\n"
    "  NAME.tlx             the project file: the settings of the project (see tolvane set)\n"
    "                       and the names of the windows the desktop program had open\n"
    "  NAME.options         the options the project file has no room for, one NAME = VALUE\n"
    "                       a line: scanner, standard, include (relative to the folder when\n"
    "                       inside it), search-page and doc-comments (on or off). Written by\n"
    "                       tolvane build, tolvane set and the Write Documentation dialog,\n"
    "                       so a copied or moved project folder keeps its choices; made\n"
    "                       from the settings file for a project that had them there\n"
    "  Header Files/        copies of the library's headers; every command that reads the\n"
    "                       project scans them\n"
    "  Source Code/         copies of the library's sources\n"
    "  Output_Eng/Htmls/    the English documentation: Index.htm, Hierarchy_Chart.htm, the\n"
    "                       chart images in Image2/ and one folder per class\n"
    "  Output_Chs/Htmls/    the same in Simplified Chinese (GB2312)\n"
    "  Output_GB5/Htmls/    the same in Traditional Chinese (Big5)\n"
    "\n"
    "The HTML Help files of a language lie in its Output_*/ folder, next to Htmls/.\n"
    "\n"
    "The command line and the desktop program share one settings file,\n"
    "$XDG_CONFIG_HOME/Brevantic Software/Visual Tolvane.ini (~/.config/... by default). Its\n"
    "section [Software/Brevantic Software/Visual Tolvane/english/IDE4.0] holds the recent\n"
    "project list (RecentProjects); the mail settings of tolvane report are in a section\n"
    "below it (see tolvane report --help).\n";

// The same item layout applies here: a line indented by more than two blanks extends the
// description of the variable above it.
const char* kCliEnvironment =
    "  XDG_CONFIG_HOME   the folder of the settings file (default: $HOME/.config)\n"
    "  HOME              the home folder, for the default above\n"
    "  TOLVANE_LIBCLANG  the libclang 19 file that --scanner clang loads, instead of the\n"
    "                    system's (Debian package libclang1-19)\n";

const char* kGuiEnvironment =
    "  XDG_CONFIG_HOME        the folder of the settings file (default: $HOME/.config)\n"
    "  TOLVANE_DATA_DIR       the folder of the program's data (manual, tips, editor\n"
    "                         configurations) instead of the installed one\n"
    "  TOLVANE_INSTANCE_NAME  the name under which a running program takes the files of a\n"
    "                         second start (default: tolvane-gui-UID)\n";

// getline drops the line feeds, and a final line feed adds no empty last line. Blank lines inside
// the text stay as empty strings, which UsageToRoff treats as paragraph breaks.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits at any whitespace, so runs of blanks and line ends give no empty words.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A line of blanks only counts as indented by its whole length: "" gives 0 and "   " gives 3.
size_t Indent(const std::string& line) {
    size_t n = line.find_first_not_of(' ');
    return n == std::string::npos ? line.size() : n;
}

// The synopsis of a usage text: the "Usage: " line and its indented continuation lines.
std::vector<std::string> SynopsisLines(const std::vector<std::string>& lines, size_t& next) {
    std::vector<std::string> out;
    // When there is no "Usage: " line, next stays 0 and the whole text is read as body.
    next = 0;
    if (lines.empty() || lines[0].rfind("Usage: ", 0) != 0)
        return out;
    // substr(7) drops "Usage: ". Continuation lines lose their first seven columns as well, so any
    // indentation beyond that survives into the synopsis. next ends on the first line that is
    // empty or unindented.
    out.push_back(lines[0].substr(7));
    for (next = 1; next < lines.size() && !lines[next].empty() && lines[next][0] == ' '; ++next)
        out.push_back(lines[next].size() > 7 ? lines[next].substr(7) : "");
    return out;
}

// An option-list line: "  TERM   description" (two or more blanks after the term).
bool SplitItem(const std::string& line, std::string& term, std::string& description) {
    // The term needs an indent of at least two and a double blank after it. "  --to DIR   target"
    // gives the term "--to DIR", so a term can never itself contain two blanks in a row; "  --to"
    // alone is refused.
    size_t start = Indent(line);
    if (start < 2 || start >= line.size())
        return false;
    size_t gap = line.find("  ", start);
    if (gap == std::string::npos)
        return false;
    size_t text = line.find_first_not_of(' ', gap);
    if (text == std::string::npos)
        return false;
    term = line.substr(start, gap - start);
    description = line.substr(text);
    return true;
}

bool IsPlaceholder(const std::string& w) {
    // "FILE..." is checked as "FILE" and passes. "PROJECT.tlx" fails at the '.', and a bare "..."
    // keeps its dots and fails the uppercase test.
    std::string s = w;
    if (s.size() > 3 && s.compare(s.size() - 3, 3, "...") == 0)
        s.resize(s.size() - 3);
    if (s.empty() || !std::isupper(static_cast<unsigned char>(s[0])))
        return false;
    for (char c : s)
        if (!std::isupper(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

bool IsChoiceList(const std::string& w) {
    // Calls front() and back(), so w must not be empty; ReadWords passes only words that are
    // non-empty after StripBrackets. "eng|chs|gb5" passes, while "bmp" or "|x" fails.
    if (w.find('|') == std::string::npos || w.front() == '|' || w.back() == '|')
        return false;
    for (char c : w)
        if (!std::islower(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)) && c != '|')
            return false;
    return true;
}

// "[--hierarchy]" becomes "--hierarchy" and "[ARGS...]" becomes "ARGS...". A word made only of
// brackets becomes empty and is dropped by ReadWords.
std::string StripBrackets(const std::string& w) {
    std::string out;
    for (char c : w)
        if (c != '[' && c != ']' && c != '(' && c != ')')
            out += c;
    return out;
}

// Reads options and positional arguments from the words of a synopsis or an option term.
void ReadWords(const std::vector<std::string>& raw, bool positionals, UsageSyntax& syntax) {
    std::vector<std::string> words;
    for (const auto& w : raw)
        if (std::string s = StripBrackets(w); !s.empty())
            words.push_back(s);
    // An option keeps the place where it first appeared, so one named in both the synopsis and the
    // option list is listed once, in synopsis order.
    auto addOption = [&](const std::string& o) {
        for (const auto& known : syntax.options)
            if (known == o)
                return;
        syntax.options.push_back(o);
    };
    bool joinNext = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "|") {
            // A lone "|" between two positional words joins them: "A | B" becomes the single
            // positional "A|B". It only joins when a positional already exists and the word before
            // the bar is not an option.
            joinNext = !syntax.positionals.empty() && i > 0 && words[i - 1][0] != '-';
            continue;
        }
        if (w[0] == '-') {
            if (w.find('|') != std::string::npos) { // --to-big5|--to-gb: flags
                std::string part;
                std::istringstream in(w);
                while (std::getline(in, part, '|'))
                    if (part.size() > 1 && part[0] == '-')
                        addOption(part);
                continue;
            }
            // "--name=VALUE" records VALUE as the option's value, and a later record for the same
            // option replaces it.
            if (size_t eq = w.find('='); eq != std::string::npos) {
                addOption(w.substr(0, eq));
                syntax.values[w.substr(0, eq)] = w.substr(eq + 1);
                continue;
            }
            // A lone "-", or a word ending in "-" or ".", is not taken as an option.
            if (w.size() < 2 || w.back() == '-' || w.back() == '.')
                continue;
            addOption(w);
            // "--json FILE...": a repeated placeholder is the command's, not the option's.
            const std::string* next = i + 1 < words.size() ? &words[i + 1] : nullptr;
            // The next word is taken as the value only if it is a non-repeating uppercase
            // placeholder or a choice list. ++i consumes it, so "--to DIR" sets values["--to"] =
            // "DIR" and DIR is not also read as a positional.
            if (next && ((IsPlaceholder(*next) && next->find("...") == std::string::npos) ||
                         IsChoiceList(*next)))
                syntax.values[w] = words[++i];
            continue;
        }
        // Inside option terms, words that are not options are ignored. In the synopsis, the
        // program names and any word FindCommand recognises (the command's own name) are skipped,
        // so only argument words become positionals.
        if (!positionals || w == "tolvane" || w == "tolvane-gui" || FindCommand(w))
            continue;
        if (joinNext)
            syntax.positionals.back() += "|" + w;
        else
            syntax.positionals.push_back(w);
        joinNext = false;
    }
}

// Roff text: every "-" is a minus (options, names and values are typed as they are shown),
// backslashes are printed, and a line never starts with a control character.
std::string Roff(const std::string& text) {
    std::string out;
    // In roff, "\e" prints a backslash and "\-" a real minus, so "--to" comes out as "\-\-to".
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A line starting with '.' or '\'' would be read as a roff request; the zero-width "\&" in
    // front makes it text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

std::string Trim(const std::string& s) {
    // Trims blanks only, not tabs. A line of blanks gives "", which UsageToRoff treats as a blank
    // line.
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A usage text (or a section in that form) as roff: the synopsis without fill, paragraphs,
// option lists as tagged paragraphs, and indented lines as examples.
std::string UsageToRoff(const std::string& usage) {
    std::vector<std::string> lines = SplitLines(usage);
    size_t i = 0;
    std::string out;
    std::vector<std::string> synopsis = SynopsisLines(lines, i);
    if (!synopsis.empty()) {
        out += ".PP\n.nf\n";
        for (const auto& s : synopsis)
            out += Roff(s) + "\n";
        out += ".fi\n";
    }
    // An Example block opens with .RS and .nf and must be closed with .fi and .RE before anything
    // else is written, which is why every branch that leaves Example closes it.
    enum { None, Prose, Item, Example } mode = None;
    bool newParagraph = true, listLines = false;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string term, description;
        if (Trim(line).empty()) {
            if (mode == Example)
                out += ".fi\n.RE\n";
            mode = None;
            newParagraph = true;
            continue;
        }
        size_t indent = Indent(line);
        if (indent == 0) {
            if (mode == Example)
                out += ".fi\n.RE\n";
            // Column-0 lines that follow each other fill one paragraph. A new .PP starts after a
            // blank line, an item or an example.
            if (newParagraph || mode != Prose)
                out += ".PP\n";
            out += Roff(line) + "\n";
            mode = Prose;
        } else if (mode == Item && indent > 2) {
            if (listLines)
                out += ".br\n";
            out += Roff(Trim(line)) + "\n";
            listLines = listLines || line.back() == ':';
        } else if (mode != Example && SplitItem(line, term, description)) {
            out += ".TP\n\\fB" + Roff(term) + "\\fR\n" + Roff(description) + "\n";
            listLines = description.back() == ':';
            mode = Item;
        } else {
            if (mode != Example)
                out += ".RS\n.nf\n";
            // Only two columns of indent are removed, so deeper indentation stays visible inside
            // the .nf block.
            out += Roff(line.substr(2)) + "\n";
            mode = Example;
        }
        newParagraph = false;
    }
    // A text that ends inside an example still has its block closed.
    if (mode == Example)
        out += ".fi\n.RE\n";
    return out;
}

std::string Header(const std::string& program, const std::string& summary) {
    std::string upper;
    // The title is the program name in capitals: "tolvane-gui" becomes "TOLVANE\-GUI" after Roff.
    for (char c : program)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // No hyphenation and a ragged right edge: options and names stay whole.
    return ".TH " + Roff(upper) + " 1 \"\" \"Tolvane " TOLVANE_VERSION "\" \"User Commands\"\n" +
           ".nh\n.ad l\n.SH NAME\n" + Roff(program) + " \\- " + Roff(summary) + "\n";
}

std::string Section(const std::string& title, const std::string& body) {
    // The title is quoted because some titles contain blanks ("EXIT STATUS"). The body is not
    // escaped, so callers pass roff that is already finished.
    return ".SH \"" + title + "\"\n" + body;
}

std::string ToolManPage() {
    std::string out = Header("tolvane", "write the HTML reference of a C++ class library");
    out += Section("SYNOPSIS", ".nf\n\\fBtolvane\\fR \\fICOMMAND\\fR [\\fIARGS\\fR...]\n"
                               "\\fBtolvane\\fR \\fICOMMAND\\fR \\-\\-help\n"
                               "\\fBtolvane\\fR \\-\\-help | \\-\\-version\n.fi\n");
    std::string commands = "The commands:\n\n";
    for (const auto* c : Commands())
        commands += "  " + std::string(c->name) + "   " + c->summary + "\n";
    out += Section("DESCRIPTION",
                   UsageToRoff(std::string(kAbout) + "\n" + kProjectText + "\n" + commands + "\n" +
                               "Every command takes --help and prints its "
                               "options, as below.\n"));
    std::string each;
    // One .SS subsection per command, in the order of the command table, each holding the
    // command's full usage text.
    for (const auto* c : Commands())
        each += ".SS \"tolvane " + Roff(c->name) + "\"\n" + UsageToRoff(c->usage);
    out += Section("COMMANDS", each);
    out += Section("EXIT STATUS", UsageToRoff(kExitStatus));
    out += Section("FILES", UsageToRoff(kFiles));
    out += Section("ENVIRONMENT", UsageToRoff(kCliEnvironment));
    out += Section("SEE ALSO", ".BR tolvane\\-gui (1)\n");
    return out;
}

std::string GuiManPage() {
    std::string out = Header("tolvane-gui", kGuiSummary);
    std::string usage = kGuiUsage;
    size_t i = 0;
    std::vector<std::string> lines = SplitLines(usage);
    std::string synopsis;
    // Unlike ToolManPage, whose synopsis is fixed text, this synopsis comes from kGuiUsage; the
    // lines after it become the description.
    for (const auto& s : SynopsisLines(lines, i))
        synopsis += Roff(s) + "\n";
    std::string rest;
    for (; i < lines.size(); ++i)
        rest += lines[i] + "\n";
    out += Section("SYNOPSIS", ".nf\n" + synopsis + ".fi\n");
    out += Section("DESCRIPTION", UsageToRoff(rest));
    out += Section("FILES", UsageToRoff(kFiles));
    out += Section("ENVIRONMENT", UsageToRoff(kGuiEnvironment));
    out += Section("SEE ALSO", ".BR tolvane (1)\n");
    return out;
}

} // namespace

std::string ProgramUsage() {
    std::string out =
        "Usage: tolvane COMMAND [ARGS...]\n\n" + std::string(kAbout) + "\n\nCommands:\n";
    for (const auto* c : Commands()) {
        char line[256];
        // "%-14s" pads each name to 14 columns so the summaries line up. A longer name pushes its
        // summary right, and snprintf cuts a line at 255 characters.
        std::snprintf(line, sizeof line, "  %-14s %s\n", c->name, c->summary);
        out += line;
    }
    out += "\nRun 'tolvane COMMAND --help' for the options of one command, 'man tolvane' for\n"
           "the manual.\n\nExit status: " +
           std::string(kExitStatus) + "\n";
    return out;
}

UsageSyntax ParseUsage(const std::string& usage) {
    UsageSyntax syntax;
    std::vector<std::string> lines = SplitLines(usage);
    size_t i = 0;
    std::string synopsis;
    for (const auto& s : SynopsisLines(lines, i))
        synopsis += s + " ";
    // The synopsis is read first, then the option lists, so a value recorded for the same option
    // in both places ends up as the option list's.
    ReadWords(SplitWords(synopsis), true, syntax);
    for (; i < lines.size(); ++i) {
        std::string term, description;
        // Only list lines indented exactly two blanks with a term starting with '-' count. Their
        // other words are ignored because ReadWords is called with positionals false.
        if (Indent(lines[i]) == 2 && lines[i].compare(2, 1, "-") == 0 &&
            SplitItem(lines[i], term, description))
            ReadWords(SplitWords(term), false, syntax);
    }
    return syntax;
}

std::string ManPage(const std::string& program) {
    if (program == "tolvane")
        return ToolManPage();
    if (program == "tolvane-gui")
        return GuiManPage();
    // Any other name gives an empty string rather than an error.
    return "";
}

int Generate(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw UsageError("--generate takes WHAT and FILE");
    std::string text;
    if (args[0] == "tolvane.1")
        text = ManPage("tolvane");
    else if (args[0] == "tolvane-gui.1")
        text = ManPage("tolvane-gui");
    else if (args[0] == "bash-completion")
        text = BashCompletion();
    else
        throw UsageError("--generate: unknown " + args[0]);
    // Binary mode writes the text byte for byte, and an existing file is replaced.
    std::FILE* f = std::fopen(args[1].c_str(), "wb");
    if (!f)
        throw CommandError("cannot write " + args[1]);
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // A short write and a failing fclose both count as failure, because buffered data may only
    // reach the file when it is closed.
    if (std::fclose(f) != 0 || !written)
        throw CommandError("cannot write " + args[1]);
    return 0;
}

} // namespace tolvane::cli
