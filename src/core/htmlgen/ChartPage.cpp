#include "htmlgen/ChartPage.h"

#include "htmlgen/PageCommon.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws) {
    // The chart page declares the Western charset in every language.
    std::string out = PageHead("iso-8859-1", ws.m_strTitle);
    if (ws.m_nImageType == IMAGE_BMP || ws.m_nImageType == IMAGE_JPEG) {
        out += "<p><img border=\"0\" src=\"Image2/A_Hierarchy_Chart.";
        out += ws.m_nImageType == IMAGE_JPEG ? "jpg" : "bmp";
        out += "\" width=\"" + std::to_string(ws.m_nChartWidth) + "\" height=\"" +
               std::to_string(ws.m_nChartHeight) + "\"></p>\n";
    }
    out += PageTail();
    return out;
}

} // namespace tolvane
