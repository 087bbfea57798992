// tolvane scan --json: the class records the scanner makes of some headers, as JSON.
// This output format is an interface for tools and tests: keep it exactly.
#include <cerrno>
#include <cstdio>

#include "Command.h"
#include "ScannerArgs.h"
#include "platform/FileUtil.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/ClangNotes.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::cli {
namespace {

// Appends one JSON object's members to `out`, separating them with commas.
class ObjectWriter {
public:
    // The brace opened here is closed by the destructor, so an object holds exactly the members
    // written while its writer is in scope. A nested writer must end before the outer one does.
    explicit ObjectWriter(std::string& out) : m_out(out) { m_out += '{'; }
    ~ObjectWriter() { m_out += '}'; }

    // Texts go through JsonString and lists through JsonList. Flags are written through Number as
    // integers, not as JSON true or false.
    void Text(const char* name, const std::string& value) { Name(name) += JsonString(value); }
    void Number(const char* name, int value) { Name(name) += std::to_string(value); }
    void Texts(const char* name, const StringList& list) { Name(name) += JsonList(list); }
    // Starts a member whose value the caller appends.
    std::string& Name(const char* name) {
        // Every member but the first is preceded by a comma: two calls give {"a":1,"b":2, and the
        // destructor adds the closing brace.
        if (m_first)
            m_first = false;
        else
            m_out += ',';
        m_out += '"';
        m_out += name;
        m_out += "\":";
        // Returning the string lets a caller append a value of its own, such as an array opened
        // with '['.
        return m_out;
    }

private:
    // A reference to the caller's string, so the writer must not outlive it.
    std::string& m_out;
    bool m_first = true;
};

// The key names and their order are the output format; each key mirrors the record's member name.
void FunctionJson(std::string& out, const CMemberFunctionObj& f) {
    ObjectWriter o(out);
    o.Number("m_nAccess", f.m_nAccess);
    o.Text("m_strDeclaration", f.m_strDeclaration);
    o.Text("m_strReturnType", f.m_strReturnType);
    o.Text("m_strName", f.m_strName);
    o.Text("m_strHeaderFile", f.m_strHeaderFile);
    o.Text("m_strSourceFile", f.m_strSourceFile);
    o.Texts("m_lstParameters", f.m_lstParameters);
    o.Text("m_strClassName", f.m_strClassName);
    o.Text("m_strPageName", f.m_strPageName);
    o.Number("m_bVirtual", f.m_bVirtual);
    o.Number("m_bStatic", f.m_bStatic);
    o.Text("m_strComment", f.m_strComment);
}

void VariableJson(std::string& out, const CVariableObj& v) {
    ObjectWriter o(out);
    o.Number("m_nAccess", v.m_nAccess);
    o.Text("m_strType", v.m_strType);
    o.Text("m_strName", v.m_strName);
    o.Text("m_strPageName", v.m_strPageName);
    o.Text("m_strHeaderFile", v.m_strHeaderFile);
    o.Text("m_strClassName", v.m_strClassName);
    o.Text("m_strDeclaration", v.m_strDeclaration);
    o.Text("m_strComment", v.m_strComment);
    o.Number("m_bStatic", v.m_bStatic);
}

template <class T, class Write>
void ListJson(ObjectWriter& o, std::string& out, const char* name,
              const std::vector<std::unique_ptr<T>>& list, Write write) {
    // Name has already written the comma before this member, so only the items need separators
    // here. `out` is the same string that the writer appends to.
    o.Name(name) += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        write(out, *list[i]);
    }
    out += ']';
}

void EnumeratorsJson(ObjectWriter& o, std::string& out, const std::vector<CEnumeratorObj>& list) {
    o.Name("m_lstEnumerators") += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        // Each enumerator's writer is destroyed at the end of its iteration, which closes its
        // brace before the next comma is added.
        ObjectWriter e(out);
        e.Text("m_strName", list[i].m_strName);
        e.Text("m_strValue", list[i].m_strValue);
        e.Text("m_strComment", list[i].m_strComment);
    }
    out += ']';
}

// Alias leaves the switch to the final return. That return also calls any value outside the listed
// kinds "alias".
const char* MemberTypeKindName(MemberTypeKind k) {
    switch (k) {
    case MemberTypeKind::Class:
        return "class";
    case MemberTypeKind::Struct:
        return "struct";
    case MemberTypeKind::Union:
        return "union";
    case MemberTypeKind::Enum:
        return "enum";
    case MemberTypeKind::Alias:
        break;
    }
    return "alias";
}

