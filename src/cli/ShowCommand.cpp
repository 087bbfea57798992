// tolvane show / tolvane set: read and change the values of a project file by plain name
// (`title`, `language=chs`) or by member name (`m_strTitle`, `m_nLanguage=1000`).
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "Command.h"
#include "PlainSettings.h"
#include "ProjectArgs.h"
#include "htmlhelp/GenHtmlHelpClass.h"
#include "platform/Profile.h"
#include "project/ProjectOptions.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// Opens the project, then prints one JSON object: either the plain settings or every member value.
// In both cases a final "classes" count closes it without a trailing comma, which is why every
// earlier line ends in ",".
int RunShow(const std::vector<std::string>& argv) {
    Args args(argv, {}, {"--plain"});
    if (args.Positionals().size() != 1)
        throw UsageError("needs exactly one PROJECT.tlx");
    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);
    std::string out = "{\n";
    if (args.Flag("--plain")) {
        const CProfile profile;
        const CProjectOptions options =
            CProjectOptions::Load(session.ProjectFilePath(), &profile);
        for (const auto& s : PlainSettings()) {
            // Access filters are not kept in the project, so they have no stored value to show.
            if (s.kind == PlainSetting::Filter)
                continue;
            std::string value = PlainJsonValue(s, ws);
            // The two project options live in the options file, so the workspace value is replaced
            // by "on" or "off" from CProjectOptions. A name other than doc-comments reads the
            // search-page flag.
            if (s.kind == PlainSetting::ProjectOption) {
                const bool on = std::string(s.name) == "doc-comments" ? options.m_bDocComments
                                                                      : options.m_bSearchPage;
                value = on ? "\"on\"" : "\"off\"";
            }
            out += "  " + JsonString(s.name) + ": " + value + ",\n";
        }
        out += "  \"classes\": " + std::to_string(ws.m_lstClasses.size()) + "\n}\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    std::set<std::string> shown;
    for (const auto& v : ProjectValues()) {
        if (!shown.insert(v.name).second)
            continue; // the help file name is stored twice; it has one value
        out += "  " + JsonString(v.name) + ": ";
        switch (v.kind) {
        case ProjectValueInfo::String:
            // v.str, v.num and v.list are pointers to members, read from this workspace with .*;
            // the kind says which one is set.
            out += JsonString(ws.*v.str);
            break;
        case ProjectValueInfo::Int:
            out += std::to_string(ws.*v.num);
            break;
        case ProjectValueInfo::StringList:
            out += JsonList(ws.*v.list);
            break;
        }
        out += ",\n";
    }
    out += "  \"classes\": " + std::to_string(ws.m_lstClasses.size()) + "\n}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const ProjectValueInfo* FindValue(const std::string& name) {
    // The first entry with the name wins.
    for (const auto& v : ProjectValues())
        if (name == v.name)
            return &v;
    return nullptr;
}

int ParseInt(const std::string& key, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    // Base 0 lets strtoll take decimal, 0x-hexadecimal or, with a leading 0, octal. errno is
    // cleared first so that an out-of-range value can be seen.
    long long n = std::strtoll(text.c_str(), &end, 0);
    // The range covers both signed and unsigned 32-bit numbers. So 0xFFFFFFFF (4294967295) is
    // accepted and wraps to -1 through int32_t, while 0xFFFFFF stays 16777215.
    if (text.empty() || *end != '\0' || errno != 0 || n < -2147483648LL || n > 4294967295LL)
        throw CommandError(key + ": not an integer: " + text);
    return static_cast<int>(static_cast<long long>(static_cast<int32_t>(n)));
}

// The settings that name a file the help command writes, with the words a message uses.
const char* HelpFileWhat(const std::string& key) {
    if (key == "m_strHelpContentsFile")
        return "contents file name";
    if (key == "m_strHelpIndexFile")
        return "index file name";
    if (key == "m_strHelpProjectFile")
        return "project file name";
    if (key == "m_strHelpCompiledFile")
        return "compiled file name";
    // A null result means the key names no help file, and its value gets no name check.
    return nullptr;
}

