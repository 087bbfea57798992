#pragma once
// Saving class charts as image files, and the export of every chart of a project into a
// folder of the user's choice.
#include <string>
#include <vector>

#include "diagram/Canvas.h"
#include "htmlgen/FileNames.h" // SanitizeFileName, shared with the page writers
#include "model/Records.h"
#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"

namespace tolvane {

// The hierarchy chart as folder + "A_Hierarchy_Chart.bmp" / ".jpg". Drawing it rebuilds
// the root list and so reorders the class list. False with a message on failure.
bool SaveChartBmp(CWorkSpaceObj& ws, const std::string& folder, std::string* error = nullptr);
bool SaveChartJpeg(CWorkSpaceObj& ws, const std::string& folder, std::string* error = nullptr);
// A derivation chart as base + ".bmp" / ".jpg"; the chain and sizes must be built.
bool SaveChartBmp(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& base,
                  std::string* error = nullptr);
bool SaveChartJpeg(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& base,
                   std::string* error = nullptr);

// By image type: IMAGE_BMP or IMAGE_JPEG; any other type saves nothing and succeeds.
// The folder ends with "/"; the file name follows it directly. `areas`, when given, gets
// the class boxes of the picture saved.
bool SaveHierarchyChart(CWorkSpaceObj& ws, const std::string& folder, int type,
                        std::string* error = nullptr, std::vector<CChartArea>* areas = nullptr);
// folder + the class name (sanitised) + the suffix.
bool SaveDerivationChart(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& folder,
                         int type, std::string* error = nullptr);

// Caption and first text of the export's progress display.
inline constexpr const char* kExportProgressCaption = "Building... Please wait!";
inline constexpr const char* kExportProgressText = "Building current project...";

struct CExportResult {
    std::string m_strChartFolder;
    int m_nImages = 0;                    // image files written
    std::vector<std::string> m_lstErrors; // one line per chart (or folder) that failed
    bool m_bCancelled = false;
    bool Succeeded() const { return m_lstErrors.empty() && !m_bCancelled; }
};

// Writes the hierarchy chart and/or one derivation chart per class into
// folder + projectName + " Classes Diagrams/" (folder is joined as given). Progress gets
// one step per class for the chains, one for the hierarchy chart and one per derivation
// chart; the texts of the steps go to `status`, which hears "Finished!" at the end. A
// chart that fails is reported and the export goes on; a cancel stops between charts.
CExportResult ExportClassesAsImages(CWorkSpaceObj& ws, const std::string& folder,
                                    const std::string& projectName, bool bMainChart,
                                    bool bAllCharts, int type, Progress& progress = NoProgress(),
                                    StatusSink& status = NoStatus(),
                                    const CancelToken* cancel = nullptr);

} // namespace tolvane
