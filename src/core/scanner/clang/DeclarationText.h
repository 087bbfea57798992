#pragma once
// The source text of a declaration as the clang scanner reads it: positions of bodies and
// ends, the text joined as the textual scanner joins it, and the names written in it. Only
// the header's own bytes go in and come out: nothing here asks clang.
#include <set>
#include <string>
#include <string_view>

#include "model/Records.h"

namespace tolvane::clangscan {

bool IsIdent(char c);
// Skips blanks and comments from `p`.
size_t SkipSpace(const std::string& t, size_t p);
// From an opening brace at `p`, the position after its closing brace (comments, strings and
// character literals skipped); the end of the text when it has none.
size_t MatchBrace(const std::string& t, size_t p);
// The end of a declaration whose clang extent ends at `end`: its semicolon, or its body (and
// a constructor's initialisers before it), are part of it.
size_t ExtendDeclaration(const std::string& t, size_t end, size_t limit);
// Source text as one line, as the textual scanner joins a declaration: comments removed,
// each line trimmed, lines joined without a separator (one blank only where two words
// would otherwise run together).
std::string JoinedText(std::string_view t);
// The template arguments written at `p` after a class name ("<QString, T *>", joined as a
// declaration is); empty when none stand there.
std::string WrittenArguments(const std::string& t, size_t p, size_t limit);
// Template arguments too long for a file name keep their outer level: the lists inside
// them read "<...>" ("<T, std::enable_if_t<...>>"), or the whole list when that is still
// too long.
std::string ShortArguments(const std::string& args);
// The part of a class name before its first "::" outside template arguments.
std::string_view OutermostName(std::string_view name);
bool ContainsWord(std::string_view text, std::string_view word);
// Whether the text holds a directive that reads another file (#include, #embed, #import): a
// declaration written around one would take part of its text from that file.
bool BringsOtherFile(std::string_view text);
// Words between "class" (or "struct") and the class name that are written like macros:
// export and attribute macros, which the header may define in a file that is not there. An
// empty definition of each (kept when the header defines it itself) lets clang read the class.
std::set<std::string> ExportMacroCandidates(const std::string& t);

// What the textual rules may name a member when they read a line clang could not: a C++
// name, an operator or a destructor; never a keyword or a piece of an expression or of a
// template head ("static_cast<int>", ">basic_json", "get_to(T", "&name").
bool IsMemberName(std::string_view name);
// Whether a declaration the textual rules read declares no member however they would read
// it: an alias, a friend, a static_assert.
bool DeclaresNoMember(std::string_view decl);
// Takes out of the record the members the two rules above refuse.
void DropNonMembers(CFileObj& record);

} // namespace tolvane::clangscan