void MemberTypeJson(std::string& out, const CMemberTypeObj& t) {
    ObjectWriter o(out);
    // m_nKind is written as a word such as "struct", not as a number, despite its prefix.
    o.Text("m_nKind", MemberTypeKindName(t.m_nKind));
    o.Number("m_nAccess", t.m_nAccess);
    o.Text("m_strName", t.m_strName);
    o.Text("m_strClassName", t.m_strClassName);
    o.Text("m_strDeclaration", t.m_strDeclaration);
    o.Text("m_strType", t.m_strType);
    o.Text("m_strHeaderFile", t.m_strHeaderFile);
    o.Text("m_strComment", t.m_strComment);
    // Written for every kind, so a record without enumerators gets "m_lstEnumerators":[].
    EnumeratorsJson(o, out, t.m_lstEnumerators);
}

// What every namespace-level record has, then what its kind adds.
void EntityJson(ObjectWriter& o, const CApiEntityObj& e) {
    o.Text("m_strName", e.m_strName);
    o.Text("m_strQualifiedName", e.m_strQualifiedName);
    o.Text("m_strNamespace", e.m_strNamespace);
    o.Text("m_strDeclaration", e.m_strDeclaration);
    o.Text("m_strHeaderFile", e.m_strHeaderFile);
    o.Text("m_strComment", e.m_strComment);
}

// One list of the top level, an item a line: ,"name":[...]
template <class T, class Write>
void TopListJson(std::string& out, const char* name, const std::vector<std::unique_ptr<T>>& list,
                 Write write) {
    // Each list starts with a comma because it follows the "classes" array or an earlier list. An
    // empty list comes out as ,\n"macros":[\n].
    out += std::string(",\n\"") + name + "\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        out += i ? ",\n" : "\n";
        // One writer per item, so the common members and the kind's own members share one object,
        // closed at the end of the iteration.
        ObjectWriter o(out);
        EntityJson(o, *list[i]);
        write(o, out, *list[i]);
    }
    out += "\n]";
}

// The lists are always written in this order, each one even when it is empty, after "classes" in
// the same top object.
void ApiJson(std::string& out, const CApiRecords& api) {
    TopListJson(out, "namespaces", api.m_lstNamespaces,
                [](ObjectWriter& o, std::string&, const CNamespaceObj& n) {
                    o.Texts("m_lstHeaderFiles", n.m_lstHeaderFiles);
                });
    TopListJson(out, "functions", api.m_lstFunctions,
                [](ObjectWriter& o, std::string&, const CFunctionObj& f) {
                    o.Text("m_strReturnType", f.m_strReturnType);
                    o.Texts("m_lstParameters", f.m_lstParameters);
                    o.Text("m_strPageName", f.m_strPageName);
                });
    TopListJson(out, "enums", api.m_lstEnums,
                [](ObjectWriter& o, std::string& text, const CEnumObj& e) {
                    o.Number("m_bScoped", e.m_bScoped);
                    o.Text("m_strUnderlyingType", e.m_strUnderlyingType);
                    EnumeratorsJson(o, text, e.m_lstEnumerators);
                });
    TopListJson(out, "typeAliases", api.m_lstTypeAliases,
                [](ObjectWriter& o, std::string&, const CTypeAliasObj& a) {
                    o.Text("m_strType", a.m_strType);
                    o.Number("m_bTypedef", a.m_bTypedef);
                    o.Number("m_bTemplate", a.m_bTemplate);
                });
    TopListJson(out, "variables", api.m_lstVariables,
                [](ObjectWriter& o, std::string&, const CNamespaceVariableObj& v) {
                    o.Text("m_strType", v.m_strType);
                    o.Number("m_bConstant", v.m_bConstant);
                });
    TopListJson(out, "macros", api.m_lstMacros,
                [](ObjectWriter& o, std::string&, const CMacroObj& m) {
                    o.Number("m_bFunctionLike", m.m_bFunctionLike);
                    o.Texts("m_lstParameters", m.m_lstParameters);
                    o.Text("m_strDefinition", m.m_strDefinition);
                });
}

