#include "project/HierarchyChartRecord.h"

#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagram/ChartExport.h"
#include "diagram/ClassChart.h"
#include "platform/ContentHash.h"
#include "platform/FileUtil.h"
#include "platform/PageFile.h"
#include "project/OutputRecord.h"
#include "project/PageInputs.h"

namespace tolvane {

namespace {

// Everything the hierarchy chart is drawn from.
uint64_t ChartInput(const CWorkSpaceObj& ws, int type) {
    CContentHasher h;
    h.Text(ProgramIdentity());
    for (int n : {type, ws.m_bShadow, ws.m_nShadowSize, ws.m_clrBackground, ws.m_clrBaseClass,
                  ws.m_clrDerivedClass, ws.m_nLanguage})
        h.Number(static_cast<uint64_t>(static_cast<int64_t>(n)));
    h.Text(ws.m_strTitle);
    h.Number(ws.m_lstClasses.size());
    for (const auto& cls : ws.m_lstClasses) {
        h.Text(cls->m_strClassName);
        h.Text(cls->m_strBaseClass);
        h.Number(cls->m_lstBaseClasses.size());
        for (const std::string& base : cls->m_lstBaseClasses)
            h.Text(base);
    }
    return h.Value().a;
}

// The size and hash of a regular file (never through a link); false when there is none.
bool HashFile(const std::string& path, uint64_t& size, uint64_t& hash) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    CContentHasher h;
    uint64_t total = 0;
    char buffer[1 << 16];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            h.Bytes(std::string_view(buffer, static_cast<size_t>(n)));
            total += static_cast<uint64_t>(n);
        }
    }
    ::close(fd);
    size = total;
    hash = h.Value().a;
    return ok;
}

struct CChartRecord {
    uint64_t input = 0;
    int width = 0;
    int height = 0;
    uint64_t size = 0;
    uint64_t hash = 0;
};

bool ReadRecord(const std::string& path, CChartRecord& r) {
    // One line of five numbers fits in 128 bytes; a larger record is damaged and not read.
    auto text = ReadFileBytes(path, 128);
    return text && std::sscanf(text->c_str(), "1 %" SCNx64 " %d %d %" SCNu64 " %" SCNx64, &r.input,
                               &r.width, &r.height, &r.size, &r.hash) == 5;
}

std::string FormatRecord(const CChartRecord& r) {
    char line[128];
    std::snprintf(line, sizeof line, "1 %" PRIx64 " %d %d %" PRIu64 " %" PRIx64 "\n", r.input,
                  r.width, r.height, r.size, r.hash);
    return line;
}

} // namespace

bool SaveHierarchyChartOnce(CWorkSpaceObj& ws, const std::string& root, const std::string& folder,
                            int type, std::string* error, std::vector<CChartArea>* areas) {
    if (type != IMAGE_BMP && type != IMAGE_JPEG)
        return SaveHierarchyChart(ws, folder, type, error);
    const std::string chart =
        folder + (type == IMAGE_BMP ? "A_Hierarchy_Chart.bmp" : "A_Hierarchy_Chart.jpg");
    const std::string recordPath = RecordPathBeside(root, ".chart-record");
    CChartRecord record;
    const uint64_t input = ChartInput(ws, type);
    uint64_t size = 0, hash = 0;
    if (ReadRecord(recordPath, record) && record.input == input && HashFile(chart, size, hash) &&
        size == record.size && hash == record.hash) {
        // The layout still orders the class list exactly as drawing does: DrawChart lays the
        // bands out twice (measuring, then drawing), and each pass sorts the list, equal
        // counts in reverse. The chart's size is the record's.
        CalcBoxSize(ws);
        CalcChartSize(ws);
        if (areas) {
            // The drawing pass orders the list as the size pass does, and places the boxes.
            CDrawing drawing;
            DrawChartBody(ws, drawing);
            *areas = drawing.Areas();
        } else {
            CalcChartSize(ws);
        }
        ws.m_nChartWidth = record.width;
        ws.m_nChartHeight = record.height;
        return true;
    }
    // A record left from another chart does no harm: its input or its file hash differs.
    if (!SaveHierarchyChart(ws, folder, type, error, areas))
        return false;
    if (HashFile(chart, size, hash))
        WritePageFile(recordPath,
                      FormatRecord({input, ws.m_nChartWidth, ws.m_nChartHeight, size, hash}),
                      nullptr);
    return true;
}

} // namespace tolvane
