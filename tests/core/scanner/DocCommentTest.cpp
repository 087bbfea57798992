// Documentation comments: which comment belongs to which declaration, and what the parser
// makes of a comment's commands and markup.
#include <gtest/gtest.h>

#include "scanner/DocComment.h"
#include "scanner/DocCommentIndex.h"
#include "scanner/HeaderScanner.h"

using namespace tolvane;

namespace {

// One attachment case: a header holding a single class CFoo, the member whose record is checked,
// and the comment text that record should carry.
struct AttachCase {
    const char* name;
    const char* header; // CFoo's body holds the member f (or the class is documented)
    const char* member; // "" for the class's own comment
    // The comment exactly as written in the header, with its markers kept and later lines keeping
    // their indentation, as in "/// Does f.\n  /// Really."; an empty string means the member gets
    // no comment.
    const char* expected;
};

// Every header here holds exactly one class, since the test asserts a single class before looking
// at members. The cases set a comment that belongs to the member apart from one that does not. A
// comment belongs when it is directly above, trailing on the member's own line, or above with only
// blank lines, template heads, export macros or a return-type line between. It does not belong
// when it is a plain comment parted by a blank line, a trailing comment of the line above, a
// comment inside an earlier body, or markers inside a string.
const AttachCase kAttachCases[] = {
    {"javadoc block", "class CFoo\n{\npublic:\n/** Does f. */\nint f();\n};\n", "f",
     "/** Does f. */"},
    {"qt block", "class CFoo\n{\npublic:\n/*! Does f. */\nint f();\n};\n", "f", "/*! Does f. */"},
    {"run of /// lines with a blank line before the declaration",
     "class CFoo\n{\npublic:\n  /// Does f.\n  /// Really.\n\n  int f();\n};\n", "f",
     "/// Does f.\n  /// Really."},
    {"//! lines", "class CFoo\n{\npublic:\n//! Does f.\nint f();\n};\n", "f", "//! Does f."},
    {"plain // right above", "class CFoo\n{\npublic:\n// Does f.\nint f();\n};\n", "f",
     "// Does f."},
    {"plain // with a blank line between is not the member's",
     "class CFoo\n{\npublic:\n// A section.\n\nint f();\n};\n", "f", ""},
    {"plain /* */ right above", "class CFoo\n{\npublic:\n/* Does f. */\nint f();\n};\n", "f",
     "/* Does f. */"},
    {"trailing ///<", "class CFoo\n{\npublic:\nint f(); ///< Does f.\n};\n", "f", "///< Does f."},
    {"trailing //!<", "class CFoo\n{\npublic:\nint f; //!< The f.\n};\n", "f", "//!< The f."},
    {"a trailing plain comment of the line above is not the member's",
     "class CFoo\n{\npublic:\nint g(); // about g\nint f();\n};\n", "f", ""},
    {"a trailing doc comment of the line above is not the member's",
     "class CFoo\n{\npublic:\nint g; ///< about g\nint f;\n};\n", "f", ""},
    {"the nearest of two blocks",
     "class CFoo\n{\npublic:\n/// @name Group\n/// @{\n\n/// Does f.\nint f();\n};\n", "f",
     "/// Does f."},
    {"a separator line belongs to the run", "class CFoo\n{\npublic:\n////////\n/// Does f.\nint f();\n};\n",
     "f", "////////\n/// Does f."},
    {"a template head does not part comment and member",
     "class CFoo\n{\npublic:\n/// Does f.\ntemplate <class T>\nint f(T t);\n};\n", "f",
     "/// Does f."},
    {"a comment inside the body before is not the member's",
     "class CFoo\n{\npublic:\nint g() {\n  // inside g\n  return 1;\n}\nint f();\n};\n", "f", ""},
    {"a class comment above the class line", "// A rectangle, optionally filled.\nclass CFoo\n{\n};\n",
     "", "// A rectangle, optionally filled."},
    {"a doc block before the class with blank lines between",
     "/**\n * The foo.\n */\n\nclass CFoo\n{\n};\n", "", "/**\n * The foo.\n */"},
    {"an export macro line does not part them",
     "/** A formatting error. */\nFMT_CLASS_API\nclass FMT_API CFoo\n{\n};\n", "",
     "/** A formatting error. */"},
    {"a class line inside the comment is read as the class after it",
     "/**\n  A buffer, an internal\n  class and not for use.\n */\ntemplate <typename T> class buffer {\n};\n",
     "", "/**\n  A buffer, an internal\n  class and not for use.\n */"},
    {"a return type on a line of its own does not part them",
     "class CFoo\n{\npublic:\n/// Does f.\ntemplate<typename T>\nstatic T\nf(const T& t)\n{\n}\n};\n",
     "f", "/// Does f."},
    {"a statement between parts them",
     "class CFoo\n{\npublic:\n/// Does g.\nint g;\nint f;\n};\n", "f", ""},
    {"comment markers in a string are no comment",
     "class CFoo\n{\npublic:\nconst char* s = \"/** no */\";\nint f();\n};\n", "f", ""},
};

class AttachCases : public ::testing::TestWithParam<AttachCase> {};

// Scans the header with doc comments switched on. It then takes the class's own comment when the
// member name is empty, otherwise the comment of the function or variable with that name.
TEST_P(AttachCases, GivesTheComment) {
    const AttachCase& c = GetParam();
    CWorkSpaceObj ws;
    // Without this flag the scanner leaves every doc comment empty, as OffLeavesTheRecordsWithout
    // shows.
    ws.m_bDocComments = 1;
    ScanHeaderText(ws, "Foo.h", c.header);
    ASSERT_EQ(ws.m_lstClasses.size(), 1u);
    const CFileObj& cls = *ws.m_lstClasses[0];
    // Stays "(no member)" when no function or variable has the name, so a missing record fails
    // differently from a record whose comment is empty.
    std::string got = "(no member)";
    if (std::string(c.member).empty())
        got = cls.m_strDocComment;
    for (const auto& fn : cls.m_lstFunctions)
        if (fn->m_strName == c.member)
            got = fn->m_strDocComment;
    // Variables are searched after functions, so if both had the name, the variable's comment
    // would be the one compared.
    for (const auto& var : cls.m_lstVariables)
        if (var->m_strName == c.member)
            got = var->m_strDocComment;
    // The case name is streamed so a failing parameter is identified by its description rather
    // than its index.
    EXPECT_EQ(got, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Styles, AttachCases, ::testing::ValuesIn(kAttachCases));

// Same kind of header as the attachment cases, but with m_bDocComments left as constructed: both
// the class comment and f's comment stay empty.
TEST(DocComments, OffLeavesTheRecordsWithout) {
    CWorkSpaceObj ws;
    ScanHeaderText(ws, "Foo.h", "/// The foo.\nclass CFoo\n{\npublic:\n/// Does f.\nint f();\n};\n");
    ASSERT_EQ(ws.m_lstClasses.size(), 1u);
    EXPECT_EQ(ws.m_lstClasses[0]->m_strDocComment, "");
    EXPECT_EQ(ws.m_lstClasses[0]->m_lstFunctions[0]->m_strDocComment, "");
}

// The parts of a parsed comment in one line: each part's blocks joined by "|", code blocks
// marked "code:", list items "-" and "#".
std::string Text(const CDocText& text) {
    // Flattens a parsed text into one line so whole comments can be compared as strings. For
    // example, a Code block "a  b" followed by an Item "one" gives "code:a  b|-one".
    std::string out;
    for (const CDocBlock& b : text) {
        if (!out.empty())
            out += "|";
        // Any kind other than code and the two item kinds, such as a paragraph, gets no prefix.
        out += b.m_nKind == CDocBlock::Code           ? "code:"
               : b.m_nKind == CDocBlock::Item         ? "-"
               : b.m_nKind == CDocBlock::NumberedItem ? "#"
                                                      : "";
        out += b.m_strText;
    }
    return out;
}

// Lists a parsed comment's parts in a fixed order: brief always, so "brief=" when there is none.
// Then come details, params, tparams, returns, retvals, throws, see-also and labelled sections,
// each only when present. An entry with no text still appears, as "param(d)=".
std::string Describe(const CDocComment& d) {
    std::string out = "brief=" + Text(d.m_brief);
    if (!d.m_details.empty())
        out += " details=" + Text(d.m_details);
    // Prints the entry's name and, only when set, its direction in brackets; "[in, out]" in the
    // source comes out as "[in,out]".
    auto entries = [&](const char* what, const std::vector<CDocEntry>& list) {
        for (const CDocEntry& e : list)
            out += std::string(" ") + what + "(" + e.m_strName +
                   (e.m_strDirection.empty() ? "" : "[" + e.m_strDirection + "]") +
                   ")=" + Text(e.m_text);
    };
    entries("param", d.m_lstParams);
    entries("tparam", d.m_lstTemplateParams);
    if (!d.m_returns.empty())
        out += " returns=" + Text(d.m_returns);
    entries("retval", d.m_lstRetvals);
    entries("throws", d.m_lstThrows);
    if (!d.m_seeAlso.empty())
        out += " see=" + Text(d.m_seeAlso);
    // Indexed by m_nLabel, so this order must follow the parser's label numbering; "@attention" is
    // expected to come out under "warning".
    static const char* const kLabels[] = {"note", "warning", "deprecated", "since", "pre", "post"};
    for (const CDocLabelled& l : d.m_lstLabelled)
        out += std::string(" ") + kLabels[l.m_nLabel] + "=" + Text(l.m_text);
    return out;
}

struct ParseCase {
    const char* comment;
    const char* expected;
};

// Each comment is parsed on its own, with no header around it. Without an explicit brief, the
// first paragraph becomes the brief. Commands such as @param pull their lines out of the
// paragraphs, and a paragraph after them still goes to the brief or details. Grouping commands
// (@name, @{, @}, @defgroup, @ingroup, @addtogroup) leave no text, while unknown commands and
// words holding "@" stay in the text.
const ParseCase kParseCases[] = {
    {"/** @brief Short.\n *\n * Long text\n * goes on. */", "brief=Short. details=Long text goes on."},
    {"/** @brief A brief runs\n * to the blank line. */", "brief=A brief runs to the blank line."},
    {"/// First paragraph\n/// continues.\n///\n/// Second.",
     "brief=First paragraph continues. details=Second."},
    {"/**\n * Leading stars go.\n */", "brief=Leading stars go."},
    {"///< After the member.", "brief=After the member."},
    {"/**< After the member. */", "brief=After the member."},
    {"/*! \\brief Qt style. */", "brief=Qt style."},
    {"/// @param[in] a the a\n/// @param[out] b the b\n/// @param[in, out] c the c\n/// @param d",
     "brief= param(a[in])=the a param(b[out])=the b param(c[in,out])=the c param(d)="},
    {"/// \\tparam T the type\n/// \\return the size\n/// \\retval 0 nothing",
     "brief= tparam(T)=the type returns=the size retval(0)=nothing"},
    {"/// @throw std::out_of_range if i is too large\n/// @throws E1 e1\n/// @exception E2 e2",
     "brief= throws(std::out_of_range)=if i is too large throws(E1)=e1 throws(E2)=e2"},
    {"/// Does it.\n/// @sa at(), operator[]\n/// @see CFoo::Bar",
     "brief=Does it. see=at(), operator[]|CFoo::Bar"},
    {"/// @note n\n/// @warning w\n/// @attention a\n/// @deprecated d\n/// @since 3.1\n"
     "/// @pre p\n/// @post q",
     "brief= note=n warning=w warning=a deprecated=d since=3.1 pre=p post=q"},
    {"/// @param x the x\n///\n/// Back in the details.",
     "brief=Back in the details. param(x)=the x"},
    {"/// @name element access\n/// Access to the value.\n/// @{", "brief=Access to the value."},
    {"/// @}", "brief="},
    {"/** @defgroup g The group\n * @ingroup h\n * @addtogroup g\n * Text. */", "brief=Text."},
    {"/// Text.\n/// \\code\n///   int x;\n///     ++x;\n/// \\endcode",
     "brief=Text. details=code:int x;\n  ++x;"},
    {"/// @verbatim a  b @endverbatim", "brief= details=code:a  b"},
    {"/**\n  \\rst\n  Makes a ``buffer`` of :class:`fmt::memory`.\n\n  More.\n  \\endrst\n */",
     "brief=Makes a `buffer` of `fmt::memory`. details=code:Makes a ``buffer`` of "
     ":class:`fmt::memory`.\n\nMore."},
    {"/// Text.\n/// ```\n/// a < b\n/// ```", "brief=Text. details=code:a < b"},
    {"/// Items:\n/// - one\n/// - two\n///   more\n/// 1. first",
     "brief=Items: details=-one|-two more|#first"},
    {"/**\n * Items:\n * * one\n * * two\n */", "brief=Items: details=-one|-two"},
    {"/******************/\n/// Text.\n/******************/", "brief=Text."},
    {"/// ---------\n/// Text.\n/// =========", "brief=Text."},
    {"/// Unknown @foo and \\bar stay for the page.", "brief=Unknown @foo and \\bar stay for the page."},
    {"/// Mail me@example.com.", "brief=Mail me@example.com."},
    {"/** One line @brief Short. @return r */", "brief=Short. details=One line returns=r"},
};

class ParseCases : public ::testing::TestWithParam<ParseCase> {};

// The raw comment is streamed on failure so the case can be found.
TEST_P(ParseCases, GivesTheParts) {
    EXPECT_EQ(Describe(ParseDocComment(GetParam().comment)), GetParam().expected)
        << GetParam().comment;
}

INSTANTIATE_TEST_SUITE_P(Commands, ParseCases, ::testing::ValuesIn(kParseCases));

TEST(DocComments, DoubleByteSecondBytesAreNoCommands) {
    // Big5 U+8A31 is B3 5C: its second byte is a backslash.
    const std::string comment = "/// \xB3\\param x\n/// @param y the y";
    // With the second argument true, the byte 0xB3 takes the following backslash as its second
    // byte. So "\param x" stays brief text and only y becomes a parameter.
    EXPECT_EQ(Describe(ParseDocComment(comment, true)),
              "brief=\xB3\\param x param(y)=the y");
    // Read as single bytes, the backslash starts a command.
    EXPECT_EQ(ParseDocComment(comment, false).m_lstParams.size(), 2u);
}

// ParameterName gives the declared name of one parameter, dropping default values, array extents
// and pack dots. It gives an empty string when the parameter is a type alone, including multi-word
// and qualified types.
TEST(DocComments, ParameterNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"int nWidth", "nWidth"},
        {"const std::string& name = {}", "name"},
        {"CDC* pDC", "pDC"},
        {"char buf[10]", "buf"},
        {"T&&... args", "args"},
        {"int", ""},
        {"unsigned int", ""},
        {"std::size_t", ""},
        {"void", ""},
        {"...", ""},
        {"basic_string_view<Char> fmt = default_fmt()", "fmt"},
    };
    for (const auto& [parameter, name] : cases)
        EXPECT_EQ(ParameterName(parameter), name) << parameter;
}

// CodeStartAfter(0) skips spaces, line comments, block comments and blank lines, and returns the
// offset of the first code character.
TEST(DocComments, CodeStartSkipsBlanksAndComments) {
    const std::string text = "  // a\n  /* b */\n\n  int f();\n";
    CDocCommentIndex index(text);
    EXPECT_EQ(index.CodeStartAfter(0), text.find("int"));
}

} // namespace
