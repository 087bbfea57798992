// BasicShapes.h : rectangles, ellipses, polygons and lines.

#pragma once

#include "Shape.h"

// A rectangle, optionally filled.
class AFX_EXT_CLASS CRectShape : public CShape
{
	DECLARE_SERIAL(CRectShape)
public:
	CRectShape();
	CRectShape(const CRect& rc);
	virtual void Draw(CDC* pDC);
	virtual CShape* Clone() const;
	BOOL IsSquare() const;
	int GetArea() const;
};

// A rectangle with rounded corners.
class AFX_EXT_CLASS CRoundRectShape : public CRectShape
{
	DECLARE_SERIAL(CRoundRectShape)
public:
	CRoundRectShape();
	virtual void Draw(CDC* pDC);
	virtual CShape* Clone() const;
	// The corner ellipse, in logical units.
	CPoint GetRoundness() const;
	void SetRoundness(CPoint pt);
protected:
	CPoint m_ptRoundness;
};

// An ellipse inscribed in the bounding rectangle.
class AFX_EXT_CLASS CEllipseShape : public CShape
{
	DECLARE_SERIAL(CEllipseShape)
public:
	CEllipseShape();
	virtual void Draw(CDC* pDC);
	virtual BOOL HitTest(CPoint point) const;
	virtual CShape* Clone() const;
};

// A circle: an ellipse whose bounding rectangle stays square.
class AFX_EXT_CLASS CCircleShape : public CEllipseShape
{
public:
	CCircleShape();
	CCircleShape(CPoint ptCenter, int nRadius);
	int GetRadius() const;
	void SetRadius(int nRadius);
	CPoint GetCenter() const;
};

// A closed polygon with any number of points.
class AFX_EXT_CLASS CPolygonShape : public CShape
{
	DECLARE_SERIAL(CPolygonShape)
public:
	CPolygonShape();
	virtual ~CPolygonShape();
	virtual void Draw(CDC* pDC);
	virtual CShape* Clone() const;
	// Appends a point; the bounding rectangle grows to hold it.
	void AddPoint(CPoint point);
	void AddPoint(int x, int y);
	void RemovePoint(int nIndex);
	int GetPointCount() const;
	CPoint GetPoint(int nIndex) const;
protected:
	CPoint* m_pPoints;  // the points, allocated in blocks
	int m_nPoints;      // points in use
	int m_nAllocPoints; // points allocated
};

// A triangle: a polygon of exactly three points.
class AFX_EXT_CLASS CTriangleShape : public CPolygonShape
{
public:
	CTriangleShape(CPoint pt1, CPoint pt2, CPoint pt3);
	BOOL IsRightAngled() const;
};

// A straight line between two points.
class AFX_EXT_CLASS CLineShape : public CShape
{
	DECLARE_SERIAL(CLineShape)
public:
	CLineShape();
	CLineShape(CPoint ptFrom, CPoint ptTo);
	virtual void Draw(CDC* pDC);
	virtual BOOL HitTest(CPoint point) const;
	virtual CShape* Clone() const;
	double GetLength() const;
protected:
	CPoint m_ptFrom;
	CPoint m_ptTo;
};

// A line with an arrow head at one or both ends.
class AFX_EXT_CLASS CArrowShape : public CLineShape
{
public:
	CArrowShape();
	virtual void Draw(CDC* pDC);
	void SetHeads(BOOL bStart, BOOL bEnd);
protected:
	BOOL m_bStartHead;
	BOOL m_bEndHead;
	static const int m_nHeadSize;
};
