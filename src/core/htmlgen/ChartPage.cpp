#include "htmlgen/ChartPage.h"

#include "htmlgen/AuthoredText.h"
#include "htmlgen/PageCommon.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws) {
    // The chart page declares the Western charset in every language.
    std::string out = PageHead("iso-8859-1", AuthoredHtml(ws.m_strTitle));
    // A chart too large to draw is left out (0 x 0), and so is its image.
    const bool drawn = ws.m_nChartWidth != 0 || ws.m_nChartHeight != 0;
    if ((ws.m_nImageType == IMAGE_BMP || ws.m_nImageType == IMAGE_JPEG) && drawn) {
        out += "<p><img border=\"0\" src=\"Image2/A_Hierarchy_Chart.";
        out += ws.m_nImageType == IMAGE_JPEG ? "jpg" : "bmp";
        out += "\" width=\"" + std::to_string(ws.m_nChartWidth) + "\" height=\"" +
               std::to_string(ws.m_nChartHeight) + "\"></p>\n";
    }
    out += PageTail();
    return out;
}

} // namespace tolvane