// Up to m_lstVariables the keys do not depend on the scanner. Clang adds two more at the end, so
// text-scanner output keeps its smaller key set.
void ClassJson(std::string& out, const CFileObj& c, bool clang) {
    ObjectWriter o(out);
    o.Text("m_strClassName", c.m_strClassName);
    o.Text("m_strBaseClass", c.m_strBaseClass);
    o.Texts("m_lstBaseClasses", c.m_lstBaseClasses);
    o.Text("m_strHeaderFile", c.m_strHeaderFile);
    o.Text("m_strSourceFile", c.m_strSourceFile);
    o.Text("m_strDeclaration", c.m_strDeclaration);
    o.Text("m_strComment", c.m_strComment);
    o.Name("m_lstFunctions") += '[';
    for (size_t i = 0; i < c.m_lstFunctions.size(); ++i) {
        if (i)
            out += ',';
        FunctionJson(out, *c.m_lstFunctions[i]);
    }
    out += ']';
    o.Name("m_lstVariables") += '[';
    for (size_t i = 0; i < c.m_lstVariables.size(); ++i) {
        if (i)
            out += ',';
        VariableJson(out, *c.m_lstVariables[i]);
    }
    out += ']';
    if (clang) {
        o.Text("m_strNamespace", c.m_strNamespace);
        ListJson(o, out, "m_lstTypes", c.m_lstTypes, MemberTypeJson);
    }
}

int RunScan(const std::vector<std::string>& argv) {
    Args args(argv, {"--scanner", "--include", "--std", "--define", "--compile-commands"},
              {"--json"});
    // --json is a flag that must be present, because it selects the only format there is.
    if (!args.Flag("--json"))
        throw UsageError("only --json output is available");
    if (args.Positionals().empty())
        throw UsageError("needs at least one FILE");
    const CScannerChoice scanner = ScannerChoiceFromArgs(args);
    // The if-initializer keeps why local. Clang's presence is checked before any file is read, so
    // a missing clang is the first thing reported.
    if (std::string why; scanner.IsClang() && !ClangScannerAvailable(&why))
        throw CommandError(why);
    CWorkSpaceObj ws;
    for (const auto& f : args.Positionals()) {
        // The scanner silently skips what it cannot read; a tool says so, with the reason.
        auto text = ReadFileBytes(f);
        if (!text)
            throw CommandError("cannot read " + f + ": " + ErrorText(errno));
        // The text scanner works on the bytes just read, one file at a time in command-line order.
        if (!scanner.IsClang())
            ScanHeaderText(ws, f, *text);
    }
    if (scanner.IsClang()) {
        std::vector<std::string> problems;
        // Clang gets all files at once, after every one of them was found readable. Its problems
        // are shortened by ShortNotes and printed on standard error.
        ClangScanHeaderFiles(ws, args.Positionals(), ClangOptionsOf(scanner), NoProgress(),
                             nullptr, &problems);
        for (const auto& p : clangscan::ShortNotes(problems))
            std::fprintf(stderr, "note: %s\n", p.c_str());
    }
    // The whole document is built in memory and written once at the end, so a throw earlier leaves
    // standard output empty.
    std::string out = "{\"classes\":[";
    for (size_t i = 0; i < ws.m_lstClasses.size(); ++i) {
        // One class per line: {"classes":[\n{...},\n{...}\n].
        out += i ? ",\n" : "\n";
        ClassJson(out, *ws.m_lstClasses[i], scanner.IsClang());
    }
    out += "\n]";
    if (scanner.IsClang())
        ApiJson(out, ws.m_apiRecords);
    out += "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const Command kScan{"scan", "print the classes and members found in headers as JSON",
                    "Usage: tolvane scan --json [--scanner text|clang] [--include DIR]\n"
                    "                    [--std STANDARD] [--define MACRO]\n"
                    "                    [--compile-commands FILE] FILE...\n\n"
                    "Scans the files, in the given order, into one workspace and prints\n"
                    "{\"classes\":[...]} with every class record and its member records. Texts are\n"
                    "byte strings; bytes 0x80-0xFF are written as \\u0080-\\u00FF.\n"
                    "--scanner clang parses them with clang as build --scanner clang does, as --std\n"
                    "(c++98 to c++23, default c++17), with each --include folder (the option may\n"
                    "be given more than once) on the include path, each --define macro and the\n"
                    "flags of --compile-commands; notes on standard error name the headers clang\n"
                    "cannot read whole, one line each with its first error, and a total. With\n"
                    "clang each class also has m_strNamespace and m_lstTypes (nested types,\n"
                    "member aliases), and the lists \"namespaces\", \"functions\", \"enums\",\n"
                    "\"typeAliases\", \"variables\" and \"macros\" follow \"classes\" with what\n"
                    "the headers declare outside classes.\n",
                    RunScan};
TOLVANE_REGISTER_COMMAND(kScan);

} // namespace
} // namespace tolvane::cli
