#pragma once
// The byte encoding of project files: little-endian 32-bit integers, length-prefixed
// strings (1, 3 or 7 bytes of prefix) and counted string lists (2 or 6 bytes of count).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {

struct ArchiveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CArchiveWriter {
public:
    void WriteInt(int32_t v);
    void WriteString(const std::string& s);
    void WriteStringList(const std::vector<std::string>& list);
    const std::string& Bytes() const { return m_bytes; }

private:
    void WriteRaw(uint64_t v, int bytes);
    std::string m_bytes;
};

// Reads from a byte buffer; every read past the end throws ArchiveError.
class CArchiveReader {
public:
    explicit CArchiveReader(const std::string& bytes) : m_bytes(bytes) {}
    int32_t ReadInt();
    std::string ReadString();
    std::vector<std::string> ReadStringList();
    size_t Position() const { return m_pos; }

private:
    uint64_t ReadRaw(int bytes);
    const std::string& m_bytes;
    size_t m_pos = 0;
};

} // namespace tolvane
