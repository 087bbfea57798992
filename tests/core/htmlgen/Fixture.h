/*
 * Builds small workspaces by hand for the page tests, without going through the scanner. AddClass,
 * AddFunction and AddVariable each append an owned object to the workspace or class and return a
 * reference to the stored copy, so callers can adjust it afterwards. Each member copies the class
 * name and file names from its class at the moment it is added, so the class must be set up before
 * its members. MakeShapeProject puts the helpers together into the shared shape project, and
 * ExpectedHead gives the fixed page head that the tests compare whole pages against.
 */
#pragma once
// A small project for the page tests: CShape has a member of every kind the pages tell
// apart (constructor, virtual, static, commented, overloaded, protected, private, an
// operator that needs escaping), and CSerial is a project class it derives from.
#include <memory>
#include <string>

#include "model/WorkSpaceObj.h"

namespace tolvane::test {

// The head every page starts with, in the given character set.
inline std::string ExpectedHead(const std::string& charset, const std::string& title) {
    return "<html>\n\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
           charset +
           "\">\n<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\n"
           "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\n<title>" +
           title + "</title>\n</head>\n\n<body>\n\n";
}


// Appends a function built from the arguments and returns the stored object. The object is held
// through a pointer, so the reference stays valid when more members are added.
inline CMemberFunctionObj& AddFunction(CFileObj& cls, int access, const std::string& returnType,
                                       const std::string& name, StringList parameters,
                                       const std::string& comment = "", int isVirtual = 0,
                                       int isStatic = 0) {
    auto fn = std::make_unique<CMemberFunctionObj>();
    fn->m_nAccess = access;
    fn->m_strReturnType = returnType;
    fn->m_strName = name;
    // The page name is taken before the function is appended; in the shape project this gives the
    // second SetColor the page SetColor(0).htm.
    fn->m_strPageName = cls.MakeFunctionPageName(name);
    fn->m_lstParameters = std::move(parameters);
    fn->m_strComment = comment;
    fn->m_bVirtual = isVirtual;
    fn->m_bStatic = isStatic;
    fn->m_strClassName = cls.m_strClassName;
    fn->m_strHeaderFile = cls.m_strHeaderFile;
    fn->m_strSourceFile = cls.m_strSourceFile;
    cls.m_lstFunctions.push_back(std::move(fn));
    return *cls.m_lstFunctions.back();
}

inline CVariableObj& AddVariable(CFileObj& cls, int access, const std::string& type,
                                 const std::string& name, const std::string& comment = "",
                                 int isStatic = 0) {
    auto var = std::make_unique<CVariableObj>();
    var->m_nAccess = access;
    var->m_strType = type;
    var->m_strName = name;
    var->m_strPageName = cls.MakeVariablePageName(name);
    var->m_strComment = comment;
    var->m_bStatic = isStatic;
    var->m_strClassName = cls.m_strClassName;
    var->m_strHeaderFile = cls.m_strHeaderFile;
    cls.m_lstVariables.push_back(std::move(var));
    return *cls.m_lstVariables.back();
}

inline CFileObj& AddClass(CWorkSpaceObj& ws, const std::string& name, const std::string& stem) {
    auto cls = std::make_unique<CFileObj>();
    cls->m_strClassName = name;
    cls->m_strHeaderFile = stem + ".h";
    cls->m_strSourceFile = stem + ".cpp";
    ws.m_lstClasses.push_back(std::move(cls));
    return *ws.m_lstClasses.back();
}

// The workspace with CShape (first) and CSerial.
inline std::unique_ptr<CWorkSpaceObj> MakeShapeProject() {
    auto ws = std::make_unique<CWorkSpaceObj>();
    ws->m_nImageType = IMAGE_JPEG;

    CFileObj& shape = AddClass(*ws, "CShape", "Shape");
    shape.m_strBaseClass = "CObject";
    // The base list names CObject, which is not in the project, and CSerial, which is added below.
    shape.m_lstBaseClasses = {"CObject", "CSerial"};
    shape.m_strComment = "A drawable shape.";
    shape.m_nChartWidth = 180;
    shape.m_nChartHeight = 45;

    AddFunction(shape, ACCESS_PUBLIC, "", "CShape", {});
    // Arguments are positional: Draw and OnPaint pass an empty comment in order to set the virtual
    // flag, and GetCount is static and has a comment.
    AddFunction(shape, ACCESS_PUBLIC, "void", "Draw", {"CDC* pDC"}, "", 1);
    AddFunction(shape, ACCESS_PUBLIC, "int", "GetCount", {}, "number of shapes", 0, 1);
    AddFunction(shape, ACCESS_PUBLIC, "BOOL", "SetColor", {"COLORREF clr", "int nWidth"});
    AddFunction(shape, ACCESS_PUBLIC, "BOOL", "SetColor", {"int n"});
    AddFunction(shape, ACCESS_PROTECTED, "void", "OnPaint", {}, "", 1);
    AddFunction(shape, ACCESS_PRIVATE, "bool", "operator<", {"const CShape& other"});

    AddVariable(shape, ACCESS_PUBLIC, "CString", "m_strName");
    AddVariable(shape, ACCESS_PROTECTED, "CWnd*", "m_pParent", "", 1);
    AddVariable(shape, ACCESS_PRIVATE, "long", "m_nCount", "how many");
    AddVariable(shape, ACCESS_PUBLIC, "CPoint", "m_ptOrigin");

    AddClass(*ws, "CSerial", "Serial");
    return ws;
}

} // namespace tolvane::test
