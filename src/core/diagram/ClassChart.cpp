#include "diagram/ClassChart.h"

#include <algorithm>

#include "platform/Encoding.h"

namespace tolvane {

namespace {

const char* CodePage(const CWorkSpaceObj& ws) {
    return CodePageForLanguage(ws.m_nLanguage);
}

// Fill, frame and caption of a box; the caption starts 10 pixels into the box.
void DrawBox(const CWorkSpaceObj& ws, CDrawing& dc, const CRect& box, int fill,
             const std::string& name) {
    if (ws.m_bShadow)
        DrawShadow(dc, box, ws.m_nShadowSize);
    dc.FillRect(box, static_cast<unsigned>(fill));
    dc.FrameRect(box);
    dc.DrawText(CRect{box.left + 10, box.top, box.right, box.bottom}, name, CodePage(ws));
}

bool OnPath(const std::vector<std::string>& path, const std::string& name) {
    return std::find(path.begin(), path.end(), name) != path.end();
}

// Runs the placement of the three bands; draws when `dc` is set. Returns the content
// size as the size pass counts it.
CChartSize PlaceBands(CWorkSpaceObj& ws, CDrawing* dc) {
    BuildRootList(ws);
    CClassGraph graph(ws);
    StringList roots = ws.m_lstRootClasses;
    graph.SortByDescendants(roots);

    const bool draw = dc != nullptr;
    const int W = ws.m_nBoxWidth;
    const int H = ws.m_nBoxHeight;
    int right = 0; // rightmost edge reached

    auto placeTree = [&](const std::string& root, int x, int y, int bandTop) {
        CTreePlacement p{ws, graph, dc, 0, 0, 0, 0, 0, 0, {}};
        p.x = x;
        p.y = y;
        p.R = x + (draw ? 180 : W);
        p.B = bandTop;
        p.S = y + H;
        p.path.push_back(root);
        DrawSubtree(p, root);
        if (draw && !root.empty())
            DrawBox(ws, *dc, CRect{x, y, std::max(x + 180, p.R), y + H}, ws.m_clrBaseClass, root);
        right = std::max(right, p.R);
        return p;
    };

    // Band 1: roots with 7 or more derived classes, side by side.
    StringList band2;
    int low1 = 50;
    int x = 40;
    for (const auto& root : roots) {
        if (graph.DerivedClasses(root).size() < 7) {
            band2.push_back(root);
            continue;
        }
        CTreePlacement p = placeTree(root, x, 50, 0);
        low1 = std::max(low1, p.B);
        x = p.R + 40;
    }

    // Band 2: smaller trees in rows of four, then five.
    graph.SortByDescendants(band2);
    StringList band3;
    const int top2 = low1 + 30;
    int low2 = low1;
    int y = top2;
    x = 20;
    int counter = 0;
    for (const auto& root : band2) {
        if (!graph.HasDerivedClasses(root)) {
            band3.push_back(root);
            continue;
        }
        if (++counter > 4) {
            counter = 0;
            y = low2 + 30;
            x = 20;
        }
        CTreePlacement p = placeTree(root, x, y, top2);
        low2 = std::max(low2, p.B);
        x = p.R + 40;
    }

    // Band 3: single boxes, 240 apart, in rows of four, then five.
    graph.SortByDescendants(band3);
    int low3 = 0;
    y = low2 + 30;
    x = 20;
    counter = 0;
    for (const auto& root : band3) {
        if (++counter > 4) {
            counter = 0;
            y += 30;
            x = 20;
        }
        if (draw && !root.empty())
            DrawBox(ws, *dc, CRect{x, y, x + 180, y + H}, ws.m_clrBaseClass, root);
        right = std::max(right, x + W);
        low3 = y;
        x += 240;
    }

    return CChartSize{right + 60, std::max({low1, low2, low3}) + 60};
}

} // namespace

CChartSize CalcBoxSize(CWorkSpaceObj& ws) {
    int widest = 0;
    for (const auto& c : ws.m_lstClasses)
        widest = std::max(widest, TextWidth(c->m_strClassName, CodePage(ws)));
    ws.m_nBoxWidth = std::max(widest + 20, 180);
    ws.m_nBoxHeight = 20;
    return CChartSize{ws.m_nBoxWidth, ws.m_nBoxHeight};
}

CChartSize CalcChartSize(CWorkSpaceObj& ws) {
    return PlaceBands(ws, nullptr);
}

void DrawChartBody(CWorkSpaceObj& ws, CDrawing& dc) {
    PlaceBands(ws, &dc);
}

void DrawSubtree(CTreePlacement& p, const std::string& name) {
    p.x += 20;
    std::vector<CFileObj*> derived = p.graph.DerivedClasses(name);
    if (derived.empty())
        return;
    p.graph.SortByDescendants(derived);
    const int W = p.ws.m_nBoxWidth;
    const int H = p.ws.m_nBoxHeight;
    p.L = p.y;
    int column = p.x;
    const int listTop = p.y;
    int firstMiddle = 0;
    int n = 0;
    for (size_t i = 0; i < derived.size(); ++i) {
        const std::string& child = derived[i]->m_strClassName;
        bool newColumn = false;
        if (n > 12) {
            // 13 boxes stand in this column: continue right of everything placed so far.
            n = 0;
            column = p.R + 40;
            p.x = column;
            p.y = listTop + 30;
            newColumn = true;
        } else {
            p.x = column;
            p.y += 30;
        }
        CRect box{column, p.y, column + W, p.y + H};
        const int middle = p.y + H / 2;
        p.R = std::max(p.R, box.right);
        p.B = std::max(p.B, box.bottom);
        p.L = std::max(p.L, box.bottom);
        if (p.dc) {
            const int spineX = column - 10;
            if (i == 0) {
                p.dc->Line(spineX, p.S, spineX, middle);
                firstMiddle = middle;
            } else if (newColumn) {
                p.dc->Line(spineX, firstMiddle - 20, spineX, middle);
            } else {
                p.dc->Line(spineX, firstMiddle, spineX, middle);
            }
        }
        p.S = box.bottom;
        // A name already on the path would lead round an inheritance cycle for ever: its
        // box stands, its derived classes do not.
        if (p.graph.HasDerivedClasses(child) && !OnPath(p.path, child)) {
            p.path.push_back(child);
            DrawSubtree(p, child);
            p.path.pop_back();
            p.y = std::max(p.y, p.L);
            box.right = p.R; // a parent reaches the right edge of its whole tree so far
        }
        if (p.dc)
            DrawClassBox(p.ws, *p.dc, box, child);
        ++n;
    }
    p.x -= 20;
}

void DrawClassBox(const CWorkSpaceObj& ws, CDrawing& dc, const CRect& box,
                  const std::string& name) {
    const int middle = box.top + box.Height() / 2;
    dc.Line(box.left - 10, middle, box.left, middle);
    DrawBox(ws, dc, box, ws.m_clrDerivedClass, name);
}

void DrawShadow(CDrawing& dc, const CRect& box, int size) {
    dc.AndCheckerboard(CRect{box.left + size, box.top + size, box.right + size, box.bottom + size});
}

bool DrawChart(CWorkSpaceObj& ws, CDrawing& drawing, std::string* error) {
    CalcBoxSize(ws);
    CChartSize content = CalcChartSize(ws);
    ws.m_nChartWidth = std::max(content.cx, 800);
    ws.m_nChartHeight = content.cy + 20;
    if (!CCanvas::CheckSize(ws.m_nChartWidth, ws.m_nChartHeight, error))
        return false;
    drawing.FillRect(CRect{0, 0, ws.m_nChartWidth, ws.m_nChartHeight},
                     static_cast<unsigned>(ws.m_clrBackground));
    // The title is clipped at the content width, not the widened picture.
    drawing.DrawText(CRect{10, 0, content.cx, 40}, ws.m_strTitle, CodePage(ws), 2);
    DrawChartBody(ws, drawing);
    return true;
}

bool DrawChart(const CWorkSpaceObj& ws, const CFileObj& cls, CDrawing& drawing,
               std::string* error) {
    if (!CCanvas::CheckSize(cls.m_nChartWidth, cls.m_nChartHeight, error))
        return false;
    drawing.FillRect(CRect{0, 0, cls.m_nChartWidth, cls.m_nChartHeight},
                     static_cast<unsigned>(ws.m_clrBackground));
    const int W = cls.m_nBoxWidth;
    const int H = cls.m_nBoxHeight;
    int i = 0;
    // Outermost ancestor first, the class itself last.
    for (auto it = cls.m_lstDerivation.rbegin(); it != cls.m_lstDerivation.rend(); ++it, ++i) {
        CRect box{20 * i, 30 * i, 20 * i + W, 30 * i + H};
        if (i == 0) {
            DrawBox(ws, drawing, box, ws.m_clrBaseClass, *it);
            continue;
        }
        drawing.Line(20 * i - 10, 30 * i - 10, 20 * i - 10, 30 * i + 10);
        drawing.Line(20 * i - 10, 30 * i + 10, 20 * i, 30 * i + 10);
        DrawBox(ws, drawing, box, ws.m_clrDerivedClass, *it);
    }
    return true;
}

bool DrawChart(CWorkSpaceObj& ws, CCanvas& canvas, std::string* error) {
    CDrawing drawing;
    if (!DrawChart(ws, drawing, error) ||
        !canvas.Create(ws.m_nChartWidth, ws.m_nChartHeight, error))
        return false;
    drawing.Paint(canvas);
    return true;
}

bool DrawChart(const CWorkSpaceObj& ws, const CFileObj& cls, CCanvas& canvas, std::string* error) {
    CDrawing drawing;
    if (!DrawChart(ws, cls, drawing, error) ||
        !canvas.Create(cls.m_nChartWidth, cls.m_nChartHeight, error))
        return false;
    drawing.Paint(canvas);
    return true;
}

} // namespace tolvane
