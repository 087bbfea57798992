// tolvane show / tolvane set: read and change the values of a project file by member name.
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "Command.h"
#include "ProjectArgs.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

int RunShow(const std::vector<std::string>& argv) {
    Args args(argv, {});
    if (args.Positionals().size() != 1)
        throw UsageError("needs exactly one PROJECT.tlx");
    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);
    std::string out = "{\n";
    std::set<std::string> shown;
    for (const auto& v : ProjectValues()) {
        if (!shown.insert(v.name).second)
            continue; // the help file name is stored twice; it has one value
        out += "  " + JsonString(v.name) + ": ";
        switch (v.kind) {
        case ProjectValueInfo::String:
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
    for (const auto& v : ProjectValues())
        if (name == v.name)
            return &v;
    return nullptr;
}

int ParseInt(const std::string& key, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || errno != 0 || n < -2147483648LL || n > 4294967295LL)
        throw CommandError(key + ": not an integer: " + text);
    return static_cast<int>(static_cast<long long>(static_cast<int32_t>(n)));
}

int RunSet(const std::vector<std::string>& argv) {
    Args args(argv, {});
    if (args.Positionals().size() < 2)
        throw UsageError("needs PROJECT.tlx and at least one KEY=VALUE");
    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);

    // Integers first, so a language set in the same call decides the code page of the texts.
    std::vector<std::pair<const ProjectValueInfo*, std::string>> texts;
    for (size_t i = 1; i < args.Positionals().size(); ++i) {
        const std::string& a = args.Positionals()[i];
        size_t eq = a.find('=');
        if (eq == std::string::npos)
            throw UsageError("expected KEY=VALUE, got " + a);
        std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        const ProjectValueInfo* info = FindValue(key);
        if (!info)
            throw CommandError("unknown setting " + key + " (see 'tolvane show' for the names)");
        if (info->kind != ProjectValueInfo::Int) {
            texts.emplace_back(info, value);
            continue;
        }
        int n = ParseInt(key, value);
        if (key == "m_nLanguage" && (n < LANGUAGE_CHS || n > LANGUAGE_ENG))
            throw CommandError("m_nLanguage must be 1000 (chs), 1001 (gb5) or 1002 (eng)");
        if (key == "m_nImageType" && n != IMAGE_BMP && n != IMAGE_JPEG)
            throw CommandError("m_nImageType must be 0 (BMP) or 1 (JPEG)");
        ws.*info->num = n;
    }
    for (const auto& [info, value] : texts) {
        if (info->kind == ProjectValueInfo::String) {
            ws.*info->str = ToProjectText(value, ws.m_nLanguage, info->name);
        } else {
            std::vector<std::string> list;
            size_t start = 0;
            while (start < value.size()) {
                size_t semi = value.find(';', start);
                if (semi == std::string::npos)
                    semi = value.size();
                list.push_back(ToProjectText(value.substr(start, semi - start), ws.m_nLanguage,
                                             info->name));
                start = semi + 1;
            }
            ws.*info->list = list;
        }
    }
    if (!ws.SaveProjectFile(session.ProjectFilePath()))
        throw CommandError("cannot write " + session.ProjectFilePath());
    return 0;
}

const Command kShow{"show", "print every value of a project file as JSON",
                    "Usage: tolvane show PROJECT.tlx\n\n"
                    "Prints every value of the project file by member name as JSON, and the\n"
                    "number of classes found in its \"Header Files\". Bytes 0x80-0xFF of texts\n"
                    "are written as \\u0080-\\u00FF, so the output is lossless.\n",
                    RunShow};
TOLVANE_REGISTER_COMMAND(kShow);

const Command kSet{"set", "change values of a project file",
                   "Usage: tolvane set PROJECT.tlx KEY=VALUE...\n\n"
                   "Changes values of the project file by member name, then saves it, e.g.\n"
                   "  tolvane set Lib.tlx m_strTitle='My Library' m_nLanguage=1000 "
                   "m_clrBackground=0xFFFFFF\n"
                   "Integers may be decimal or 0x-hexadecimal. Texts are UTF-8 and are stored in\n"
                   "the project's code page. m_lstOpenWindows takes names separated by \";\".\n",
                   RunSet};
TOLVANE_REGISTER_COMMAND(kSet);

} // namespace
} // namespace tolvane::cli
