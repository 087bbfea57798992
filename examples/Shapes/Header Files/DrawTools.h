// DrawTools.h : the mouse tools of the drawing view.

#pragma once

class CDrawView;

// The base of all tools: it receives the mouse messages of the view.
class CDrawTool
{
public:
	CDrawTool(UINT nShapeType);
	virtual ~CDrawTool();
	virtual void OnLButtonDown(CDrawView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonUp(CDrawView* pView, UINT nFlags, const CPoint& point);
	virtual void OnMouseMove(CDrawView* pView, UINT nFlags, const CPoint& point);
	// Finds the tool for a shape type; NULL when there is none.
	static CDrawTool* FindTool(UINT nShapeType);
	UINT m_nShapeType;
protected:
	static CPoint c_ptDown;
	static UINT c_nDownFlags;
};

// Selects, moves and resizes shapes.
class CSelectTool : public CDrawTool
{
public:
	CSelectTool();
	virtual void OnLButtonDown(CDrawView* pView, UINT nFlags, const CPoint& point);
	virtual void OnMouseMove(CDrawView* pView, UINT nFlags, const CPoint& point);
private:
	int m_nDragHandle;
};

// Draws rectangles, round rectangles and ellipses by dragging.
class CRectTool : public CDrawTool
{
public:
	CRectTool(UINT nShapeType);
	virtual void OnLButtonDown(CDrawView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonUp(CDrawView* pView, UINT nFlags, const CPoint& point);
};

// Draws polygons point by point; a double click closes the polygon.
class CPolyTool : public CRectTool
{
public:
	CPolyTool();
	virtual void OnLButtonDown(CDrawView* pView, UINT nFlags, const CPoint& point);
	virtual void OnMouseMove(CDrawView* pView, UINT nFlags, const CPoint& point);
protected:
	CPolygonShape* m_pShape;
};
