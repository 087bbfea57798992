// Page names of members: the name itself, then "name(0)", "name(1)", ... for later members
// of the same name, skipping any that are already taken. Small and large classes are
// indexed differently, so both sizes are covered.
#include <gtest/gtest.h>

#include "model/Records.h"

using namespace tolvane;

namespace {

void AppendFunction(CFileObj& cls, const std::string& name) {
    auto f = std::make_unique<CMemberFunctionObj>();
    f->m_strName = name;
    f->m_strPageName = cls.MakeFunctionPageName(name);
    cls.m_lstFunctions.push_back(std::move(f));
}

void AppendVariable(CFileObj& cls, const std::string& name) {
    auto v = std::make_unique<CVariableObj>();
    v->m_strName = name;
    v->m_strPageName = cls.MakeVariablePageName(name);
    cls.m_lstVariables.push_back(std::move(v));
}

class PageNames : public ::testing::TestWithParam<int> {};

// GetParam(): how many distinct members come first, putting the class below or above
// the size where the index changes form.
TEST_P(PageNames, RepeatedNamesAreNumberedAndTakenNamesSkipped) {
    CFileObj cls;
    for (int i = 0; i < GetParam(); ++i) {
        AppendFunction(cls, "Fill" + std::to_string(i));
        AppendVariable(cls, "m_fill" + std::to_string(i));
    }
    const size_t first = cls.m_lstFunctions.size();
    for (const char* name : {"Draw", "Draw", "Draw(1)", "Draw", "Draw", "Draw(0)"})
        AppendFunction(cls, name);
    std::vector<std::string> pages;
    for (size_t i = first; i < cls.m_lstFunctions.size(); ++i)
        pages.push_back(cls.m_lstFunctions[i]->m_strPageName);
    EXPECT_EQ(pages, (std::vector<std::string>{"Draw", "Draw(0)", "Draw(1)", "Draw(2)", "Draw(3)",
                                               "Draw(0)(0)"}));

    for (int i = 0; i < 3; ++i)
        AppendVariable(cls, "m_n");
    EXPECT_EQ(cls.m_lstVariables.back()->m_strPageName, "m_n(1)");
    // Functions and variables are numbered apart.
    AppendVariable(cls, "Draw");
    EXPECT_EQ(cls.m_lstVariables.back()->m_strPageName, "Draw");
}

TEST_P(PageNames, RemovedMembersFreeTheirNames) {
    CFileObj cls;
    for (int i = 0; i < GetParam() + 3; ++i)
        AppendFunction(cls, "Get");
    ASSERT_EQ(cls.MakeFunctionPageName("Get"), "Get(" + std::to_string(GetParam() + 2) + ")");
    cls.m_lstFunctions.resize(1); // only "Get" itself is left
    EXPECT_EQ(cls.MakeFunctionPageName("Get"), "Get(0)");
    cls.m_lstFunctions.clear();
    EXPECT_EQ(cls.MakeFunctionPageName("Get"), "Get");
}

// Names that differ only in characters a file name cannot hold would share one file: the
// numbering goes by the file name.
TEST_P(PageNames, NamesThatShareAFileNameAreNumbered) {
    CFileObj cls;
    for (int i = 0; i < GetParam(); ++i)
        AppendFunction(cls, "Fill" + std::to_string(i));
    const size_t first = cls.m_lstFunctions.size();
    for (const std::string& name : std::vector<std::string>{
             "operator|", "operator/", "operator;", "operator|=", "operator/=", "a::b", "a b",
             std::string("f\0g", 3), "f g", "operator/"})
        AppendFunction(cls, name);
    std::vector<std::string> pages;
    for (size_t i = first; i < cls.m_lstFunctions.size(); ++i)
        pages.push_back(cls.m_lstFunctions[i]->m_strPageName);
    EXPECT_EQ(pages, (std::vector<std::string>{"operator|", "operator/(0)", "operator;(1)",
                                               "operator|=", "operator/=(0)", "a::b", "a b(0)",
                                               std::string("f\0g", 3), "f g(0)", "operator/(2)"}));
}

INSTANTIATE_TEST_SUITE_P(ClassSizes, PageNames, ::testing::Values(0, 40, 300));

// A header with a hundred thousand overloads of one name: each page name costs about one
// probe, not one per earlier overload (which would take minutes here).
TEST(PageNamesAtSize, HundredThousandOverloadsAreNumberedInOrder) {
    CFileObj cls;
    const int count = 100000;
    for (int i = 0; i < count; ++i)
        AppendFunction(cls, "Set");
    EXPECT_EQ(cls.m_lstFunctions[0]->m_strPageName, "Set");
    EXPECT_EQ(cls.m_lstFunctions[1]->m_strPageName, "Set(0)");
    EXPECT_EQ(cls.m_lstFunctions[count - 1]->m_strPageName,
              "Set(" + std::to_string(count - 2) + ")");
    AppendFunction(cls, "Set(5)"); // taken already: numbered as any other name
    EXPECT_EQ(cls.m_lstFunctions.back()->m_strPageName, "Set(5)(0)");
}

} // namespace
