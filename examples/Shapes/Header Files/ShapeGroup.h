// ShapeGroup.h : shapes made of other shapes.

#pragma once

#include "Shape.h"

// A list of shapes that owns its members.
class AFX_EXT_CLASS CShapeList : public CObList
{
public:
	CShapeList();
	~CShapeList();
	CShape* GetShape(POSITION pos) const;
	// Deletes every shape and empties the list.
	void DeleteAll();
	CShape* FindAt(CPoint point) const;
};

// A group moves, draws and serializes its members as one shape.
class AFX_EXT_CLASS CShapeGroup : public CShape
{
	DECLARE_SERIAL(CShapeGroup)
public:
	CShapeGroup();
	virtual ~CShapeGroup();
	virtual void Draw(CDC* pDC);
	virtual BOOL HitTest(CPoint point) const;
	virtual void Offset(int cx, int cy);
	virtual CShape* Clone() const;
	void Add(CShape* pShape);
	void Remove(CShape* pShape);
	int GetCount() const;
protected:
	CShapeList m_lstMembers;
};

// A named layer of the drawing; layers can be hidden and locked.
class AFX_EXT_CLASS CLayer : public CShapeGroup
{
public:
	CLayer(LPCTSTR lpszName);
	BOOL IsLocked() const;
	void Lock(BOOL bLock = TRUE);
private:
	BOOL m_bLocked;
};
