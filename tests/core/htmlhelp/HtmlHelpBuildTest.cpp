// The help command without its dialog: default names, the checks of OK, and the writing.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "htmlhelp/GenHtmlHelpClass.h"
#include "htmlhelp/HtmlHelpBuild.h"
#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

// SetDefaultHelpNames fills only the empty fields. The base name "MyLib" gives MyLib.hhc, .hhk,
// .chm and .hhp, the help title comes from the workspace title, and the default file becomes
// index.htm. On the second call with "Renamed", the index name and title set by hand stay, and so
// does the contents name filled in by the first call.
TEST(HtmlHelpBuild, DefaultNamesFillOnlyEmptyFields) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "My Library";
    SetDefaultHelpNames(ws, "MyLib");
    HtmlHelpNames n = HelpNamesOf(ws);
    EXPECT_EQ(n.m_strContentsFile, "MyLib.hhc");
    EXPECT_EQ(n.m_strIndexFile, "MyLib.hhk");
    EXPECT_EQ(n.m_strCompiledFile, "MyLib.chm");
    EXPECT_EQ(n.m_strProjectFile, "MyLib.hhp");
    EXPECT_EQ(n.m_strTitle, "My Library");
    EXPECT_EQ(n.m_strDefaultFile, "index.htm");

    // Names chosen earlier are the defaults of the next run.
    ws.m_strHelpIndexFile = "Keywords.hhk";
    ws.m_strHelpTitle = "Reference";
    ws.m_strTitle = "Other";
    SetDefaultHelpNames(ws, "Renamed");
    EXPECT_EQ(ws.m_strHelpIndexFile, "Keywords.hhk");
    EXPECT_EQ(ws.m_strHelpTitle, "Reference");
    EXPECT_EQ(ws.m_strHelpContentsFile, "MyLib.hhc");
}

TEST(HtmlHelpBuild, DefaultFileChoicesAndPrefixSearch) {
    TempDir dir;
    CWorkSpaceObj ws;
    std::string htmls = dir / "Output_Eng/Htmls/";
    // A folder whose name ends in .htm must not be offered, so only files count.
    CreateFolders(htmls + "Index.htm.d"); // a folder is never offered
    WriteFile(htmls + "Index.htm", "i");
    WriteFile(htmls + "Hierarchy_Chart.htm", "h");
    WriteFile(htmls + "Notes.HTM", "n");
    WriteFile(htmls + "readme.txt", "r");
    auto choices = DefaultFileChoices(ws, dir.Path());
    // The listing order is the file system's, so the choices are sorted before they are compared.
    std::sort(choices.begin(), choices.end());
    EXPECT_EQ(choices, (std::vector<std::string>{"Hierarchy_Chart.htm", "Index.htm", "Notes.HTM"}));

    // Other languages look in their own folder: nothing built there.
    ws.m_nLanguage = LANGUAGE_GB5;
    // GB5 reads from its own language folder, which does not exist here.
    EXPECT_TRUE(DefaultFileChoices(ws, dir.Path()).empty());

    std::vector<std::string> list = {"Hierarchy_Chart.htm", "Index.htm"};
    // The lookup matches a case-insensitive prefix and returns the index of the first match.
    // "index.htm" matches entry 1, "HIER" matches entry 0, and "" is a prefix of every entry, so
    // it gives 0. "Index.html" is longer than every entry and an empty list has no entries, so
    // both give -1.
    EXPECT_EQ(FindDefaultFileChoice(list, "index.htm"), 1);
    EXPECT_EQ(FindDefaultFileChoice(list, "HIER"), 0);
    EXPECT_EQ(FindDefaultFileChoice(list, ""), 0);
    EXPECT_EQ(FindDefaultFileChoice(list, "Index.html"), -1);
    EXPECT_EQ(FindDefaultFileChoice({}, "index.htm"), -1);
}

