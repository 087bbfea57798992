#pragma once
// Fixed page texts of the Chinese forms. They are written in the source as UTF-8 and turned
// into the page's code page once, at first use. A text that the code page cannot hold is a
// fault of the program, reported at once instead of writing a page with holes in it.
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "htmlgen/PhraseTables.h"

namespace tolvane {

// Code page names for iconv: the pages declare gb2312 and big5, so the fixed texts must
// fit those sets exactly (GBK and Big5 extensions would not show in every browser).
inline constexpr const char* kPageCodeGb2312 = "GB2312";
inline constexpr const char* kPageCodeBig5 = "BIG5";

// The text in `codePage`; throws std::runtime_error naming the text when it does not convert.
std::string EncodeFixedText(std::string_view utf8, const char* codePage);

// A list of fixed texts, converted all together when the list is made.
class CLocalTexts {
public:
    CLocalTexts(std::span<const char* const> utf8, const char* codePage);
    const std::string& operator[](size_t index) const { return m_lstTexts[index]; }
    size_t size() const { return m_lstTexts.size(); }

private:
    std::vector<std::string> m_lstTexts;
};

// A phrase set written in UTF-8, with every key, text and wrap converted to `codePage`.
class CEncodedPhrases {
public:
    CEncodedPhrases(const CPhraseSet& utf8, const char* codePage);
    CEncodedPhrases(const CEncodedPhrases&) = delete;
    CEncodedPhrases& operator=(const CEncodedPhrases&) = delete;
    const CPhraseSet& Set() const { return m_set; }

private:
    struct CTable {
        std::vector<CPhraseRow> m_lstRows;
        std::vector<CPhraseWrap> m_lstWraps;
        CPhraseTable m_table{};
    };

    const char* Keep(const char* utf8, const char* codePage);
    void Convert(const CPhraseTable& from, CTable& to, const char* codePage);
    CPhraseRow ConvertRow(const CPhraseRow& row, const char* codePage);

    std::deque<std::string> m_lstStore; // element addresses stay put as it grows
    CTable m_remarks, m_returns, m_parameters, m_types;
    CPhraseSet m_set{};
};

} // namespace tolvane
