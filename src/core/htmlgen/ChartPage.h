#pragma once
// "Hierarchy_Chart.htm": one page showing the hierarchy chart image. It is the same in every
// output language.
#include <string>

namespace tolvane {

class CWorkSpaceObj;

// Reads the title, the image type and the size of the chart drawn last.
std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws);

} // namespace tolvane
