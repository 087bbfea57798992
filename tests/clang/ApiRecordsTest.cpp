// What the clang scanner records besides classes (namespaces, free functions, enums, aliases,
// namespace variables, macros, the types a class declares), and member lists that hold
// members only: a table of small headers, each with the records it must give.
#include <gtest/gtest.h>

#include "DescribeRecords.h"
#include "TestSupport.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/MacroDefinitions.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Joins with ";" and no separator at either end, so {"const T* s", "int n = 0"} gives "const T*
// s;int n = 0", and an empty list gives an empty string, as in "function
// lib::flush|flush|void||...".
std::string Joined(const StringList& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? ";" : "") + list[i];
    return out;
}

// Puts braces around comma-joined names, each followed by "=" and its value text only when the
// value is non-empty: red with "1", green with none and blue with "red + 2" give
// "{red=1,green,blue=red + 2}"; an empty list gives "{}".
std::string Enumerators(const std::vector<CEnumeratorObj>& list) {
    std::string out = "{";
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? "," : "") + list[i].m_strName +
               (list[i].m_strValue.empty() ? "" : "=" + list[i].m_strValue);
    return out + "}";
}

// Names a member type's kind for the "T" lines. Alias leaves the switch by break, so it and any
// value the switch does not list both reach the final return and print "alias".
const char* KindName(MemberTypeKind k) {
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

// Classes as the other clang tests show them, each followed by its types
// ("  T<access> <kind> <name> = <aliased type> {enumerators}"); then one line per record
// of the namespace level.
std::string Describe(const CWorkSpaceObj& ws) {
    // Access as one letter, as in the member lines: public "u", protected "o", and every other
    // value "i", so "Tu" marks a public type.
    auto acc = [](int a) { return a == ACCESS_PUBLIC ? "u" : a == ACCESS_PROTECTED ? "o" : "i"; };
    std::string out;
    // Each class is copied alone into a workspace of its own so that DescribeRecords gives just
    // that class's lines; its namespace and types can then follow it directly instead of coming
    // after every class. Only the fields copied below reach DescribeRecords; the namespace and
    // types are written here.
    for (const auto& c : ws.m_lstClasses) {
        CWorkSpaceObj one;
        one.m_lstClasses.push_back(std::make_unique<CFileObj>());
        CFileObj& copy = *one.m_lstClasses.back();
        copy.m_strClassName = c->m_strClassName;
        copy.m_strBaseClass = c->m_strBaseClass;
        copy.m_lstBaseClasses = c->m_lstBaseClasses;
        copy.m_strComment = c->m_strComment;
        for (const auto& f : c->m_lstFunctions)
            copy.m_lstFunctions.push_back(std::make_unique<CMemberFunctionObj>(*f));
        for (const auto& v : c->m_lstVariables)
            copy.m_lstVariables.push_back(std::make_unique<CVariableObj>(*v));
        std::string cls = test::DescribeRecords(one, false);
        // The namespace goes at the end of the class's first line, before its member lines: "class
        // box :  [] {}" becomes "class box :  [] {} ns=lib", and a class at the top level ends in
        // "ns=".
        cls.insert(cls.find('\n'), " ns=" + c->m_strNamespace);
        out += cls;
        // One line per declared type: access letter, kind and name, then " = " and the aliased
        // type only when there is one, and the enumerators only when there are any, e.g. "  Tu
        // alias size_type = unsigned" and "  Tu enum mode {on,off=4}".
        for (const auto& t : c->m_lstTypes)
            out += std::string("  T") + acc(t->m_nAccess) + " " + KindName(t->m_nKind) + " " +
                   t->m_strName + (t->m_strType.empty() ? "" : " = " + t->m_strType) +
                   (t->m_lstEnumerators.empty() ? "" : " " + Enumerators(t->m_lstEnumerators)) +
                   "\n";
    }
    // The namespace-level records follow all classes, grouped by sort: namespaces, functions,
    // enums, aliases, variables, then macros, each group in the order of its list. That is why the
    // expected texts put macros last even where the header defines them first.
    const CApiRecords& api = ws.m_apiRecords;
    // The enclosing namespace is empty at the top level, which leaves two blanks in "namespace lib
    // in  [Case.h]"; the namespace's headers are joined with ";".
    for (const auto& n : api.m_lstNamespaces)
        out += "namespace " + n->m_strQualifiedName + " in " + n->m_strNamespace + " [" +
               Joined(n->m_lstHeaderFiles) + "]\n";
    // Five fields split by "|": qualified name, page name, return type, parameters and
    // declaration. Overloads share a qualified name but not a page, so the second lib::write gets
    // "write(0)". A function with no parameters shows two bars side by side.
    for (const auto& f : api.m_lstFunctions)
        out += "function " + f->m_strQualifiedName + "|" + f->m_strPageName + "|" +
               f->m_strReturnType + "|" + Joined(f->m_lstParameters) + "|" +
               f->m_strDeclaration + "\n";
    for (const auto& e : api.m_lstEnums)
        out += "enum " + e->m_strQualifiedName + (e->m_bScoped ? " scoped" : "") +
               (e->m_strUnderlyingType.empty() ? "" : " : " + e->m_strUnderlyingType) + " " +
               Enumerators(e->m_lstEnumerators) + "\n";
    // The typedef flag is tested before the template flag, so a record with both set prints as
    // "typedef".
    for (const auto& a : api.m_lstTypeAliases)
        out += std::string(a->m_bTypedef ? "typedef " : a->m_bTemplate ? "alias template " : "alias ") +
               a->m_strQualifiedName + " = " + a->m_strType + "\n";
    // Variables and constants share one form, name : type | declaration; the anonymous enum's
    // enumerator shows up here as a constant of type "enum".
    for (const auto& v : api.m_lstVariables)
        out += std::string(v->m_bConstant ? "constant " : "variable ") + v->m_strQualifiedName +
               " : " + v->m_strType + "|" + v->m_strDeclaration + "\n";
    // Parameters appear in parentheses only for function-like macros, joined by ";", so LIB_MAX(a,
    // b) prints as "LIB_MAX(a;b)" and the variadic one as "LIB_LOG(fmt;...)".
    for (const auto& m : api.m_lstMacros)
        out += "macro " + m->m_strName + (m->m_bFunctionLike ? "(" + Joined(m->m_lstParameters) + ")" : "") +
               " = " + m->m_strDefinition + "\n";
    return out;
}

// Scans one header with the default options, except for doc comments, and describes the result.
// The table cases call it with doc comments off.
std::string ClangScan(const std::string& path, bool docComments = false) {
    CWorkSpaceObj ws;
    CClangScanOptions options;
    options.docComments = docComments;
    ClangScanHeaderFiles(ws, {path}, options);
    return Describe(ws);
}

// One table row: name becomes the test's name, header is the text written to Case.h, and records
// is the whole Describe text the scan must give, compared as one string.
struct Case {
    const char* name;
    const char* header;
    const char* records;
};

// Every header is written as Case.h, so every namespace record lists [Case.h]. The rows also pin
// what must not appear: the include guard LIB_H and a define inside a block comment give no macro;
// the function MAKE(made) expands to gives no record; friends, a member LIB_DECLARE writes and the
// locals of an inline body are no members; and the out-of-line definitions of base_sink's members
// are no functions.
const Case kCases[] = {
    {"NamespaceWithOverloadedFreeFunction",
     "namespace lib {\n"
     "int write(int x);\n"
     "template <typename T>\n"
     "int write(const T* s, int n = 0) { return n; }\n"
     "inline namespace v2 {\n"
     "void flush();\n"
     "}\n"
     "namespace detail {\n"
     "void helper() {}\n"
     "}\n"
     "}\n"
     "void lib::flush() {}\n",
     "namespace lib in  [Case.h]\n"
     "namespace lib::v2 in lib [Case.h]\n"
     "namespace lib::detail in lib [Case.h]\n"
     "function lib::write|write|int|int x|int write(int x);\n"
     "function lib::write|write(0)|int|const T* s;int n = 0|"
     "template <typename T> int write(const T* s, int n = 0)\n"
     "function lib::flush|flush|void||void flush();\n"
     "function lib::detail::helper|helper|void||void helper()\n"},
    {"EnumClassWithValuesAndAPlainEnum",
     "enum class color : unsigned char { red = 1, green, blue = red + 2 };\n"
     "namespace ui {\n"
     "enum align { left, right = 4 };\n"
     "enum { anonymous_value };\n"
     "}\n",
     "namespace ui in  [Case.h]\n"
     "enum color scoped : unsigned char {red=1,green,blue=red + 2}\n"
     "enum ui::align {left,right=4}\n"
     "constant ui::anonymous_value : enum|enum { anonymous_value };\n"},
    {"AliasTemplateTypedefAndVariables",
     "namespace lib {\n"
     "template <typename T> struct box { T value; };\n"
     "template <typename T> using boxed = box<T>;\n"
     "using int_box = box<int>;\n"
     "typedef unsigned long size_type;\n"
     "constexpr int max_size = 64;\n"
     "extern int counter;\n"
     "}\n",
     "class box :  [] {} ns=lib\n"
     "  Vu T|value|value|s0|\n"
     "namespace lib in  [Case.h]\n"
     "alias template lib::boxed = box<T>\n"
     "alias lib::int_box = box<int>\n"
     "typedef lib::size_type = unsigned long\n"
     "constant lib::max_size : constexpr int|constexpr int max_size = 64;\n"
     "variable lib::counter : int|extern int counter;\n"},
    {"MacrosButNotTheIncludeGuard",
     "#ifndef LIB_H\n"
     "#define LIB_H\n"
     "#define LIB_VERSION 3 // the version\n"
     "#define LIB_MAX(a, b) ((a) > (b) ? (a) : (b))\n"
     "#define LIB_LOG(fmt, ...) \\\n"
     "    log(fmt, __VA_ARGS__)\n"
     "/*\n"
     "#define LIB_COMMENTED 1\n"
     "*/\n"
     "#endif\n",
     "macro LIB_VERSION = 3\n"
     "macro LIB_MAX(a;b) = ((a) > (b) ? (a) : (b))\n"
     "macro LIB_LOG(fmt;...) = log(fmt, __VA_ARGS__)\n"},
    {"NamespaceAMacroOpens",
     "#define LIB_BEGIN namespace lib { inline namespace v1 {\n"
     "#define LIB_END } }\n"
     "LIB_BEGIN\n"
     "void run();\n"
     "LIB_END\n",
     "namespace lib in  [Case.h]\n"
     "namespace lib::v1 in lib [Case.h]\n"
     "function lib::run|run|void||void run();\n"
     "macro LIB_BEGIN = namespace lib { inline namespace v1 {\n"
     "macro LIB_END = } }\n"},
    {"MemberListsHoldMembersOnly",
     "#define LIB_PRIVATE private\n"
     "#define LIB_DECLARE(n) int n##_value;\n"
     "#define LIB_DEPRECATED(since) [[deprecated(since)]]\n"
     "struct alloc {};\n"
     "class widget\n"
     "{\n"
     "public:\n"
     "\tusing size_type = unsigned;\n"
     "\ttypedef int value_type;\n"
     "\tenum class mode { on, off = 4 };\n"
     "\tstruct part { int n; };\n"
     "\tfriend class helper;\n"
     "\tfriend bool operator==(const widget& a, const widget& b) { return a.m_n == b.m_n; }\n"
     "\twidget(const alloc& a = alloc());\n"
     "\tint size(int wd) const\n"
     "\t{\n"
     "\t\tauto out = ctx.out();\n"
     "\t\tstd::tm tm;\n"
     "\t\treturn static_cast<int>(wd.c_encoding());\n"
     "\t}\n"
     "\tLIB_DEPRECATED(\"1.0\") void old();\n"
     "\tLIB_DECLARE(count)\n"
     "LIB_PRIVATE:\n"
     "\tint m_n;\n"
     "\tstatic const int s_k = 1;\n"
     "};\n",
     "class alloc :  [] {} ns=\n"
     "class widget :  [] {} ns=\n"
     "  Fu |widget|const alloc& a = alloc()|widget|v0s0|\n"
     "  Fu int|size|int wd|size|v0s0|\n"
     "  Fu void|old||old|v0s0|\n"
     "  Vi int|m_n|m_n|s0|\n"
     "  Vi const int|s_k|s_k|s1|\n"
     "  Tu alias size_type = unsigned\n"
     "  Tu alias value_type = int\n"
     "  Tu enum mode {on,off=4}\n"
     "  Tu struct part\n"
     "class widget::part :  [] {} ns=\n"
     "  Vu int|n|n|s0|\n"
     "macro LIB_PRIVATE = private\n"
     "macro LIB_DECLARE(n) = int n##_value;\n"
     "macro LIB_DEPRECATED(since) = [[deprecated(since)]]\n"},
    {"OneNameInTwoNamespacesAndBasesAsCxxWritesThem",
     "namespace a { void run(); enum kind { x }; struct yes {}; }\n"
     "namespace b { void run(); enum kind { y };\n"
     "namespace sinks { template <typename M> struct base_sink {}; } }\n"
     "class sink : public a::yes, public b::sinks::base_sink<int>\n"
     "{\n"
     "};\n",
     "class yes :  [] {} ns=a\n"
     "class base_sink :  [] {} ns=b::sinks\n"
     "class sink : yes [a::yes,b::sinks::base_sink<int>] {} ns=\n"
     "namespace a in  [Case.h]\n"
     "namespace b in  [Case.h]\n"
     "namespace b::sinks in b [Case.h]\n"
     "function a::run|run|void||void run();\n"
     "function b::run|run|void||void run();\n"
     "enum a::kind {x}\n"
     "enum b::kind {y}\n"},
    {"WhatAMacroWritesIsNoRecordAndUnknownTypesKeepTheirText",
     "#define MAKE(n) void n();\n"
     "MAKE(made)\n"
     "void good();\n"
     "unknown_type bad();\n"
     "void after(unknown_type x);\n"
     "void last();\n",
     "function good|good|void||void good();\n"
     "function bad|bad|unknown_type||unknown_type bad();\n"
     "function after|after|void|unknown_type x|void after(unknown_type x);\n"
     "function last|last|void||void last();\n"
     "macro MAKE(n) = void n();\n"},
    // Definitions of members of classes clang has not read (an "-inl.h" header listed before
    // the header of its classes) are no free functions.
    {"OutOfLineDefinitionsAreNoFreeFunctions",
     "#define LIB_INLINE inline\n"
     "namespace lib { namespace sinks { template <typename M> struct base_sink; } }\n"
     "template <typename M>\n"
     "LIB_INLINE lib::sinks::base_sink<M>::base_sink(int n) : n_(n) {}\n"
     "template <typename M>\n"
     "LIB_INLINE void lib::sinks::base_sink<M>::flush() {}\n"
     "void plain();\n",
     "namespace lib in  [Case.h]\n"
     "namespace lib::sinks in lib [Case.h]\n"
     "function plain|plain|void||void plain();\n"
     "macro LIB_INLINE = inline\n"},
};

class ApiRecordCases : public ::testing::TestWithParam<Case> {};

// Each case gets a fresh temporary folder, so each scan sees only its own Case.h.
TEST_P(ApiRecordCases, RecordsOfTheHeader) {
    const Case& c = GetParam();
    TempDir dir;
    const std::string path = dir / "Case.h";
    WriteFile(path, c.header);
    EXPECT_EQ(ClangScan(path), c.records);
}

// Each instance is reported under its row's name. gtest accepts only letters, digits and
// underscores there, and every name must be unique.
INSTANTIATE_TEST_SUITE_P(Headers, ApiRecordCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApiRecords, DocumentationCommentsOnlyWhenAskedFor) {
    TempDir dir;
    const std::string path = dir / "Doc.h";
    WriteFile(path, "/// The library.\n"
                    "namespace lib {\n"
                    "/** Writes it. */\n"
                    "int write(int x);\n"
                    "/// Colours.\n"
                    "enum color {\n"
                    "\tred, ///< the red one\n"
                    "};\n"
                    "/// Bigger of two.\n"
                    "#define LIB_MAX(a, b) ((a) > (b) ? (a) : (b))\n"
                    "}\n");
    for (bool on : {false, true}) {
        CWorkSpaceObj ws;
        CClangScanOptions options;
        options.docComments = on;
        ClangScanHeaderFiles(ws, {path}, options);
        const CApiRecords& api = ws.m_apiRecords;
        ASSERT_EQ(api.m_lstNamespaces.size(), 1u);
        ASSERT_EQ(api.m_lstFunctions.size(), 1u);
        ASSERT_EQ(api.m_lstEnums.size(), 1u);
        ASSERT_EQ(api.m_lstMacros.size(), 1u);
        ASSERT_EQ(api.m_lstEnums[0]->m_lstEnumerators.size(), 1u);
        EXPECT_EQ(api.m_lstNamespaces[0]->m_strDocComment, on ? "/// The library." : "");
        EXPECT_EQ(api.m_lstFunctions[0]->m_strDocComment, on ? "/** Writes it. */" : "");
        EXPECT_EQ(api.m_lstEnums[0]->m_strDocComment, on ? "/// Colours." : "");
        EXPECT_EQ(api.m_lstEnums[0]->m_lstEnumerators[0].m_strDocComment,
                  on ? "///< the red one" : "");
        EXPECT_EQ(api.m_lstMacros[0]->m_strDocComment, on ? "/// Bigger of two." : "");
    }
}

// Two headers in one scan. Namespace lib, opened in both, becomes one record listing A.h;B.h, and
// f(double) from B.h counts as an overload of lib::f from A.h, so its page is "f(0)". other::f has
// a different qualified name and keeps the page "f". The parameters are unnamed, so the parameter
// field holds just the type.
TEST(ApiRecords, OverloadsOfHeadersScannedTogetherGetPagesOfTheirOwn) {
    TempDir dir;
    WriteFile(dir / "A.h", "namespace lib { void f(int); void g(); }\n");
    WriteFile(dir / "B.h", "namespace lib { void f(double); }\nnamespace other { void f(); }\n");
    CWorkSpaceObj ws;
    ClangScanHeaderFiles(ws, {dir / "A.h", dir / "B.h"}, CClangScanOptions());
    EXPECT_EQ(Describe(ws), "namespace lib in  [A.h;B.h]\n"
                            "namespace other in  [B.h]\n"
                            "function lib::f|f|void|int|void f(int);\n"
                            "function lib::g|g|void||void g();\n"
                            "function lib::f|f(0)|void|double|void f(double);\n"
                            "function other::f|f|void||void f();\n");
}

TEST(MacroDefinitions, DirectivesOnlyOutsideComments) {
    const auto macros = clangscan::MacroDefinitionsOf(
        "  #  define SPACED(x)  x  /* c */\n"
        "int s = 1; /* #define IN_BLOCK\n"
        "#define STILL_IN_BLOCK */\n"
        "const char* t = \"/*\";\n"
        "#define AFTER_STRING\n"
        "#define OBJECT (x)\n"
        "#if !defined(GUARD)\n"
        "#define GUARD\n");
    ASSERT_EQ(macros.size(), 3u);
    EXPECT_EQ(macros[0].declaration, "#define SPACED(x) x");
    EXPECT_EQ(macros[1].declaration, "#define AFTER_STRING");
    // A blank before "(" makes an object-like macro.
    EXPECT_FALSE(macros[2].functionLike);
    EXPECT_EQ(macros[2].declaration, "#define OBJECT (x)");
}

} // namespace