int RunSet(const std::vector<std::string>& argv) {
    Args args(argv, {});
    // Positional 0 is the project; every further positional is a NAME=VALUE.
    if (args.Positionals().size() < 2)
        throw UsageError("needs PROJECT.tlx and at least one NAME=VALUE");

    // Every value is checked before the project file is touched.
    struct Change {
        const ProjectValueInfo* info;
        std::string value;
        int number = 0;
        std::string name; // as the user wrote it, for messages
    };
    std::vector<Change> changes;
    std::vector<std::pair<std::string, bool>> optionChanges; // of the project's options file
    for (size_t i = 1; i < args.Positionals().size(); ++i) {
        const std::string& a = args.Positionals()[i];
        // The split is at the first '=', so a value may contain more: title=a=b sets title to
        // "a=b".
        size_t eq = a.find('=');
        if (eq == std::string::npos)
            throw UsageError("expected NAME=VALUE, got " + a);
        std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        const PlainSetting* plain = FindPlainSetting(key);
        // doc-comments and search-page go to the options file. Any value that ParsePlainNumber
        // turns into non-zero means on.
        if (plain && plain->kind == PlainSetting::ProjectOption) {
            optionChanges.emplace_back(key, ParsePlainNumber(*plain, value) != 0);
            continue;
        }
        if (plain && plain->kind == PlainSetting::Filter)
            throw CommandError(key +
                               " is not kept in the project file; it applies to one build: "
                               "tolvane build --no-" +
                               key);
        // From here on a plain name is looked up under its member name, while change.name keeps
        // the user's spelling for messages.
        if (plain)
            key = plain->member;
        const ProjectValueInfo* info = FindValue(key);
        if (!info) {
            // A member-like name is compared with the member names, anything else with the
            // plain names.
            std::vector<std::string> names;
            // rfind at position 0 tests for an "m_" prefix.
            if (key.rfind("m_", 0) == 0) {
                for (const auto& v : ProjectValues())
                    names.push_back(v.name);
            } else {
                for (const auto& s : PlainSettings())
                    names.push_back(s.name);
            }
            throw CommandError("unknown setting " + key + "; did you mean " +
                               ClosestName(key, names) + "? (see 'tolvane set --help')");
        }
        Change change{info, value, 0, a.substr(0, eq)};
        // Plain choices and colours are parsed in their own words and forms. Only member names of
        // integer kind go through ParseInt and the range checks below.
        if (plain && plain->kind != PlainSetting::Text) {
            change.number = ParsePlainNumber(*plain, value);
        } else if (info->kind == ProjectValueInfo::Int) {
            change.number = ParseInt(key, value);
            if (key == "m_nLanguage" &&
                (change.number < LANGUAGE_CHS || change.number > LANGUAGE_ENG))
                throw CommandError("m_nLanguage must be 1000 (chs), 1001 (gb5) or 1002 (eng)");
            if (key == "m_nImageType" && change.number != IMAGE_BMP && change.number != IMAGE_JPEG)
                throw CommandError("m_nImageType must be 0 (BMP) or 1 (JPEG)");
        }
        // Only the four help file names get this check, and its text is thrown as it is.
        if (const char* what = HelpFileWhat(key))
            if (std::string why = HelpFileNameProblem(what, value); !why.empty())
                throw CommandError(why);
        changes.push_back(change);
    }

    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);

    // Applied to the file as it is under the lock, integers first, so that a language set in
    // the same call decides the code page of the texts.
    auto apply = [&](CWorkSpaceObj& w) {
        // w is the workspace that UpdateProjectFile passes in, not ws.
        for (const auto& c : changes)
            if (c.info->kind == ProjectValueInfo::Int)
                w.*c.info->num = c.number;
        for (const auto& c : changes) {
            if (c.info->kind == ProjectValueInfo::String) {
                w.*c.info->str = ToProjectText(c.value, w.m_nLanguage, c.name);
            } else if (c.info->kind == ProjectValueInfo::StringList) {
                std::vector<std::string> list;
                size_t start = 0;
                // The list is split at each ';'. "a;b" gives a and b, "a;;b" keeps an empty middle
                // item, a trailing ';' adds nothing, and an empty value gives an empty list.
                while (start < c.value.size()) {
                    size_t semi = c.value.find(';', start);
                    if (semi == std::string::npos)
                        semi = c.value.size();
                    list.push_back(
                        ToProjectText(c.value.substr(start, semi - start), w.m_nLanguage, c.name));
                    start = semi + 1;
                }
                w.*c.info->list = list;
            }
        }
    };
    std::string why;
    // The project file is rewritten only when a project value changed. A failure there throws
    // before the options file is saved.
    if (!changes.empty() && !ws.UpdateProjectFile(session.ProjectFilePath(), apply, &why))
        throw CommandError(why);
    if (!optionChanges.empty()) {
        const CProfile profile;
        // The options file is loaded whole and saved back, so any option that is not named keeps
        // its value.
        CProjectOptions options = CProjectOptions::Load(session.ProjectFilePath(), &profile);
        for (const auto& [name, on] : optionChanges)
            (name == "doc-comments" ? options.m_bDocComments : options.m_bSearchPage) = on;
        if (!options.Save(session.ProjectFilePath(), &why))
            throw CommandError(why);
    }
    return 0;
}

