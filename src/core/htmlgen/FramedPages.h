#pragma once
// The class, member function and member variable pages of the English and the Simplified
// Chinese forms. Both forms share one layout and differ only in their fixed texts and font
// elements, which a style supplies; the Traditional Chinese form has a layout of its own.
#include <string>

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CMemberFunctionObj;
class CVariableObj;

// Index 0, 1, 2 of the per-access texts: public, protected, private.
struct CClassPageStyle {
    std::string m_strTitleOpen;       // before the anchor
    std::string m_strTitleClose;      // after the second class name
    std::string m_strDeclarationOpen; // with bases, before "class "
    std::string m_strDerivedOpen, m_strDerivedMiddle, m_strDerivedClose;
    std::string m_strStandaloneOpen, m_strStandaloneClose;
    std::string m_strCommentOpen;
    std::string m_strDefinedOpen;
    std::string m_strMemberHeadings; // "Class Members" and "Member Functions"
    std::string m_lstFunctionHeadings[3];
    std::string m_strEntryFont; // in function and variable entries
    std::string m_strStaticFunctionOpen, m_strStaticFunctionClose;
    std::string m_strDataHeading;
    std::string m_lstVariableHeadings[3];
    std::string m_strStaticVariableOpen, m_strStaticVariableClose;
    std::string m_strSeeAlso;    // may be empty
    std::string m_strNavigation; // after the base class lines; may be empty
};

struct CFunctionPageStyle {
    std::string m_strTitleOpen;
    std::string m_strAccessOpen; // before the comment
    std::string m_lstAccessStart[3], m_lstAccessEnd[3];
    std::string m_strVirtual; // may be empty
    std::string m_strStatic;
    std::string m_strDefinedOpen;
    std::string m_strReturnHeading;
    std::string m_strParameterHeading; // may be empty
    std::string m_strParameterOpen;
    std::string m_strRemarksHeading;
    std::string m_strSeeAlso;
    std::string m_strFooterFont;
    // Documentation comments: what they add to the page, each heading with its tags.
    std::string m_strTemplateParameterHeading;
    std::string m_strExceptionsHeading;
    std::string m_lstLabels[6]; // CDocLabelled::Label order: note, warning, deprecated, ...
    std::string m_strDocOpen, m_strDocClose; // around a paragraph of the author's
};

struct CVariablePageStyle {
    std::string m_strTitleOpen;
    std::string m_strFont;
    std::string m_lstAccessStart[3], m_lstAccessEnd[3];
    std::string m_lstAccessEndAfterComment[3];
    std::string m_strStatic;
    std::string m_strDefinedOpen;
    std::string m_strSeeAlso; // may be empty
};

struct CFramedStyle {
    int m_nLanguage;
    std::string m_strCharset;
    CClassPageStyle m_class;
    CFunctionPageStyle m_function;
    CVariablePageStyle m_variable;
};

// The style with every text converted from UTF-8 to `codePage`; throws std::runtime_error
// when a text does not convert.
CFramedStyle EncodeFramedStyle(const CFramedStyle& utf8, const char* codePage);

std::string WriteFramedClassPage(const CFramedStyle& style, const CWorkSpaceObj& ws,
                                 const CFileObj& cls);
std::string WriteFramedClassPageTrailer(const CFramedStyle& style, const CWorkSpaceObj& ws,
                                        const CFileObj& cls);
// `ws` null, or without m_bDocComments: the pages without documentation comments.
std::string WriteFramedFunctionPage(const CFramedStyle& style, const CFileObj& cls,
                                    const CMemberFunctionObj& fn,
                                    const CWorkSpaceObj* ws = nullptr);
std::string WriteFramedVariablePage(const CFramedStyle& style, const CFileObj& cls,
                                    const CVariableObj& var, const CWorkSpaceObj* ws = nullptr);

} // namespace tolvane
