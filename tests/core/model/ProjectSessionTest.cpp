// Project commands through the core: what new, open, save and close do to the workspace,
// the files on disk, the recent list and the front end.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "model/Messages.h"
#include "project/ProjectSession.h"
#include "platform/FileUtil.h"
#include "platform/Profile.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Records what the project commands ask of the front end.
struct RecordingHost : CProjectHost {
    // The titles the host reports as open: gone.h is nowhere in the project, so it is the one file
    // reported missing on reopening, and x.xrs is neither opened nor reported.
    std::vector<std::string> titles{"Shape.h", "Main.cpp", "Notes.txt", "gone.h", "x.xrs"};
    std::vector<std::pair<int, std::string>> messages;
    std::vector<std::string> questions, opened, events;
    // What AskYesNo returns, so a test decides whether an existing file is overwritten.
    bool answer = false;
    void CollectOpenWindowTitles(std::vector<std::string>& t) override { t = titles; }
    void RefreshProjectViews() override { events.push_back("refresh"); }
    void CloseAllDocuments() override { events.push_back("close-docs"); }
    void SaveAllDocuments() override { events.push_back("save-docs"); }
    void ShowMessage(int id, const std::string& text) override { messages.emplace_back(id, text); }
    bool AskYesNo(int, const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
};

class Session : public ::testing::Test {
protected:
    TempDir dir;
    CWorkSpaceObj ws;
    RecordingHost host;
    // Declared after ws and host, so both exist before the session that refers to them is built.
    CProjectSession session{ws, &host};

    // A project made by New Project, with one header of two classes.
    std::string MakeProject(const std::string& name) {
        // Two classes in one header, so a scan of the new project finds exactly two.
        WriteFile(dir / "src/Shape.h", "class CShape\n{\npublic:\nvoid Draw();\n};\n"
                                       "class CRect : public CShape\n{\n};\n");
        NewProjectValues v;
        v.location = dir.Path();
        v.name = name;
        v.title = "Title of " + name;
        v.files = {dir / "src/Shape.h"};
        EXPECT_TRUE(session.NewProject(v));
        return session.ProjectFilePath();
    }
};

// NewProject makes Lib/Lib.tlx under the location with five subfolders, copies the header into
// Header Files and puts the project first in the recent list.
TEST_F(Session, NewProjectMakesFoldersCopiesFilesAndWritesTheFile) {
    std::string tlx = MakeProject("Lib");
    EXPECT_EQ(tlx, dir / "Lib/Lib.tlx");
    for (const char* sub : {"Header Files", "Source Code", "Output_Chs", "Output_GB5", "Output_Eng"})
        EXPECT_TRUE(FolderExists(dir / ("Lib/" + std::string(sub)))) << sub;
    EXPECT_TRUE(FileExists(dir / "Lib/Header Files/Shape.h"));
    EXPECT_EQ(ws.m_lstClasses.size(), 2u); // the views were refreshed
    EXPECT_EQ(session.m_lstRecentProjects.front(), tlx);

    CWorkSpaceObj reopened;
    ASSERT_TRUE(reopened.LoadProjectFile(tlx));
    EXPECT_EQ(reopened.Serialize(), ws.Serialize());
    EXPECT_EQ(reopened.m_strTitle, "Title of Lib");
    EXPECT_EQ(reopened.m_strAuthor, "Author Name");
    EXPECT_EQ(reopened.m_strCopyright, "(C)Copyright ? 2000,All Rights Reversed");
}

// A new project keeps the previous one's document filters, background colour and image type, while
// its help title starts over empty.
TEST_F(Session, NewProjectKeepsFiltersColoursAndImageTypeOfThePreviousOne) {
    ws.m_bDocPrivateFunctions = 0;
    ws.m_clrBackground = 0x123456;
    ws.m_nImageType = IMAGE_BMP;
    ws.m_strHelpTitle = "old help";
    MakeProject("Lib");
    EXPECT_EQ(ws.m_bDocPrivateFunctions, 0);
    EXPECT_EQ(ws.m_clrBackground, 0x123456);
    EXPECT_EQ(ws.m_nImageType, IMAGE_BMP);
    EXPECT_EQ(ws.m_strHelpTitle, "");
}

TEST_F(Session, NewProjectInAnUnwritablePlaceReportsIt) {
    WriteFile(dir / "file", "x");
    NewProjectValues v;
    // A regular file where the folder should be makes creating folders fail, and the error must
    // say "cannot".
    v.location = dir / "file"; // a file, not a folder
    v.name = "Lib";
    std::string error;
    EXPECT_FALSE(session.NewProject(v, &error));
    EXPECT_NE(error.find("cannot"), std::string::npos);
}

// Files go to a subfolder by extension whatever its case, so Foo.CPP lands in Source Code;
// readme.txt is accepted but adds nothing to Source Code and asks nothing.
TEST_F(Session, AddFileByExtension) {
    MakeProject("Lib");
    WriteFile(dir / "in/Foo.CPP", "x");
    WriteFile(dir / "in/readme.txt", "x");
    WriteFile(dir / "in/Shape.h", "new");
    EXPECT_TRUE(session.AddFileToProject(dir / "in/Foo.CPP"));
    EXPECT_TRUE(FileExists(dir / "Lib/Source Code/Foo.CPP"));
    EXPECT_TRUE(session.AddFileToProject(dir / "in/readme.txt"));
    EXPECT_EQ(ListFolder(dir / "Lib/Source Code").size(), 1u);
    EXPECT_TRUE(host.questions.empty());

    // With the answer no, the existing Shape.h keeps its contents and AddFileToProject returns
    // false; AddFile reports the same outcomes as an AddFileResult.
    host.answer = false;
    EXPECT_FALSE(session.AddFileToProject(dir / "in/Shape.h"));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "The file Shape.h already exists in your project,do you want to overwrite it?");
    EXPECT_NE(test::ReadFile(dir / "Lib/Header Files/Shape.h"), "new");
    host.answer = true;
    EXPECT_EQ(session.AddFile(dir / "in/Shape.h"), AddFileResult::Overwritten);
    EXPECT_EQ(test::ReadFile(dir / "Lib/Header Files/Shape.h"), "new");
    // A source that does not exist gives Failed.
    EXPECT_EQ(session.AddFile(dir / "in/missing.h"), AddFileResult::Failed);

