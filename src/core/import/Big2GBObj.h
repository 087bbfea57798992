#pragma once
// One text file in memory, converted line by line between GB2312 (Simplified Chinese)
// and Big5 (Traditional Chinese) through the built-in tables.
#include <string>
#include <vector>

namespace tolvane {

class AFBig2GBObj {
public:
    virtual ~AFBig2GBObj() = default;

    void Clear() { m_strText.clear(); }
    // Reads the whole file (zero bytes included) and splits it into lines; false when the
    // file cannot be read.
    virtual bool LoadFile(const std::string& path);
    // Writes every line followed by one line feed, atomically: a failed write leaves the
    // previous file as it was.
    virtual bool SaveFile(const std::string& path) const;
    int SplitLines();
    void ConvertGbToBig5();
    void ConvertBig5ToGb();

    int m_nLines = 0;
    std::string m_strText;
    std::vector<std::string> m_arrLines;
};

// One GB2312 text converted to Big5 and back, a line at a time (no line splitting).
std::string ConvertLineGbToBig5(const std::string& line);
std::string ConvertLineBig5ToGb(const std::string& line);

} // namespace tolvane
