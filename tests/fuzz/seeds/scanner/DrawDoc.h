// DrawDoc.h : the document, view and frame of the drawing editor.

#pragma once

#include "ShapeGroup.h"

class CDrawTool;

// The drawing: a stack of layers and the page setup.
class CDrawDoc : public CDocument
{
protected:
	CDrawDoc();
	DECLARE_DYNCREATE(CDrawDoc)

public:
	CLayer* GetActiveLayer();
	int GetLayerCount() const;
	CLayer* AddLayer(LPCTSTR lpszName);
	CSize GetPageSize() const;

public:
	virtual BOOL OnNewDocument();
	virtual void Serialize(CArchive& ar);
	virtual ~CDrawDoc();

protected:
	CShapeList m_lstLayers;
	CSize m_sizePage;

	//{{AFX_MSG(CDrawDoc)
	afx_msg void OnEditSelectAll();
	afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

// Shows a drawing and passes the mouse to the current tool.
class CDrawView : public CScrollView
{
protected:
	CDrawView();
	DECLARE_DYNCREATE(CDrawView)

public:
	CDrawDoc* GetDocument();
	void Select(CShape* pShape, BOOL bAdd = FALSE);
	void Deselect(CShape* pShape);
	BOOL IsSelected(const CShape* pShape) const;
	virtual void OnDraw(CDC* pDC);
	virtual void OnInitialUpdate();

protected:
	CShapeList m_lstSelection;
	CDrawTool* m_pTool;

	//{{AFX_MSG(CDrawView)
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

// The MDI child frame that holds a drawing view and its rulers.
class CDrawFrame : public CMDIChildWnd
{
	DECLARE_DYNCREATE(CDrawFrame)
public:
	CDrawFrame();
	virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
protected:
	CStatusBar m_wndRulerBar;
};