    // The project's own copy offered again is kept as it is, without a question.
    host.questions.clear();
    EXPECT_EQ(session.AddFile(dir / "Lib/Header Files/Shape.h"), AddFileResult::Kept);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(test::ReadFile(dir / "Lib/Header Files/Shape.h"), "new");
}

TEST_F(Session, OpenReadsTheFileScansAndReopensRememberedWindows) {
    std::string tlx = MakeProject("Lib");
    WriteFile(dir / "Lib/Source Code/Main.cpp", "");
    WriteFile(dir / "Lib/Notes.txt", "");
    // Closing stores the host's window titles in the workspace and empties its classes.
    session.CloseProject(); // remembers the titles
    EXPECT_FALSE(session.IsProjectOpen());
    EXPECT_TRUE(ws.m_lstClasses.empty());

    // Cleared so that only the documents opened by this reopen are counted.
    host.opened.clear();
    session.OpenProject(tlx);
    EXPECT_FALSE(session.LastOpenFailed());
    EXPECT_EQ(session.m_strProjectName, "Lib");
    EXPECT_EQ(session.m_strProjectDir, dir / "Lib/");
    EXPECT_EQ(ws.m_lstClasses.size(), 2u);
    // Each remembered title opens from where it lies in the project, in the host's order; gone.h
    // instead gives one kFileMissing message with its name after a newline.
    EXPECT_EQ(host.opened, (std::vector<std::string>{dir / "Lib/Header Files/Shape.h",
                                                     dir / "Lib/Source Code/Main.cpp",
                                                     dir / "Lib/Notes.txt"}));
    ASSERT_EQ(host.messages.size(), 1u); // gone.h
    EXPECT_EQ(host.messages[0].first, msg::kFileMissing);
    EXPECT_EQ(host.messages[0].second, "The file selected doesn't exist.Please check.\ngone.h");
}

// A project file that does not exist is only dropped from the recent list; the host gets no
// message, refresh or close.
TEST_F(Session, OpenMissingFileOnlyLeavesTheRecentList) {
    session.m_lstRecentProjects = {dir / "x.tlx", dir / "y.tlx"};
    session.OpenProject(dir / "x.tlx");
    EXPECT_EQ(session.m_lstRecentProjects, std::vector<std::string>{dir / "y.tlx"});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.events.empty());
}

