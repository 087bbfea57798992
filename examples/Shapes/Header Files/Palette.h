// Palette.h : named colours and the drawing grid.

#pragma once

// A table of named colours, read from and written to the profile.
class CColorTable
{
public:
	CColorTable();
	// Adds a colour; returns its index.
	int Add(LPCTSTR lpszName, COLORREF clr);
	COLORREF GetColor(int nIndex) const;
	COLORREF GetColor(LPCTSTR lpszName) const;
	int GetCount() const;
	BOOL Load(LPCTSTR lpszSection);
	BOOL Save(LPCTSTR lpszSection) const;
private:
	CStringArray m_arrNames;
	CDWordArray m_arrColors;
};

// Grid spacing and snapping of the drawing view.
class CGridSettings
{
public:
	CGridSettings();
	CPoint Snap(CPoint point) const;
	BOOL m_bShowGrid;      // draw the grid
	BOOL m_bSnapToGrid;    // snap new points to the grid
	int m_nSpacing;        // grid spacing in logical units
	static const int m_nMinSpacing;
};
