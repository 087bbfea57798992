/*
 * Turns a looked-up text into a finished description. PhrasesFor picks the language's set, and
 * each Find function takes one of its four tables. MatchPhraseRow scans that table's rows in order
 * and stops at the first match, and BuildPhrase wraps the chosen row's text and fills its slot.
 * When several rows would match, the earlier one wins, so the order of rows in a table is part of
 * its meaning.
 */
#include "htmlgen/PhraseTables.h"

#include "htmlgen/PageCommon.h"
#include "platform/Codes.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// The rule decides what m_strKey is compared with. ClassName rows ignore the key, which is null
// there, and Fallback rows never match, even if one is placed among the rows.
bool RowMatches(const CPhraseRow& row, std::string_view text, std::string_view className) {
    switch (row.m_nRule) {
    case PhraseRule::Prefix:
        return StartsWith(text, row.m_strKey);
    case PhraseRule::Exact:
        return text == row.m_strKey;
    case PhraseRule::ClassName:
        return text == className;
    case PhraseRule::Contains:
        return Contains(text, row.m_strKey);
    case PhraseRule::Fallback:
        return false;
    }
    return false;
}

// A CutType slot takes the text before its last '*'. "CWnd *" gives "CWnd ", which is trimmed to
// "CWnd" only when the table asks for it, and "char**" gives "char*". A text with no '*' stays
// whole, and a None slot yields an empty string.
std::string SlotValue(const CPhraseRow& row, const CPhraseTable& table, std::string_view text,
                      std::string_view className, std::string_view memberName) {
    switch (row.m_nSlot) {
    case PhraseSlot::ClassName:
        return HtmlEscape(className);
    case PhraseSlot::MemberName:
        return HtmlEscape(memberName);
    case PhraseSlot::CutType: {
        const size_t star = text.rfind('*');
        std::string_view cut = star == std::string_view::npos ? text : text.substr(0, star);
        if (table.m_bTrimCutType)
            cut = TrimView(cut);
        return HtmlEscape(cut);
    }
    case PhraseSlot::None:
        break;
    }
    return std::string();
}

// Every slot marker in the body gets the same slot value, and all other bytes are copied
// unescaped. The wrap index must lie inside the table's wraps.
std::string BuildPhrase(const CPhraseRow& row, const CPhraseTable& table, PhraseForm form,
                        std::string_view text, std::string_view className,
                        std::string_view memberName) {
    const bool member = form == PhraseForm::MemberPage;
    const char* body = member && row.m_strLongText ? row.m_strLongText : row.m_strText;
    const CPhraseWrap& wrap = table.m_lstWraps[member ? row.m_nMemberWrap : row.m_nClassWrap];
    std::string out = wrap.m_strBefore;
    for (const char* p = body; *p; ++p) {
        if (*p == PHRASE_SLOT)
            out += SlotValue(row, table, text, className, memberName);
        else
            out += *p;
    }
    out += wrap.m_strAfter;
    return out;
}

} // namespace

const CPhraseSet& PhrasesFor(int language) {
    switch (language) {
    case LANGUAGE_ENG:
        return EnglishPhrases();
    case LANGUAGE_GB5:
        return TraditionalPhrases();
    default:
        return SimplifiedPhrases();
    }
}

// An empty table, or one where no row matches, yields -1.
int MatchPhraseRow(const CPhraseTable& table, std::string_view text, std::string_view className) {
    for (size_t i = 0; i < table.m_lstRows.size(); ++i) {
        if (RowMatches(table.m_lstRows[i], text, className))
            return static_cast<int>(i);
    }
    return -1;
}

// The fallback row goes through the same wrapping and slot filling as any other row.
std::string LookUpPhrase(const CPhraseTable& table, PhraseForm form, std::string_view text,
                         std::string_view className, std::string_view memberName) {
    const int index = MatchPhraseRow(table, text, className);
    const CPhraseRow& row = index < 0 ? table.m_fallback : table.m_lstRows[index];
    return BuildPhrase(row, table, form, text, className, memberName);
}

// The function name is both the key and the MemberName slot value, so the Init row names
// InitDialog itself.
std::string FindRemarkPhrase(int language, PhraseForm form, const std::string& functionName,
                             const std::string& className) {
    return LookUpPhrase(*PhrasesFor(language).m_pRemarks, form, functionName, className,
                        functionName);
}

// These lookups fix the member page form and pass empty names, so a ClassName or MemberName slot
// here would be filled with nothing.
std::string FindReturnPhrase(int language, const std::string& returnType) {
    return LookUpPhrase(*PhrasesFor(language).m_pReturns, PhraseForm::MemberPage, returnType, {},
                        {});
}

std::string FindParameterPhrase(int language, const std::string& parameter) {
    return LookUpPhrase(*PhrasesFor(language).m_pParameters, PhraseForm::MemberPage, parameter, {},
                        {});
}

std::string FindTypePhrase(int language, PhraseForm form, const std::string& type) {
    return LookUpPhrase(*PhrasesFor(language).m_pTypes, form, type, {}, {});
}

} // namespace tolvane
