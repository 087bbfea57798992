/*
 * Builds the hierarchy chart page: a page head with the title, the chart image when one was drawn
 * as BMP or JPEG, and optionally a client-side image map over it. Both public overloads go through
 * ChartPage, the one without areas passing null so that no map is written.
 */
#include "htmlgen/ChartPage.h"

#include "htmlgen/AuthoredText.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

constexpr const char* kMapName = "A_Hierarchy_Chart";

std::string ChartPage(const CWorkSpaceObj& ws, const std::vector<CChartArea>* areas) {
    // The chart page declares the Western charset in every language.
    std::string out = PageHead("iso-8859-1", AuthoredHtml(ws.m_strTitle));
    // A chart too large to draw is left out (0 x 0), and so is its image.
    const bool drawn = ws.m_nChartWidth != 0 || ws.m_nChartHeight != 0;
    // For any other image type, or for a chart left undrawn, the page holds only its head and
    // tail.
    if ((ws.m_nImageType == IMAGE_BMP || ws.m_nImageType == IMAGE_JPEG) && drawn) {
        out += "<p><img border=\"0\" src=\"Image2/A_Hierarchy_Chart.";
        out += ws.m_nImageType == IMAGE_JPEG ? "jpg" : "bmp";
        out += "\" width=\"" + std::to_string(ws.m_nChartWidth) + "\" height=\"" +
               std::to_string(ws.m_nChartHeight) + "\"";
        if (areas)
            out += std::string(" usemap=\"#") + kMapName + "\"";
        out += "></p>\n";
        if (areas) {
            out += std::string("<map name=\"") + kMapName + "\">\n";
            for (const CChartArea& a : *areas) {
                // Each area's rectangle is written as coords in the order left, top, right,
                // bottom; boxes of classes outside the project or without a folder get no area at
                // all.
                if (!ws.IsProjectClass(a.name) || !HasClassFolder(a.name))
                    continue;
                out += "<area shape=\"rect\" coords=\"" + std::to_string(a.rc.left) + "," +
                       std::to_string(a.rc.top) + "," + std::to_string(a.rc.right) + "," +
                       std::to_string(a.rc.bottom) + "\" href=\"" + ClassHrefFromRoot(a.name) +
                       "\" alt=\"" + HtmlEscape(a.name) + "\">\n";
            }
            out += "</map>\n";
        }
    }
    out += PageTail();
    return out;
}

} // namespace

std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws) {
    return ChartPage(ws, nullptr);
}

std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws, const std::vector<CChartArea>& areas) {
    return ChartPage(ws, &areas);
}

} // namespace tolvane
