/*
 * Writes class charts as BMP or JPEG images: the workspace's hierarchy chart and one derivation
 * chart per class. Each chart is first laid out into a CDrawing by DrawChart. WriteImage then
 * paints it band by band through CBandPainter and hands the bands to the encoder.
 * ExportClassesAsImages creates the output folders and builds every class's derivation list, then
 * saves the requested charts in order. Along the way it drives progress, status text and
 * cancellation, and collects the image count and error messages in its result.
 */
#include "diagram/ChartExport.h"

#include "diagram/Canvas.h"
#include "diagram/ClassChart.h"
#include "diagram/ClassRelations.h"
#include "diagram/ImageFile.h"
#include "platform/FileUtil.h"
#include "platform/PageFile.h"

namespace tolvane {

namespace {

// Paints and encodes the picture band by band, so memory stays bounded whatever the chart's
// area, and writes it as the pages are written: replaced whole, never through a link, left
// alone when unchanged, and never half written.
bool WriteImage(const CDrawing& drawing, int width, int height, const std::string& path, int type,
                std::string* error) {
    CBandPainter painter(drawing, width, height);
    // The band height depends only on the width, so memory per band is bounded.
    const int bandRows = BandRowsFor(width);
    std::string why;
    if (type == IMAGE_BMP) {
        // A BMP is streamed into the file as it is encoded, while a JPEG is built whole in memory
        // and then written.
        CPageFileStream file(path);
        bool encoded = EncodeBmp(
            width, height, painter, bandRows,
            [&](std::string_view bytes) { return file.Write(bytes); }, &why);
        if (!encoded) {
            // A failed write knows why; otherwise the encoder says what went wrong. Nothing
            // is put in place either way.
            if (file.Failed())
                file.Finish(error);
            else if (error)
                *error = path + ": " + why;
            return false;
        }
        // Any outcome but Failed counts as success, including a file left alone because it is
        // unchanged.
        return file.Finish(error) != PageWrite::Failed;
    }
    std::string bytes;
    if (!EncodeJpeg(width, height, painter, bandRows, bytes, &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return WritePageFile(path, bytes, error) != PageWrite::Failed;
}

bool SaveHierarchy(CWorkSpaceObj& ws, const std::string& path, int type, std::string* error,
                   std::vector<CChartArea>* areas = nullptr) {
    CDrawing drawing;
    std::string why;
    // A layout failure is reported with the path in front, and nothing is written.
    if (!DrawChart(ws, drawing, &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    // The class-box areas are copied out before painting, for the page's image map.
    if (areas)
        *areas = drawing.Areas();
    // The hierarchy chart takes its size from the workspace; a derivation chart takes it from its
    // class.
    return WriteImage(drawing, ws.m_nChartWidth, ws.m_nChartHeight, path, type, error);
}

bool SaveDerivation(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& path, int type,
                    std::string* error) {
    CDrawing drawing;
    std::string why;
    if (!DrawChart(ws, cls, drawing, &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return WriteImage(drawing, cls.m_nChartWidth, cls.m_nChartHeight, path, type, error);
}

} // namespace

bool SaveChartBmp(CWorkSpaceObj& ws, const std::string& folder, std::string* error) {
    return SaveHierarchy(ws, folder + "A_Hierarchy_Chart.bmp", IMAGE_BMP, error);
}

bool SaveChartJpeg(CWorkSpaceObj& ws, const std::string& folder, std::string* error) {
    return SaveHierarchy(ws, folder + "A_Hierarchy_Chart.jpg", IMAGE_JPEG, error);
}

bool SaveChartBmp(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& base,
                  std::string* error) {
    return SaveDerivation(ws, cls, base + ".bmp", IMAGE_BMP, error);
}

bool SaveChartJpeg(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& base,
                   std::string* error) {
    return SaveDerivation(ws, cls, base + ".jpg", IMAGE_JPEG, error);
}

bool SaveHierarchyChart(CWorkSpaceObj& ws, const std::string& folder, int type,
                        std::string* error, std::vector<CChartArea>* areas) {
    if (type == IMAGE_BMP)
        return SaveHierarchy(ws, folder + "A_Hierarchy_Chart.bmp", IMAGE_BMP, error, areas);
    if (type == IMAGE_JPEG)
        return SaveHierarchy(ws, folder + "A_Hierarchy_Chart.jpg", IMAGE_JPEG, error, areas);
    // An unknown type writes nothing and reports success; the export does not count it.
    return true;
}

bool SaveDerivationChart(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& folder,
                         int type, std::string* error) {
    const std::string base = folder + ClassImageName(cls.m_strClassName);
    if (type == IMAGE_BMP)
        return SaveChartBmp(ws, cls, base, error);
    if (type == IMAGE_JPEG)
        return SaveChartJpeg(ws, cls, base, error);
    return true;
}

CExportResult ExportClassesAsImages(CWorkSpaceObj& ws, const std::string& folder,
                                    const std::string& projectName, bool bMainChart,
                                    bool bAllCharts, int type, Progress& progress,
                                    StatusSink& status, const CancelToken* cancel) {
    CExportResult result;
    // An empty folder is the current directory.
    if (!folder.empty() && !FolderExists(folder) && !CreateFolders(folder)) {
        result.m_lstErrors.push_back(folder + ": cannot create the folder");
        return result;
    }
    // Folder "out/" and project "Demo" give "out/Demo Classes Diagrams/", so `folder` must end
    // with a separator or be empty.
    result.m_strChartFolder = folder + projectName + " Classes Diagrams/";
    if (!FolderExists(result.m_strChartFolder) && !CreateFolders(result.m_strChartFolder)) {
        result.m_lstErrors.push_back(result.m_strChartFolder + ": cannot create the folder");
        return result;
    }
    // The lists are cleared before being rebuilt, so none is left over from an earlier export.
    ClearDerivationLists(ws);

    const int classes = static_cast<int>(ws.m_lstClasses.size());
    // With 10 classes and both kinds of chart, the progress runs over 10 + 1 + 10 = 21 steps.
    const int range = classes + (bMainChart ? 1 : 0) + (bAllCharts ? classes : 0);
    progress.Begin(kExportProgressText, range);
    int pos = 0;
    auto step = [&] { progress.SetPos(++pos); };
    // Checked before each step. It marks the result and ends the progress; images already written
    // stay in place.
    auto cancelled = [&] {
        if (cancel && cancel->IsCancelled()) {
            result.m_bCancelled = true;
            progress.End();
            return true;
        }
        return false;
    };
    auto count = [&](bool ok, const std::string& error) {
        if (ok)
            ++result.m_nImages;
        else
            result.m_lstErrors.push_back(error);
    };

    // The base index is built once and shared by every class's derivation list.
    CFirstBaseIndex index(ws);
    for (auto& cls : ws.m_lstClasses) {
        if (cancelled())
            return result;
        status.SetStatusText("Loading - " + cls->m_strClassName);
        BuildDerivationList(ws, index, *cls);
        step();
    }
    // With any other type, no image and no error is counted.
    const bool known = type == IMAGE_BMP || type == IMAGE_JPEG;
    if (bMainChart) {
        if (cancelled())
            return result;
        status.SetStatusText("Creating class Hierarchy...");
        std::string error;
        bool ok = SaveHierarchyChart(ws, result.m_strChartFolder, type, &error);
        if (known)
            count(ok, error);
        step();
    }
    if (bAllCharts) {
        for (const auto& cls : ws.m_lstClasses) {
            if (cancelled())
                return result;
            status.SetStatusText("Creating " + cls->m_strClassName + "...");
            std::string error;
            bool ok = SaveDerivationChart(ws, *cls, result.m_strChartFolder, type, &error);
            if (known)
                count(ok, error);
            step();
        }
    }
    // Reached only when no cancellation stopped the loops above.
    status.SetStatusText("Finished!");
    progress.End();
    return result;
}

} // namespace tolvane
