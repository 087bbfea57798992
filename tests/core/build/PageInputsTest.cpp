// What a group of classes' pages are built from: a rebuild keeps a group's pages without
// building them when this stays the same, so every change a page can show must change it.
#include <gtest/gtest.h>

#include <functional>

#include "../htmlgen/Fixture.h"
#include "project/PageInputs.h"

using namespace tolvane;
using tolvane::test::MakeShapeProject;

namespace {

using Change = std::function<void(CWorkSpaceObj&)>;

// The class whose pages each test hashes, as group {0}.
CFileObj& Shape(CWorkSpaceObj& ws) {
    return *ws.m_lstClasses[0];
}

// Builds a fresh project on every call and applies `change` before hashing, so no change leaks
// from one case into the next.
ContentHash InputOf(const Change& change, int language = LANGUAGE_ENG,
                    const std::string& root = "/out/") {
    auto ws = MakeShapeProject();
    change(*ws);
    return CPageInputs(*ws, language, root).GroupInput({0});
}

TEST(PageInputs, EveryChangeAPageCanShowChangesTheInput) {
    const ContentHash same = InputOf([](CWorkSpaceObj&) {});
    // Two fresh projects with no change must hash alike; otherwise every "differs" check below
    // would pass for nothing.
    ASSERT_EQ(InputOf([](CWorkSpaceObj&) {}), same);
    // `fn` is Shape's second function and `var` its first variable; the change lambdas capture
    // these helpers by reference.
    auto fn = [](CWorkSpaceObj& ws) -> CMemberFunctionObj& { return *Shape(ws).m_lstFunctions[1]; };
    auto var = [](CWorkSpaceObj& ws) -> CVariableObj& { return *Shape(ws).m_lstVariables[0]; };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"class name", [](CWorkSpaceObj& ws) { Shape(ws).m_strClassName = "CShape2"; }},
        {"first base", [](CWorkSpaceObj& ws) { Shape(ws).m_strBaseClass = "CWnd"; }},
        {"a base more", [](CWorkSpaceObj& ws) { Shape(ws).m_lstBaseClasses.push_back("CWnd"); }},
        {"a base leaves the project",
         [](CWorkSpaceObj& ws) { ws.m_lstClasses[1]->m_strClassName = "COther"; }},
        {"a base joins the project",
         [](CWorkSpaceObj& ws) { test::AddClass(ws, "CObject", "Object"); }},
        {"header file", [](CWorkSpaceObj& ws) { Shape(ws).m_strHeaderFile = "Other.h"; }},
        {"source file", [](CWorkSpaceObj& ws) { Shape(ws).m_strSourceFile = "Other.cpp"; }},
        {"declaration", [](CWorkSpaceObj& ws) { Shape(ws).m_strDeclaration = "class X"; }},
        {"class comment", [](CWorkSpaceObj& ws) { Shape(ws).m_strComment = "Other."; }},
        {"chart size", [](CWorkSpaceObj& ws) { Shape(ws).m_nChartHeight = 90; }},
        {"derivation", [](CWorkSpaceObj& ws) { Shape(ws).m_lstDerivation = {"CObject"}; }},
        {"a member more",
         [](CWorkSpaceObj& ws) { test::AddFunction(Shape(ws), ACCESS_PUBLIC, "int", "F", {}); }},
        {"function access", [&](CWorkSpaceObj& ws) { fn(ws).m_nAccess = ACCESS_PRIVATE; }},
        {"function virtual", [&](CWorkSpaceObj& ws) { fn(ws).m_bVirtual ^= 1; }},
        {"function static", [&](CWorkSpaceObj& ws) { fn(ws).m_bStatic ^= 1; }},
        {"function declaration", [&](CWorkSpaceObj& ws) { fn(ws).m_strDeclaration += " "; }},
        {"return type", [&](CWorkSpaceObj& ws) { fn(ws).m_strReturnType = "long"; }},
        {"function name", [&](CWorkSpaceObj& ws) { fn(ws).m_strName += "2"; }},
        {"function page", [&](CWorkSpaceObj& ws) { fn(ws).m_strPageName += "(0)"; }},
        {"function header", [&](CWorkSpaceObj& ws) { fn(ws).m_strHeaderFile = "O.h"; }},
        {"function source", [&](CWorkSpaceObj& ws) { fn(ws).m_strSourceFile = "O.cpp"; }},
        {"function class", [&](CWorkSpaceObj& ws) { fn(ws).m_strClassName = "O"; }},
        {"function comment", [&](CWorkSpaceObj& ws) { fn(ws).m_strComment = "Draws."; }},
        {"parameters",
         [&](CWorkSpaceObj& ws) {
             fn(ws).m_lstParameters = {"CDC*", "pDC"};
         }},
        {"variable access", [&](CWorkSpaceObj& ws) { var(ws).m_nAccess = ACCESS_PRIVATE; }},
        {"variable static", [&](CWorkSpaceObj& ws) { var(ws).m_bStatic ^= 1; }},
        {"variable type", [&](CWorkSpaceObj& ws) { var(ws).m_strType = "long"; }},
        {"variable name", [&](CWorkSpaceObj& ws) { var(ws).m_strName += "2"; }},
        {"variable page", [&](CWorkSpaceObj& ws) { var(ws).m_strPageName += "(0)"; }},
        {"variable header", [&](CWorkSpaceObj& ws) { var(ws).m_strHeaderFile = "O.h"; }},
        {"variable class", [&](CWorkSpaceObj& ws) { var(ws).m_strClassName = "O"; }},
        {"variable declaration", [&](CWorkSpaceObj& ws) { var(ws).m_strDeclaration += " "; }},
        {"variable comment", [&](CWorkSpaceObj& ws) { var(ws).m_strComment = "Size."; }},
        {"image type", [](CWorkSpaceObj& ws) { ws.m_nImageType = IMAGE_BMP; }},
        {"title", [](CWorkSpaceObj& ws) { ws.m_strTitle = "Other"; }},
        {"URL", [](CWorkSpaceObj& ws) { ws.m_strURL = "http://example.org"; }},
        {"private functions left out", [](CWorkSpaceObj& ws) { ws.m_bDocPrivateFunctions = 0; }},
        {"protected variables left out",
         [](CWorkSpaceObj& ws) { ws.m_bDocProtectedVariables = 0; }},
    };
    // Each change is tried alone on its own fresh project.
    for (const auto& [what, change] : changes)
        EXPECT_FALSE(InputOf(change) == same) << what;
    // With the project unchanged, the language and the output root are still part of the input.
    const Change none = [](CWorkSpaceObj&) {};
    EXPECT_FALSE(InputOf(none, LANGUAGE_CHS) == same);
    EXPECT_FALSE(InputOf(none, LANGUAGE_ENG, "/elsewhere/") == same);
}

// Another class's members and comment, and a new unrelated class, do not reach class 0's input, so
// its pages can be kept when only those change.
TEST(PageInputs, WhatOtherClassesHoldLeavesTheInputAlone) {
    const ContentHash same = InputOf([](CWorkSpaceObj&) {});
    EXPECT_EQ(InputOf([](CWorkSpaceObj& ws) {
                  test::AddFunction(*ws.m_lstClasses[1], ACCESS_PUBLIC, "int", "More", {});
                  ws.m_lstClasses[1]->m_strComment = "Changed.";
                  test::AddClass(ws, "CUnrelated", "Unrelated");
              }),
              same);
}

TEST(PageInputs, AGroupIsItsClassesInOrder) {
    auto ws = MakeShapeProject();
    const CPageInputs inputs(*ws, LANGUAGE_ENG, "/out/");
    // Swapping two classes changes the input, and so does adding one, so a group's input depends
    // on its member classes and their order.
    EXPECT_FALSE(inputs.GroupInput({0, 1}) == inputs.GroupInput({1, 0}));
    EXPECT_FALSE(inputs.GroupInput({0, 1}) == inputs.GroupInput({0}));
}

} // namespace
