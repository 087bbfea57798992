#pragma once
// The hierarchy chart of a large library is the costliest file of a build: a picture of up to
// a hundred million pixels, drawn and encoded every time only to find the same bytes. A small
// record beside the output root ("Output_Eng/.Htmls.chart-record") keeps what the chart was
// drawn from and a hash of the file it gave. When both still hold, the layout is made (it
// orders the class list and sizes the chart page) but the picture is not drawn again. The
// file itself is checked each time, so a chart changed or deleted by hand is drawn again.
#include <string>

#include "diagram/Canvas.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

// Saves the hierarchy chart as SaveHierarchyChart does (folder ends in "/"), or leaves the
// file as it is when the record says it already holds this chart. `root` is the output root;
// the record is written in the folder that holds it. `areas`, when given, gets the class
// boxes of the chart in place (none when no picture is saved).
bool SaveHierarchyChartOnce(CWorkSpaceObj& ws, const std::string& root, const std::string& folder,
                            int type, std::string* error,
                            std::vector<CChartArea>* areas = nullptr);

} // namespace tolvane
