#pragma once
// Raw lines of a text file as the scanner sees them: the line end is removed, and a
// carriage return right before a line feed is dropped (DOS text files read the same as
// Unix ones). The reader does not own the text: lines are views into the caller's buffer.
#include <string>
#include <string_view>

namespace tolvane {

class CLineReader {
public:
    explicit CLineReader(std::string_view text) : m_text(text) {}

    // False at the end of the text.
    bool ReadLine(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        size_t end = m_text.find('\n', m_pos);
        size_t next;
        if (end == std::string_view::npos) {
            end = m_text.size();
            next = end;
        } else {
            next = end + 1;
        }
        size_t stop = end;
        if (stop > m_pos && m_text[stop - 1] == '\r' && end < m_text.size())
            --stop;
        line = m_text.substr(m_pos, stop - m_pos);
        m_pos = next;
        return true;
    }

    // Where the next line starts.
    size_t Position() const { return m_pos; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace tolvane