const Command kShow{"show", "print every value of a project file as JSON",
                    "Usage: tolvane show PROJECT.tlx [--plain]\n\n"
                    "Prints every value of the project file by member name as JSON, and the\n"
                    "number of classes found in its \"Header Files\". Bytes 0x80-0xFF of texts\n"
                    "are written as \\u0080-\\u00FF, so the output is lossless.\n\n"
                    "  --plain   the values under the names 'tolvane set' takes, in the forms it\n"
                    "            takes (words for choices, colours as #RRGGBB, on or off); texts\n"
                    "            in UTF-8\n",
                    RunShow};
TOLVANE_REGISTER_COMMAND(kShow);

const std::string kSetUsage =
    "Usage: tolvane set PROJECT.tlx NAME=VALUE...\n\n"
    "Changes values of the project file, then saves it, e.g.\n"
    "  tolvane set Lib.tlx title='My Library' language=chs background=#FFFFE0\n"
    "Every value is checked before the file is touched. Texts are UTF-8 and are stored in\n"
    "the project's code page (English CP1252, chs GBK, gb5 Big5); a language set in the\n"
    "same call decides it. The names, with the member name each one changes:\n\n" +
    PlainSettingsHelp() +
    "\ndoc-comments and search-page are kept in the project's options file beside the\n"
    "project file (PROJECT.options), not in the project file.\n"
    "\nThe access filters (public-functions, protected-functions, private-functions,\n"
    "public-variables, protected-variables, private-variables) are not kept in the project\n"
    "file: they apply to one build (tolvane build --no-private-functions ...).\n\n"
    "The member names that 'tolvane show' prints work too, with the numbers the file\n"
    "holds: m_nLanguage=1000 (1000 chs, 1001 gb5, 1002 eng), m_nImageType=0 (0 BMP,\n"
    "1 JPEG), m_clrBackground=0xFFFFFF (colours are 0x00BBGGRR). Integers may be decimal\n"
    "or 0x-hexadecimal. m_lstOpenWindows takes names separated by \";\".\n";

// kSet keeps a pointer into kSetUsage, which lives as long as the program and is never changed.
const Command kSet{"set", "change values of a project file", kSetUsage.c_str(), RunSet};
TOLVANE_REGISTER_COMMAND(kSet);

} // namespace
} // namespace tolvane::cli
