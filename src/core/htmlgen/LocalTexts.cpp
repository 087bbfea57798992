/*
 * Converts the built-in UTF-8 texts into a page code page and throws on the first text that does
 * not convert. CLocalTexts converts a plain list when it is made. CEncodedPhrases rebuilds four
 * phrase tables whose rows point into its own store of converted strings, then points its phrase
 * set at those tables.
 */
#include "htmlgen/LocalTexts.h"

#include <stdexcept>

#include "platform/Encoding.h"

namespace tolvane {

std::string EncodeFixedText(std::string_view utf8, const char* codePage) {
    std::optional<std::string> out = ConvertEncoding(utf8, "UTF-8", codePage);
    // An empty result means the conversion failed; the message names both the text and the code
    // page.
    if (!out)
        throw std::runtime_error("the built-in text \"" + std::string(utf8) +
                                 "\" cannot be written in " + codePage);
    return *out;
}

CLocalTexts::CLocalTexts(std::span<const char* const> utf8, const char* codePage) {
    m_lstTexts.reserve(utf8.size());
    for (const char* text : utf8)
        m_lstTexts.push_back(EncodeFixedText(text, codePage));
}

CEncodedPhrases::CEncodedPhrases(const CPhraseSet& utf8, const char* codePage) {
    Convert(*utf8.m_pRemarks, m_remarks, codePage);
    Convert(*utf8.m_pReturns, m_returns, codePage);
    Convert(*utf8.m_pParameters, m_parameters, codePage);
    Convert(*utf8.m_pTypes, m_types, codePage);
    m_set = {&m_remarks.m_table, &m_returns.m_table, &m_parameters.m_table, &m_types.m_table};
}

const char* CEncodedPhrases::Keep(const char* utf8, const char* codePage) {
    // A null text stays null instead of becoming an empty string.
    if (!utf8)
        return nullptr;
    m_lstStore.push_back(EncodeFixedText(utf8, codePage));
    // The deque leaves earlier elements in place on push_back, so the pointers already handed out
    // stay valid.
    return m_lstStore.back().c_str();
}

CPhraseRow CEncodedPhrases::ConvertRow(const CPhraseRow& row, const char* codePage) {
    CPhraseRow out = row;
    // Keys are ASCII type and name prefixes; they pass through unchanged but are checked too.
    out.m_strKey = Keep(row.m_strKey, codePage);
    out.m_strText = Keep(row.m_strText, codePage);
    out.m_strLongText = Keep(row.m_strLongText, codePage);
    return out;
}

void CEncodedPhrases::Convert(const CPhraseTable& from, CTable& to, const char* codePage) {
    for (const CPhraseRow& row : from.m_lstRows)
        to.m_lstRows.push_back(ConvertRow(row, codePage));
    for (const CPhraseWrap& wrap : from.m_lstWraps)
        to.m_lstWraps.push_back(
            {Keep(wrap.m_strBefore, codePage), Keep(wrap.m_strAfter, codePage)});
    // The table is assembled only once both lists are complete, and the fallback row is converted
    // like the others.
    to.m_table = {to.m_lstRows, ConvertRow(from.m_fallback, codePage), to.m_lstWraps,
                  from.m_bTrimCutType};
}

} // namespace tolvane