TEST_F(Session, OpenInvalidFileShowsMessage242AndKeepsTheOpenProjectByName) {
    MakeProject("Lib");
    ws.m_strTitle = "unsaved title";
    // Only value 1 of the 56: a length of 4 and "none", so reading runs out at value 2.
    WriteFile(dir / "bad.tlx", "\x04none");
    session.m_lstRecentProjects.push_back(dir / "bad.tlx");
    session.OpenProject(dir / "bad.tlx");
    EXPECT_TRUE(session.LastOpenFailed());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], std::make_pair(msg::kInvalidProjectFile,
                                               std::string(msg::kInvalidProjectFileText)));
    // The open project keeps its name, but its classes are emptied, its unsaved values stay, and
    // the bad file leaves the recent list.
    EXPECT_EQ(session.m_strProjectName, "Lib");
    EXPECT_TRUE(ws.m_lstClasses.empty());
    EXPECT_EQ(ws.m_strTitle, "unsaved title"); // nothing of the bad file was taken
    for (const auto& r : session.m_lstRecentProjects)
        EXPECT_NE(r, dir / "bad.tlx");
    // The open project was saved before the other file was tried.
    CWorkSpaceObj saved;
    saved.LoadProjectFile(dir / "Lib/Lib.tlx");
    EXPECT_EQ(saved.m_strTitle, "unsaved title");
    EXPECT_EQ(saved.m_lstOpenWindows, host.titles);
}

// After saving and reopening in a fresh session without a host, m_bDocPublicVariables is 1 rather
// than the 0 set before saving.
TEST_F(Session, AccessFiltersAreNotInTheProjectFile) {
    std::string tlx = MakeProject("Lib");
    ws.m_bDocPublicVariables = 0;
    session.SaveProject();
    CWorkSpaceObj fresh;
    CProjectSession other(fresh);
    other.OpenProject(tlx);
    EXPECT_EQ(fresh.m_bDocPublicVariables, 1);
}

TEST_F(Session, ProjectPaths) {
    // The folder is everything up to and including the last slash and the name is the file name
    // before its extension; IsOtherProject ignores case and a leading space.
    session.SetProjectPath("/a/b/Lib.tlx");
    EXPECT_EQ(session.m_strProjectDir, "/a/b/");
    EXPECT_EQ(session.m_strProjectName, "Lib");
    EXPECT_FALSE(session.IsOtherProject("/a/b/LIB.TLX"));
    EXPECT_FALSE(session.IsOtherProject(" /A/b/lib.tlx"));
    EXPECT_TRUE(session.IsOtherProject("/a/c/Lib.tlx"));
    EXPECT_TRUE(session.IsOtherProject("/a/b/Other.tlx"));
    // With no dot there is no extension to cut at, and the name comes out empty.
    session.SetProjectPath("/a/b/NoDot");
    EXPECT_EQ(session.m_strProjectName, "");
}

TEST_F(Session, RecentProjectsInTheProfile) {
    CProfile profile(dir / "conf/p.ini");
    profile.WriteString(AppSection(), "RecentProjects", "a;b;a;c");
    // Loading drops the second "a", keeping each name at its first place.
    session.LoadRecentProjects(profile);
    EXPECT_EQ(session.m_lstRecentProjects, (std::vector<std::string>{"a", "b", "c"}));
    session.MoveRecentToFront("b");
    session.MoveRecentToFront("d");
    // b moves to the front, d is new and is put in front, a is removed: d, b, c. The profile
    // stores each name followed by a semicolon.
    session.RemoveRecent("a");
    EXPECT_EQ(session.m_lstRecentProjects, (std::vector<std::string>{"d", "b", "c"}));
    ASSERT_TRUE(session.SaveRecentProjects(profile));
    CProfile again(dir / "conf/p.ini");
    EXPECT_EQ(again.GetString(AppSection(), "RecentProjects", ""), "d;b;c;");
}

// Only ASCII letters, digits and underscores are allowed and the name must not be empty; spaces,
// slashes, dots, semicolons and bytes above 0x7F are refused.
TEST(ProjectName, LettersDigitsUnderscore) {
    EXPECT_TRUE(IsValidProjectName("My_Project2"));
    for (const char* bad : {"", "My Project", "a/b", "a.b", "..", "x;y", "\xC4\xE3"})
        EXPECT_FALSE(IsValidProjectName(bad)) << bad;
}

} // namespace
