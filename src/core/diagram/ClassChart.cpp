/*
 * Lays out and draws the project's hierarchy chart and the derivation chart of one class.
 * PlaceBands runs one placement twice: first without a drawing, to measure the content and stop as
 * soon as the picture would pass the canvas bound, then with a CDrawing, to record boxes and
 * spines. DrawSubtree recurses below each root through a CTreePlacement that carries the cursor
 * and the edges shared by that root's whole tree. The hierarchy DrawChart needs CalcBoxSize before
 * either pass, because placement reads m_nBoxWidth and m_nBoxHeight. Each pass rebuilds the root
 * list and so reorders the class list. The canvas overloads record every step first and only then
 * allocate the canvas and paint.
 */
#include "diagram/ClassChart.h"

#include <algorithm>
#include <climits>

#include "platform/Encoding.h"

namespace tolvane {

namespace {

const char* CodePage(const CWorkSpaceObj& ws) {
    return CodePageForLanguage(ws.m_nLanguage);
}

// Fill, frame and caption of a box; the caption starts 10 pixels into the box.
void DrawBox(const CWorkSpaceObj& ws, CDrawing& dc, const CRect& box, int fill,
             const std::string& name) {
    // The shadow is drawn before the fill, so the box covers the part of its shadow that lies
    // underneath it.
    if (ws.m_bShadow)
        DrawShadow(dc, box, ws.m_nShadowSize);
    dc.FillRect(box, static_cast<unsigned>(fill));
    dc.FrameRect(box);
    dc.DrawText(CRect{box.left + 10, box.top, box.right, box.bottom}, name, CodePage(ws));
    // Every box drawn here, base or derived, is recorded as an area under its class name.
    dc.Area(box, name);
}

bool OnPath(const std::vector<std::string>& path, const std::string& name) {
    return std::find(path.begin(), path.end(), name) != path.end();
}

// Clamps 64-bit positions into int range before they reach the drawing calls, so 3,000,000,000
// becomes INT_MAX instead of wrapping to a negative value.
int Narrow(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

struct CBandsLayout {
    long long cx = 0;
    long long cy = 0;
    bool tooLarge = false;
    std::string below; // the root whose tree passed the bound
};

// Runs the placement of the three bands; draws when `dc` is set. Returns the content
// size as the size pass counts it, or stops where the picture passes the bound.
CBandsLayout PlaceBands(CWorkSpaceObj& ws, CDrawing* dc) {
    BuildRootList(ws);
    CClassGraph graph(ws);
    // The roots are sorted in a copy, so ws.m_lstRootClasses keeps the order BuildRootList gave
    // it.
    StringList roots = ws.m_lstRootClasses;
    graph.SortByDescendants(roots);

    const bool draw = dc != nullptr;
    const long long W = ws.m_nBoxWidth;
    const long long H = ws.m_nBoxHeight;
    long long right = 0; // rightmost edge reached
    CBandsLayout result;

    auto placeTree = [&](const std::string& root, long long x, long long y, long long bandTop) {
        CTreePlacement p{ws, graph, dc, 0, 0, 0, 0, 0, 0, {}, false};
        p.x = x;
        p.y = y;
        p.R = x + (draw ? 180 : W);
        // B starts at the band's top, and S starts at the root box's bottom, where the first spine
        // hangs.
        p.B = bandTop;
        p.S = y + H;
        p.path.push_back(root);
        // The root box is drawn after its subtree so that its right edge can stretch to p.R, the
        // width of the whole tree.
        DrawSubtree(p, root);
        if (draw && !root.empty())
            DrawBox(ws, *dc,
                    CRect{Narrow(x), Narrow(y), Narrow(std::max(x + 180, p.R)), Narrow(y + H)},
                    ws.m_clrBaseClass, root);
        right = std::max(right, p.R);
        // Both the subtree's own stop and the extent of the whole chart so far are checked.
        if (p.tooLarge || ChartPastBound(right, std::max(p.B, y + H))) {
            result.tooLarge = true;
            result.below = root;
        }
        return p;
    };

    // Band 1: roots with 7 or more derived classes, side by side.
    StringList band2;
    long long low1 = 50;
    long long x = 40;
    for (const auto& root : roots) {
        // A root with fewer than 7 direct derived classes goes to band 2.
        if (graph.DerivedClasses(root).size() < 7) {
            band2.push_back(root);
            continue;
        }
        CTreePlacement p = placeTree(root, x, 50, 0);
        if (result.tooLarge)
            return result;
        low1 = std::max(low1, p.B);
        // The next band-1 tree starts 40 pixels right of this tree's right edge.
        x = p.R + 40;
    }

    // Band 2: smaller trees in rows of four, then five.
    graph.SortByDescendants(band2);
    StringList band3;
    // Band 2 starts 30 pixels below the lowest box of band 1.
    const long long top2 = low1 + 30;
    long long low2 = low1;
    long long y = top2;
    x = 20;
    int counter = 0;
    for (const auto& root : band2) {
        if (!graph.HasDerivedClasses(root)) {
            band3.push_back(root);
            continue;
        }
        // Trees 1–4 fill the first row. Tree 5 pushes counter to 5, which resets it and starts a
        // row, so rows hold trees 5–9, then 10–14.
        if (++counter > 4) {
            counter = 0;
            // A new row starts 30 pixels below the lowest box placed so far in band 2.
            y = low2 + 30;
            x = 20;
        }
        CTreePlacement p = placeTree(root, x, y, top2);
        if (result.tooLarge)
            return result;
        low2 = std::max(low2, p.B);
        x = p.R + 40;
    }

    // Band 3: single boxes, 240 apart, in rows of four, then five.
    graph.SortByDescendants(band3);
    long long low3 = 0;
    y = low2 + 30;
    x = 20;
    counter = 0;
    for (const auto& root : band3) {
        if (++counter > 4) {
            counter = 0;
            // Band-3 boxes have no subtrees, so each row is only 30 pixels below the previous row.
            y += 30;
            x = 20;
        }
        if (draw && !root.empty())
            DrawBox(ws, *dc, CRect{Narrow(x), Narrow(y), Narrow(x + 180), Narrow(y + H)},
                    ws.m_clrBaseClass, root);
        right = std::max(right, x + W);
        low3 = y;
        if (ChartPastBound(right, y + H)) {
            result.tooLarge = true;
            result.below = root;
            return result;
        }
        x += 240;
    }

    // The content reaches 60 pixels beyond the rightmost and lowest extents.
    result.cx = right + 60;
    result.cy = std::max({low1, low2, low3}) + 60;
    return result;
}

} // namespace

CChartSize CalcBoxSize(CWorkSpaceObj& ws) {
    int widest = 0;
    for (const auto& c : ws.m_lstClasses)
        widest = std::max(widest, TextWidth(c->m_strClassName, CodePage(ws)));
    // A widest name of 250 pixels gives a width of 270; a widest name of 100 gives the minimum,
    // 180.
    ws.m_nBoxWidth = std::max(widest + 20, 180);
    ws.m_nBoxHeight = 20;
    return CChartSize{ws.m_nBoxWidth, ws.m_nBoxHeight};
}

bool ChartPastBound(long long right, long long bottom) {
    // The picture is max(content width, 800) x (content height + 20), the content reaching
    // 60 beyond the rightmost and lowest box. Both only grow while the layout runs.
    const long long width = std::max(right + 60, 800LL);
    const long long height = bottom + 80;
    // Because of short-circuiting, the product is formed only when each side is at most kMaxBytes
    // / 3. For right = 1000 and bottom = 500 the picture is 1060 x 580 at 3 bytes a pixel.
    return right < 0 || bottom < 0 || width > CCanvas::kMaxBytes / 3 ||
           height > CCanvas::kMaxBytes / 3 || width * height * 3 > CCanvas::kMaxBytes;
}

CChartSize CalcChartSize(CWorkSpaceObj& ws, std::string* tooLargeBelow) {
    // This is the size pass: nothing is drawn.
    CBandsLayout layout = PlaceBands(ws, nullptr);
    if (layout.tooLarge) {
        if (tooLargeBelow)
            *tooLargeBelow = layout.below;
        // (0, 0) is the marker that ChartTooLarge and DrawChart read as "too large".
        return CChartSize{};
    }
    return CChartSize{Narrow(layout.cx), Narrow(layout.cy)};
}

void DrawChartBody(CWorkSpaceObj& ws, CDrawing& dc) {
    PlaceBands(ws, &dc);
}

bool ChartTooLarge(const CWorkSpaceObj& ws) {
    // A zero size is stored only when a layout passed the bound, because a real picture is at
    // least 800 pixels wide.
    return ws.m_nChartWidth == 0 && ws.m_nChartHeight == 0;
}

bool ChartTooLarge(const CFileObj& cls) {
    return cls.m_nChartWidth == 0 && cls.m_nChartHeight == 0;
}

void DrawSubtree(CTreePlacement& p, const std::string& name) {
    // Derived lists are indented 20 pixels right of their parent's left edge.
    p.x += 20;
    std::vector<CFileObj*> derived = p.graph.DerivedClasses(name);
    if (derived.empty())
        return;
    p.graph.SortByDescendants(derived);
    const long long W = p.ws.m_nBoxWidth;
    const long long H = p.ws.m_nBoxHeight;
    // Resetting L to the list's start lets the caller continue below the deepest box of this list.
    p.L = p.y;
    long long column = p.x;
    const long long listTop = p.y;
    long long firstMiddle = 0;
    int n = 0;
    for (size_t i = 0; i < derived.size(); ++i) {
        const std::string& child = derived[i]->m_strClassName;
        bool newColumn = false;
        // n counts the boxes already in the column, 0 to 12, so the 14th derived class opens a new
        // column.
        if (n > 12) {
            // 13 boxes stand in this column: continue right of everything placed so far.
            n = 0;
            // The new column starts 40 pixels right of everything placed so far, and its first box
            // sits 30 pixels below the list's top.
            column = p.R + 40;
            p.x = column;
            p.y = listTop + 30;
            newColumn = true;
        } else {
            p.x = column;
            p.y += 30;
        }
        const long long top = p.y;
        long long boxRight = column + W;
        const long long middle = p.y + H / 2;
        p.R = std::max(p.R, boxRight);
        p.B = std::max(p.B, top + H);
        p.L = std::max(p.L, top + H);
        // Only the size pass stops here; the drawing pass follows a layout that was already
        // measured.
        if (!p.dc && ChartPastBound(p.R, p.B)) {
            p.tooLarge = true;
            return;
        }
        if (p.dc) {
            // The spine runs 10 pixels left of the column. The first child's spine hangs from S,
            // and later children extend it from the first child's middle. In a new column the
            // first box's middle equals firstMiddle, so that spine reaches 20 pixels above it.
            const int spineX = Narrow(column - 10);
            if (i == 0) {
                p.dc->Line(spineX, Narrow(p.S), spineX, Narrow(middle));
                firstMiddle = middle;
            } else if (newColumn) {
                p.dc->Line(spineX, Narrow(firstMiddle - 20), spineX, Narrow(middle));
            } else {
                p.dc->Line(spineX, Narrow(firstMiddle), spineX, Narrow(middle));
            }
        }
        // The next spine starts under this box, so a grandchild list hangs from it.
        p.S = top + H;
        // A name already on the path would lead round an inheritance cycle for ever: its
        // box stands, its derived classes do not.
        if (p.graph.HasDerivedClasses(child) && !OnPath(p.path, child)) {
            p.path.push_back(child);
            DrawSubtree(p, child);
            p.path.pop_back();
            if (p.tooLarge)
                return;
            // Placement continues below the deepest box of the child's subtree.
            p.y = std::max(p.y, p.L);
            boxRight = p.R; // a parent reaches the right edge of its whole tree so far
        }
        if (p.dc)
            DrawClassBox(p.ws, *p.dc,
                         CRect{Narrow(column), Narrow(top), Narrow(boxRight), Narrow(top + H)},
                         child);
        ++n;
    }
    // Undoes the indent taken on entry.
    p.x -= 20;
}

void DrawClassBox(const CWorkSpaceObj& ws, CDrawing& dc, const CRect& box,
                  const std::string& name) {
    const int middle = box.top + box.Height() / 2;
    // The stub joins the spine, 10 pixels left of the box, at the box's vertical middle.
    dc.Line(box.left - 10, middle, box.left, middle);
    DrawBox(ws, dc, box, ws.m_clrDerivedClass, name);
}

void DrawShadow(CDrawing& dc, const CRect& box, int size) {
    dc.AndCheckerboard(CRect{box.left + size, box.top + size, box.right + size, box.bottom + size});
}

bool DrawChart(CWorkSpaceObj& ws, CDrawing& drawing, std::string* error) {
    // Box sizes must be set before the size pass, because placement reads them.
    CalcBoxSize(ws);
    std::string below;
    CChartSize content = CalcChartSize(ws, &below);
    // A content width of 0 can only be the too-large marker, because a measured width is at least
    // 60.
    if (content.cx == 0) {
        // The drawing pass would have ordered the class list once more; so does this.
        BuildRootList(ws);
        ws.m_nChartWidth = 0;
        ws.m_nChartHeight = 0;
        if (error)
            *error = "the hierarchy chart is too large to draw (more than " +
                     std::to_string(CCanvas::kMaxBytes / 3) + " pixels below class " + below + ")";
        return false;
    }
    ws.m_nChartWidth = std::max(content.cx, 800);
    ws.m_nChartHeight = content.cy + 20;
    // Even a size within the layout bound may still be refused here.
    if (!CCanvas::CheckSize(ws.m_nChartWidth, ws.m_nChartHeight, error))
        return false;
    drawing.FillRect(CRect{0, 0, ws.m_nChartWidth, ws.m_nChartHeight},
                     static_cast<unsigned>(ws.m_clrBackground));
    // The title is clipped at the content width, not the widened picture.
    drawing.DrawText(CRect{10, 0, content.cx, 40}, ws.m_strTitle, CodePage(ws), 2);
    // The drawing pass rebuilds the root list again, in the same way the size pass did.
    DrawChartBody(ws, drawing);
    return true;
}

bool DrawChart(const CWorkSpaceObj& ws, const CFileObj& cls, CDrawing& drawing,
               std::string* error) {
    if (ChartTooLarge(cls)) {
        if (error)
            *error = "the chart of class " + cls.m_strClassName +
                     " is too large to draw (more than " + std::to_string(CCanvas::kMaxBytes / 3) +
                     " pixels)";
        return false;
    }
    if (!CCanvas::CheckSize(cls.m_nChartWidth, cls.m_nChartHeight, error))
        return false;
    drawing.FillRect(CRect{0, 0, cls.m_nChartWidth, cls.m_nChartHeight},
                     static_cast<unsigned>(ws.m_clrBackground));
    const int W = cls.m_nBoxWidth;
    const int H = cls.m_nBoxHeight;
    int i = 0;
    // Outermost ancestor first, the class itself last.
    for (auto it = cls.m_lstDerivation.rbegin(); it != cls.m_lstDerivation.rend(); ++it, ++i) {
        // Box i stands at (20i, 30i); for example, i = 2 gives the box (40, 60, 40 + W, 60 + H).
        CRect box{20 * i, 30 * i, 20 * i + W, 30 * i + H};
        if (i == 0) {
            DrawBox(ws, drawing, box, ws.m_clrBaseClass, *it);
            continue;
        }
        // The connector leaves the previous box's bottom edge (30i − 10), 10 pixels in from its
        // left edge, and turns right at y = 30i + 10, the middle of a 20-pixel box.
        drawing.Line(20 * i - 10, 30 * i - 10, 20 * i - 10, 30 * i + 10);
        drawing.Line(20 * i - 10, 30 * i + 10, 20 * i, 30 * i + 10);
        DrawBox(ws, drawing, box, ws.m_clrDerivedClass, *it);
    }
    return true;
}

bool DrawChart(CWorkSpaceObj& ws, CCanvas& canvas, std::string* error) {
    CDrawing drawing;
    // The picture size is known only after DrawChart has run, so the canvas is created afterwards.
    // If either step fails, nothing is painted.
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