// CheckHelpNames returns the field and the message of the first check that fails. When all names
// are empty it stops at the contents file, and when both project and title are empty it stops at
// the project. A line break in a title would start a new line in the project file, such as a
// second Compiled file line. Names with a folder part or an absolute path are refused, because the
// files are written only into the language folder.
TEST(HtmlHelpBuild, ChecksStopAtTheFirstFailureInTheDialogsOrder) {
    const std::vector<std::string> built = {"Hierarchy_Chart.htm", "Index.htm"};
    const HtmlHelpNames good = {"Title", "a.hhc", "a.hhk", "a.hhp", "a.chm", "index.htm"};
    struct Case {
        const char* what;
        void (*change)(HtmlHelpNames&);
        std::vector<std::string> choices;
        HelpNameField field;
        const char* message;
    } cases[] = {
        {"no build",
         [](HtmlHelpNames&) {},
         {},
         HelpNameField::DefaultFile,
         msg::kNoDefaultHelpFileText},
        {"no page matches", [](HtmlHelpNames& n) { n.m_strDefaultFile = "start.htm"; }, built,
         HelpNameField::DefaultFile, msg::kNoDefaultHelpFileText},
        {"all empty", [](HtmlHelpNames& n) { n = {"", "", "", "", "", "index.htm"}; }, built,
         HelpNameField::ContentsFile, msg::kNoHelpContentsFileText},
        {"index", [](HtmlHelpNames& n) { n.m_strIndexFile.clear(); }, built,
         HelpNameField::IndexFile, msg::kNoHelpIndexFileText},
        {"project and title",
         [](HtmlHelpNames& n) { n.m_strProjectFile.clear(), n.m_strTitle.clear(); }, built,
         HelpNameField::ProjectFile, msg::kNoHelpProjectFileText},
        {"title", [](HtmlHelpNames& n) { n.m_strTitle.clear(); }, built, HelpNameField::Title,
         msg::kNoHelpTitleText},
        {"compiled", [](HtmlHelpNames& n) { n.m_strCompiledFile.clear(); }, built,
         HelpNameField::CompiledFile, msg::kNoHelpCompiledFileText},
        {"line break", [](HtmlHelpNames& n) { n.m_strTitle = "a\nCompiled file=x.chm"; }, built,
         HelpNameField::Title, "A help file name or title cannot contain a line break."},
        {"folder part", [](HtmlHelpNames& n) { n.m_strIndexFile = "../../victim.txt"; }, built,
         HelpNameField::IndexFile,
         "The index file name \"../../victim.txt\" must be a plain file name, without a "
         "folder, \"..\" or an absolute path: the help files are written only into the "
         "documentation's language folder."},
        {"absolute", [](HtmlHelpNames& n) { n.m_strCompiledFile = "/tmp/x.chm"; }, built,
         HelpNameField::CompiledFile,
         "The compiled file name \"/tmp/x.chm\" must be a plain file name, without a folder, "
         "\"..\" or an absolute path: the help files are written only into the "
         "documentation's language folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HtmlHelpNames n = good;
        c.change(n);
        HelpNamesCheck check = CheckHelpNames(n, c.choices);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, c.message);
    }
    EXPECT_EQ(std::string(msg::kNoDefaultHelpFileText),
              "You must specify a default HTML file for the HTML Help Project file you want to "
              "create.");

    // Passing: the chosen page's own name becomes the default file.
    HtmlHelpNames n = good;
    // A passing check rewrites the default file to the spelling of the matched choice: index.htm
    // becomes Index.htm.
    EXPECT_TRUE(CheckHelpNames(n, built).Ok());
    EXPECT_EQ(n.m_strDefaultFile, "Index.htm");
}

TEST(HtmlHelpBuild, GenerateStoresNamesAndWritesIntoTheLanguageFolder) {
    TempDir dir;
    CWorkSpaceObj ws;
    ws.m_nLanguage = LANGUAGE_GB5;
    WriteFile(dir / "Output_GB5/Htmls/Index.htm", "i");
    HtmlHelpNames names = {"Help", "c.hhc", "i.hhk", "p.hhp", "h.chm", "Index.htm"};
    // GenerateHtmlHelp writes the project, contents and index into the language folder (Output_GB5
    // here) and returns their full paths. It also stores all six names in the workspace and marks
    // it modified. No compiled file is made here.
    HtmlHelpResult r = GenerateHtmlHelp(ws, dir.Path(), names);
    ASSERT_TRUE(r.Ok()) << r.m_strError;
    std::string base = dir / "Output_GB5/";
    EXPECT_EQ(r.m_strProjectFile, base + "p.hhp");
    EXPECT_EQ(r.m_strContentsFile, base + "c.hhc");
    EXPECT_EQ(r.m_strIndexFile, base + "i.hhk");
    EXPECT_EQ(ReadFile(base + "p.hhp"), "[OPTIONS]\n"
                                        "Compatibility=1.1\n"
                                        "Compiled file=h.chm\n"
                                        "Contents file=c.hhc\n"
                                        "Default topic=Htmls/Index.htm\n"
                                        "Display compile progress=No\n"
                                        "Index file=i.hhk\n"
                                        "Language=0x804 \xD6\xD0\xCE\xC4(\xD6\xD0\xB9\xFA)\n"
                                        "Title=Help\n"
                                        "\n\n"
                                        "[FILES]\n"
                                        "Htmls/Index.htm\n");
    EXPECT_NE(ReadFile(base + "c.hhc").find("value=\"Htmls/Index.htm\""), std::string::npos);
    EXPECT_NE(ReadFile(base + "i.hhk").find("value=\"Htmls/Index.htm\""), std::string::npos);

    EXPECT_EQ(ws.m_strHelpTitle, "Help");
    EXPECT_EQ(ws.m_strHelpContentsFile, "c.hhc");
    EXPECT_EQ(ws.m_strHelpIndexFile, "i.hhk");
    EXPECT_EQ(ws.m_strHelpProjectFile, "p.hhp");
    EXPECT_EQ(ws.m_strHelpCompiledFile, "h.chm");
    EXPECT_EQ(ws.m_strHelpDefaultFile, "Index.htm");
    EXPECT_EQ(ws.m_bModified, 1);
}

TEST(HtmlHelpBuild, FilesThatCannotBeWrittenAreReportedAndDoNotStopTheOthers) {
    TempDir dir;
    CWorkSpaceObj ws;
    CreateFolders(dir / "Output_Eng/Htmls");
    // The index name points into a folder that does not exist, so only that file cannot be
    // written.
    HtmlHelpNames names = {"Help", "c.hhc", "missing/i.hhk", "p.hhp", "h.chm", "Index.htm"};
    HtmlHelpResult r = GenerateHtmlHelp(ws, dir.Path(), names);
    EXPECT_FALSE(r.Ok());
    // The error names the file that failed, while the project and contents are still written.
    EXPECT_NE(r.m_strError.find("missing/i.hhk"), std::string::npos) << r.m_strError;
    EXPECT_TRUE(FileExists(dir / "Output_Eng/p.hhp"));
    EXPECT_TRUE(FileExists(dir / "Output_Eng/c.hhc"));
    EXPECT_EQ(ws.m_strHelpIndexFile, "missing/i.hhk"); // kept, as the dialog keeps it
}
