// TextShape.h : text boxes and the font settings they share.

#pragma once

#include "BasicShapes.h"

// Holds a font description and creates the GDI font on demand.
class AFX_EXT_CLASS CFontHolder
{
public:
	CFontHolder();
	~CFontHolder();
	CFont* GetFont();
	void SetFaceName(LPCTSTR lpszFace);
	void SetPointSize(int nPointSize);
	int GetPointSize() const;
private:
	LOGFONT m_logFont;
	CFont* m_pFont;
};

// A rectangle that shows a text in its font, wrapped at the rectangle's width.
class AFX_EXT_CLASS CTextShape : public CRectShape, public CFontHolder
{
	DECLARE_SERIAL(CTextShape)
public:
	CTextShape();
	virtual void Draw(CDC* pDC);
	virtual CShape* Clone() const;
	CString GetText() const;
	void SetText(const CString& strText);
	// Horizontal alignment: DT_LEFT, DT_CENTER or DT_RIGHT.
	void SetAlignment(UINT nFormat);
protected:
	CString m_strText;
	UINT m_nFormat;
};
