/*
 * Encodes and decodes the project-file byte stream. The writer appends to a growing buffer, and
 * the reader walks a borrowed buffer with a cursor, decoding the same fields in the same order. A
 * length field filled with all ones announces that a wider field follows. Each reader step checks
 * the remaining bytes first, so truncated input throws ArchiveError rather than reading past the
 * end.
 */
#include "model/Archive.h"

namespace tolvane {

// Least significant byte first: WriteRaw(0x1234, 2) appends 0x34 then 0x12, and bits above 8 *
// bytes are dropped.
void CArchiveWriter::WriteRaw(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void CArchiveWriter::WriteInt(int32_t v) { WriteRaw(static_cast<uint32_t>(v), 4); }

void CArchiveWriter::WriteString(const std::string& s) {
    uint64_t n = s.size();
    // A length of 255 or more starts with the 0xFF escape, so the reader can tell a one-byte
    // length from a wider one; a length of 300 is written as FF 2C 01 before the string's bytes.
    if (n < 0xFF) {
        WriteRaw(n, 1);
    } else if (n < 0xFFFE) {
        WriteRaw(0xFF, 1);
        WriteRaw(n, 2);
    } else {
        WriteRaw(0xFF, 1);
        WriteRaw(0xFFFF, 2);
        WriteRaw(n, 4);
    }
    m_bytes += s;
}

void CArchiveWriter::WriteStringList(const std::vector<std::string>& list) {
    uint64_t n = list.size();
    if (n < 0xFFFF) {
        WriteRaw(n, 2);
    } else {
        WriteRaw(0xFFFF, 2);
        WriteRaw(n, 4);
    }
    for (const auto& s : list)
        WriteString(s);
}

uint64_t CArchiveReader::ReadRaw(int bytes) {
    // m_pos never passes the buffer size, so this subtraction cannot wrap.
    if (m_bytes.size() - m_pos < static_cast<size_t>(bytes))
        throw ArchiveError("unexpected end of project file");
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += static_cast<size_t>(bytes);
    return v;
}

int32_t CArchiveReader::ReadInt() { return static_cast<int32_t>(static_cast<uint32_t>(ReadRaw(4))); }

std::string CArchiveReader::ReadString() {
    uint64_t n = ReadRaw(1);
    if (n == 0xFF) {
        n = ReadRaw(2);
        if (n == 0xFFFF)
            n = ReadRaw(4);
    }
    if (m_bytes.size() - m_pos < n)
        throw ArchiveError("unexpected end of project file");
    std::string s = m_bytes.substr(m_pos, static_cast<size_t>(n));
    m_pos += static_cast<size_t>(n);
    return s;
}

std::vector<std::string> CArchiveReader::ReadStringList() {
    uint64_t n = ReadRaw(2);
    if (n == 0xFFFF)
        n = ReadRaw(4);
    std::vector<std::string> list;
    // Every string takes at least one byte, so a count beyond the remaining bytes is corrupt.
    if (n > m_bytes.size() - m_pos)
        throw ArchiveError("unexpected end of project file");
    list.reserve(static_cast<size_t>(n));
    for (uint64_t i = 0; i < n; ++i)
        list.push_back(ReadString());
    return list;
}

} // namespace tolvane
