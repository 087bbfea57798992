#include "import/Big2GBObj.h"

#include "import/GbBig5Tables.h"
#include "platform/FileUtil.h"

namespace tolvane {

bool AFBig2GBObj::LoadFile(const std::string& path) {
    // The whole file goes in, zero bytes and all: a page with a stray NUL must not lose
    // the text after it when it is written back.
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    m_strText += *bytes;
    m_strText += '\n';
    SplitLines();
    return true;
}

int AFBig2GBObj::SplitLines() {
    m_arrLines.clear();
    std::string line;
    bool bOpen = false; // text after the last line feed
    for (char c : m_strText) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_arrLines.push_back(std::move(line));
            line.clear();
            bOpen = false;
        } else {
            if (c == '\t')
                line.append(8, ' ');
            else
                line += c;
            bOpen = true;
        }
    }
    // A text without a line feed (a file name, say) is one line; so is the rest after
    // the last line feed.
    if (bOpen || m_arrLines.empty())
        m_arrLines.push_back(std::move(line));
    m_nLines = static_cast<int>(m_arrLines.size());
    return m_nLines;
}

bool AFBig2GBObj::SaveFile(const std::string& path) const {
    std::string out;
    for (const std::string& line : m_arrLines) {
        out += line;
        out += '\n';
    }
    return WriteFileAtomic(path, out, false);
}

namespace {

bool IsHigh(unsigned char c, unsigned char from) {
    return c >= from && c != 0xFF;
}

} // namespace

std::string ConvertLineGbToBig5(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        auto lead = static_cast<unsigned char>(line[i]);
        auto trail = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        if (!IsHigh(lead, 0xA1) || !IsHigh(trail, 0xA1)) {
            out += line[i];
            continue;
        }
        ++i;
        // The ideographic comma and full stop and the curly double quotes have no plain
        // counterpart worth keeping in Big5 pages; they become ASCII. Only whole
        // characters are replaced, never a byte pair that straddles two characters.
        if (lead == 0xA1 && (trail == 0xA2 || trail == 0xA3)) {
            out += '.';
            continue;
        }
        if (lead == 0xA1 && (trail == 0xB0 || trail == 0xB1)) {
            out += '"';
            continue;
        }
        // GB2312 has no rows 0xAA-0xAF: the table skips them, so leads from 0xB0 sit
        // seven rows lower and the empty leads fall on the first character rows.
        size_t row = lead <= 0xAF ? lead - 0xA1u : lead - 0xA7u;
        size_t at = (row * kGbToBig5Entries + (trail - 0xA1u)) * 2;
        out += static_cast<char>(kGbToBig5Table[at]);
        out += static_cast<char>(kGbToBig5Table[at + 1]);
    }
    return out;
}

std::string ConvertLineBig5ToGb(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        auto lead = static_cast<unsigned char>(line[i]);
        auto trail = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        if (!IsHigh(lead, 0xA1) || !IsHigh(trail, 0x40)) {
            out += line[i];
            continue;
        }
        ++i;
        size_t at = ((lead - 0xA1u) * kBig5ToGbEntries + (trail - 0x40u)) * 2;
        out += static_cast<char>(kBig5ToGbTable[at]);
        out += static_cast<char>(kBig5ToGbTable[at + 1]);
    }
    return out;
}

void AFBig2GBObj::ConvertGbToBig5() {
    SplitLines();
    if (m_strText == "\n")
        return;
    for (std::string& line : m_arrLines)
        line = ConvertLineGbToBig5(line);
}

void AFBig2GBObj::ConvertBig5ToGb() {
    SplitLines();
    if (m_strText == "\n")
        return;
    for (std::string& line : m_arrLines)
        line = ConvertLineBig5ToGb(line);
}

} // namespace tolvane
