#pragma once
// "Hierarchy_Chart.htm": one page showing the hierarchy chart image. It is the same in every
// output language.
#include <string>
#include <vector>

#include "diagram/Canvas.h"

namespace tolvane {

class CWorkSpaceObj;

// Reads the title, the image type and the size of the chart drawn last.
std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws);
// The same page with an image map over the picture: each class box of `areas` links to the
// class's page; a box of a class that has no page of its own does not link.
std::string WriteHierarchyChartPage(const CWorkSpaceObj& ws, const std::vector<CChartArea>& areas);

} // namespace tolvane
