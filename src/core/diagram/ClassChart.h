#pragma once
// Layout and drawing of the two class charts: the hierarchy chart of the whole project
// (root classes in three bands, derived classes hanging below them) and the derivation
// chart of one class (its chain of first bases as a staircase of boxes).
#include <string>

#include "diagram/Canvas.h"
#include "diagram/ClassRelations.h"
#include "model/Records.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

struct CChartSize {
    int cx = 0;
    int cy = 0;
};

// The cursor and the values shared by the whole tree of one root while its derived
// classes are placed: R the right edge of the rightmost box so far, B the lowest box
// bottom, L the lowest bottom since the latest start of a derived-class list, S where
// the next spine starts. A class with several project bases hangs below each of them, so
// a tree can double with every layer of such classes: positions are 64-bit, and the size
// pass stops (`tooLarge`) as soon as the picture passes the largest one we draw.
struct CTreePlacement {
    const CWorkSpaceObj& ws;
    const CClassGraph& graph;
    CDrawing* dc = nullptr; // null in the size pass
    long long x = 0;
    long long y = 0;
    long long R = 0;
    long long B = 0;
    long long L = 0;
    long long S = 0;
    std::vector<std::string> path; // names from the root down, to stop at cycles
    bool tooLarge = false;
};

// True when a hierarchy chart whose content reaches `right` and `bottom` would be a picture
// larger than CCanvas draws.
bool ChartPastBound(long long right, long long bottom);

// Box of the hierarchy chart: (widest project class name + 20, at least 180; 20), also
// stored in m_nBoxWidth and m_nBoxHeight.
CChartSize CalcBoxSize(CWorkSpaceObj& ws);
// Content size by a placement pass that draws nothing. Rebuilds the root list, and so
// leaves the class list in descendant order. A chart larger than we draw gives (0, 0) at
// once, and `tooLargeBelow`, when given, gets the root whose tree passed the bound.
CChartSize CalcChartSize(CWorkSpaceObj& ws, std::string* tooLargeBelow = nullptr);
// Draws the three bands of trees (rebuilding the root list first, like the size pass).
void DrawChartBody(CWorkSpaceObj& ws, CDrawing& dc);
// Places, and when drawing draws, the derived classes of `name` below the cursor.
void DrawSubtree(CTreePlacement& p, const std::string& name);
// One derived-class box with its connector stub.
void DrawClassBox(const CWorkSpaceObj& ws, CDrawing& dc, const CRect& box, const std::string& name);
// The checkerboard shadow of a box, offset by `size` to the right and down.
void DrawShadow(CDrawing& dc, const CRect& box, int size);

// The whole hierarchy chart: max(content width, 800) x (content height + 20), title on
// top; the picture size goes to m_nChartWidth and m_nChartHeight. Only the steps are
// recorded: they are painted into a canvas, or band by band, afterwards. False with a
// message (and nothing drawn) when the picture is too large to draw; a layout that passes
// the bound stops there and leaves the picture size at 0 x 0 (see ChartTooLarge).
bool DrawChart(CWorkSpaceObj& ws, CDrawing& drawing, std::string* error = nullptr);
// True when the last layout of the hierarchy chart (or the chain of `cls`) passed the
// largest picture we draw: the chart is left out, not drawn.
bool ChartTooLarge(const CWorkSpaceObj& ws);
bool ChartTooLarge(const CFileObj& cls);
// The derivation chart of a class whose chain and sizes were built
// (m_nChartWidth x m_nChartHeight).
bool DrawChart(const CWorkSpaceObj& ws, const CFileObj& cls, CDrawing& drawing,
               std::string* error = nullptr);

// The same painted into a canvas of the whole picture. False with a message when the
// picture cannot be allocated.
bool DrawChart(CWorkSpaceObj& ws, CCanvas& canvas, std::string* error = nullptr);
bool DrawChart(const CWorkSpaceObj& ws, const CFileObj& cls, CCanvas& canvas,
               std::string* error = nullptr);

} // namespace tolvane
