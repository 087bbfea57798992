// Shape.h : the base of every drawable shape in the Shapes class library.
//
// Copyright (C) 2024 Northwind Graphics. All rights reserved.

#ifndef SHAPES_SHAPE_H
#define SHAPES_SHAPE_H

#pragma once

class CShapeList;

// CShape is the abstract base class of every drawable object. It keeps the
// bounding rectangle, the colours and the name, and defines the drawing and
// hit-testing interface each concrete shape implements.
class AFX_EXT_CLASS CShape : public CObject
{
	DECLARE_SERIAL(CShape)

public:
	// Flags that describe how a shape is drawn.
	enum DrawMode { normal, selected, active };

	CShape();
	CShape(const CRect& rcBounds);
	virtual ~CShape();

// Attributes
public:
	// Returns the bounding rectangle in logical units.
	const CRect& GetBounds() const { return m_rcBounds; }
	// Moves the shape so that its bounding rectangle becomes rcBounds.
	void SetBounds(const CRect& rcBounds);
	COLORREF GetFillColor() const;
	void SetFillColor(COLORREF clr);
	CString GetName() const;
	void SetName(LPCTSTR lpszName);
	BOOL IsVisible() const;

// Operations
public:
	// Draws the shape on the given device context.
	virtual void Draw(CDC* pDC) = 0;
	virtual BOOL HitTest(CPoint point) const;
	virtual void Offset(int cx, int cy);
	virtual void Offset(CPoint delta);
	virtual CShape* Clone() const = 0;
	virtual void Serialize(CArchive& ar);

	// The number of shapes alive in the process.
	static int GetShapeCount();

protected:
	virtual void OnBoundsChanged(const CRect& rcOld);
	void Invalidate();

protected:
	CRect m_rcBounds;       // bounding rectangle in logical units
	COLORREF m_clrFill;     // fill colour
	COLORREF m_clrLine;     // outline colour
	int m_nLineWidth;       // outline width in pixels
	BOOL m_bVisible;

private:
	CString m_strName;
	static int m_nShapeCount;
};

#endif // SHAPES_SHAPE_H
