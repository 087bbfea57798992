#pragma once
// Generated descriptions for members that carry no comment. Each table is an ordered list
// of rows; the first row whose key matches the looked-up text gives the phrase, and a
// fallback row covers the rest. Each language supplies its own set of four tables.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tolvane {

// The class page uses the short form; the member pages use a longer form for some rows.
enum class PhraseForm { ClassPage, MemberPage };

enum class PhraseRule {
    Prefix,    // the text begins with the key
    Exact,     // the text equals the key
    ClassName, // the text (a function name) equals the class name: a constructor
    Contains,  // the key occurs anywhere in the text
    Fallback,  // the table's last resort; never tested
};

// What replaces the slot marker in a phrase text.
enum class PhraseSlot {
    None,
    ClassName,
    MemberName,
    CutType, // the looked-up text up to its last "*"
};

// Marks the one place in a phrase text that is filled in. Byte 0x01 occurs in no text of
// any supported code page (not even as a Big5 trail byte), so it cannot clash.
inline constexpr char PHRASE_SLOT = '\x01';

// The text written around a phrase.
struct CPhraseWrap {
    const char* m_strBefore;
    const char* m_strAfter;
};

struct CPhraseRow {
    PhraseRule m_nRule;
    const char* m_strKey; // null for ClassName and Fallback rows
    PhraseSlot m_nSlot;
    const char* m_strText;               // the class page form
    const char* m_strLongText = nullptr; // the member page form when it differs
    int m_nClassWrap = 0;                // index into the table's wraps, class page form
    int m_nMemberWrap = 0;               // the same for the member page form
};

struct CPhraseTable {
    std::span<const CPhraseRow> m_lstRows;
    CPhraseRow m_fallback;
    std::span<const CPhraseWrap> m_lstWraps;
    bool m_bTrimCutType; // strip white space around a cut-out type
};

struct CPhraseSet {
    const CPhraseTable* m_pRemarks;    // keyed by the function name
    const CPhraseTable* m_pReturns;    // keyed by the return type
    const CPhraseTable* m_pParameters; // keyed by one parameter text
    const CPhraseTable* m_pTypes;      // keyed by a variable's type
};

const CPhraseSet& EnglishPhrases();
// The Chinese sets, converted to GB2312 and Big5 at first use; a text that does not convert
// throws std::runtime_error.
const CPhraseSet& SimplifiedPhrases();
const CPhraseSet& TraditionalPhrases();
// The set of a language code; any code other than English and Traditional Chinese reads the
// Simplified Chinese set, as the build writes Simplified pages for it.
const CPhraseSet& PhrasesFor(int language);

// The index of the first matching row, or -1 when the fallback applies.
int MatchPhraseRow(const CPhraseTable& table, std::string_view text, std::string_view className);

// The wrapped phrase for `text`. Names and cut-out types put into the slot are HTML-escaped.
std::string LookUpPhrase(const CPhraseTable& table, PhraseForm form, std::string_view text,
                         std::string_view className, std::string_view memberName);

std::string FindRemarkPhrase(int language, PhraseForm form, const std::string& functionName,
                             const std::string& className);
std::string FindReturnPhrase(int language, const std::string& returnType);
std::string FindParameterPhrase(int language, const std::string& parameter);
std::string FindTypePhrase(int language, PhraseForm form, const std::string& type);

} // namespace tolvane
