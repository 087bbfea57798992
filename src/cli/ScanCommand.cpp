// tolvane scan --json: the class records the scanner makes of some headers, as JSON.
// This output format is an interface for tools and tests: keep it exactly.
#include <cstdio>

#include "Command.h"
#include "platform/FileUtil.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::cli {
namespace {

std::string List(const std::vector<std::string>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? "," : "") + JsonString(list[i]);
    return out + "]";
}

std::string Key(const char* name, const std::string& value) {
    return std::string("\"") + name + "\":" + value;
}

std::string FunctionJson(const CMemberFunctionObj& f) {
    return "{" + Key("m_nAccess", std::to_string(f.m_nAccess)) + "," +
           Key("m_strDeclaration", JsonString(f.m_strDeclaration)) + "," +
           Key("m_strReturnType", JsonString(f.m_strReturnType)) + "," +
           Key("m_strName", JsonString(f.m_strName)) + "," +
           Key("m_strHeaderFile", JsonString(f.m_strHeaderFile)) + "," +
           Key("m_strSourceFile", JsonString(f.m_strSourceFile)) + "," +
           Key("m_lstParameters", List(f.m_lstParameters)) + "," +
           Key("m_strClassName", JsonString(f.m_strClassName)) + "," +
           Key("m_strPageName", JsonString(f.m_strPageName)) + "," +
           Key("m_bVirtual", std::to_string(f.m_bVirtual)) + "," +
           Key("m_bStatic", std::to_string(f.m_bStatic)) + "," +
           Key("m_strComment", JsonString(f.m_strComment)) + "}";
}

std::string VariableJson(const CVariableObj& v) {
    return "{" + Key("m_nAccess", std::to_string(v.m_nAccess)) + "," +
           Key("m_strType", JsonString(v.m_strType)) + "," +
           Key("m_strName", JsonString(v.m_strName)) + "," +
           Key("m_strPageName", JsonString(v.m_strPageName)) + "," +
           Key("m_strHeaderFile", JsonString(v.m_strHeaderFile)) + "," +
           Key("m_strClassName", JsonString(v.m_strClassName)) + "," +
           Key("m_strDeclaration", JsonString(v.m_strDeclaration)) + "," +
           Key("m_strComment", JsonString(v.m_strComment)) + "," +
           Key("m_bStatic", std::to_string(v.m_bStatic)) + "}";
}

std::string ClassJson(const CFileObj& c) {
    std::string functions = "[", variables = "[";
    for (size_t i = 0; i < c.m_lstFunctions.size(); ++i)
        functions += (i ? "," : "") + FunctionJson(*c.m_lstFunctions[i]);
    for (size_t i = 0; i < c.m_lstVariables.size(); ++i)
        variables += (i ? "," : "") + VariableJson(*c.m_lstVariables[i]);
    return "{" + Key("m_strClassName", JsonString(c.m_strClassName)) + "," +
           Key("m_strBaseClass", JsonString(c.m_strBaseClass)) + "," +
           Key("m_lstBaseClasses", List(c.m_lstBaseClasses)) + "," +
           Key("m_strHeaderFile", JsonString(c.m_strHeaderFile)) + "," +
           Key("m_strSourceFile", JsonString(c.m_strSourceFile)) + "," +
           Key("m_strDeclaration", JsonString(c.m_strDeclaration)) + "," +
           Key("m_strComment", JsonString(c.m_strComment)) + "," +
           Key("m_lstFunctions", functions + "]") + "," +
           Key("m_lstVariables", variables + "]") + "}";
}

int RunScan(const std::vector<std::string>& argv) {
    Args args(argv, {}, {"--json"});
    if (!args.Flag("--json"))
        throw UsageError("only --json output is available");
    if (args.Positionals().empty())
        throw UsageError("needs at least one FILE");
    CWorkSpaceObj ws;
    for (const auto& f : args.Positionals()) {
        // The scanner silently skips what it cannot read; a tool says so.
        if (!FileExists(f))
            throw CommandError("cannot read " + f);
        ScanHeaderFile(ws, f);
    }
    std::string out = "{\"classes\":[";
    for (size_t i = 0; i < ws.m_lstClasses.size(); ++i)
        out += (i ? ",\n" : "\n") + ClassJson(*ws.m_lstClasses[i]);
    out += "\n]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const Command kScan{"scan", "print the classes and members found in headers as JSON",
                    "Usage: tolvane scan --json FILE...\n\n"
                    "Scans the files, in the given order, into one workspace and prints\n"
                    "{\"classes\":[...]} with every class record and its member records. Texts are\n"
                    "byte strings; bytes 0x80-0xFF are written as \\u0080-\\u00FF.\n",
                    RunScan};
TOLVANE_REGISTER_COMMAND(kScan);

} // namespace
} // namespace tolvane::cli
