// Reading Visual C++ workspaces, projects and makefiles, and copying what they name.
#include <algorithm>
#include <gtest/gtest.h>

#include "CpuLimit.h"
#include "ImportSupport.h"
#include "import/WindowsPath.h"
#include "platform/FileUtil.h"
#include "project/ProjectObj.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// One item as the tests describe it: name, folder, kind, and the index of its container in
// m_lstItems (-1 for none).
struct ItemRow {
    // Item name exactly as written in the project file, without unquoting or separator conversion.
    std::string name;
    // Folder the tests expect on the item: empty for a standalone .dsp, and the entry's folder for
    // items read through a workspace.
    std::string folder;
    // Numeric kind copied from m_nKind. In the expected rows, 5 is a top-level group, 1 a group
    // inside another item, 2 a file inside a container, 6 a file outside any group and 13 a
    // workspace entry.
    int kind;
    // Index of the item whose children include this one, or -1 for none. If several items list it,
    // the last one wins.
    int parent;
    bool operator==(const ItemRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ItemRow& r) {
    return os << "{" << r.name << ", " << r.folder << ", " << r.kind << ", " << r.parent << "}";
}

// Finds each item's parent by scanning every item's child list by pointer, which costs quadratic
// time. That is fine for fixture-sized projects.
std::vector<ItemRow> Rows(const EBProjectBaseObj& p) {
    std::vector<ItemRow> rows;
    for (const auto& item : p.m_lstItems) {
        int parent = -1;
        for (size_t i = 0; i < p.m_lstItems.size(); ++i) {
            const auto& kids = p.m_lstItems[i]->m_lstChildren;
            if (std::find(kids.begin(), kids.end(), item.get()) != kids.end())
                parent = static_cast<int>(i);
        }
        rows.push_back({item->m_strName, item->m_strFolder, item->m_nKind, parent});
    }
    return rows;
}

// Inserts a CR before every LF, so "a\nb\n" becomes "a\r\nb\r\n". Text that already holds "\r\n"
// would gain a second CR.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The tree of a workspace as tests use it: ws/Work.dsw, ws/Main.dsp, ws/sub/Lib.dsp and
// the files those name, some written in another letter case than on disk.
struct WorkspaceTree {
    // Several names in the fixture projects differ in case from the files written here. For
    // example, the project names include\main.H while disk has Include/Main.h, so importing must
    // fall back to a case-insensitive search.
    TempDir t;
    WorkspaceTree() {
        WriteFile(t / "ws/Work.dsw", FixtureText("Work.dsw"));
        WriteFile(t / "ws/Main.dsp", FixtureText("Main.dsp"));
        WriteFile(t / "ws/sub/Lib.dsp", FixtureText("Lib.dsp"));
        WriteFile(t / "ws/Main.cpp", "// main\n");
        WriteFile(t / "ws/Include/Main.h", "class CMain\n{\n};\n");
        WriteFile(t / "ws/ReadMe.txt", "read me\n");
        WriteFile(t / "Common/Util.cpp", "// util\n");
        WriteFile(t / "My Dir/Blank.cpp", "// blank\n");
        WriteFile(t / "ws/sub/Lib.cpp", "// lib\n");
        WriteFile(t / "ws/sub/Lib.h", "class CLib\n{\n};\n");
        WriteFile(t / "ws/Shared.h", "class CShared\n{\n};\n");
        // Up/Up.dsp reuses the Lib.dsp text, with its own Lib.h declaring CUp. Neither its entry's
        // children nor CUp appear in the expected results.
        WriteFile(t / "Up/Up.dsp", FixtureText("Lib.dsp"));
        WriteFile(t / "Up/Lib.h", "class CUp\n{\n};\n");
    }
};

// Turns a POSIX test path into a Windows spelling so drive-letter lookup can be tried on it.
std::string Backslashes(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : ListFolder(folder))
        names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Names are kept as the file writes them, with backslashes, quotes and case. Files inside a group
// point to the group's index, and ReadMe.txt outside any group has no parent.
TEST(ProjectReaders, DspGivesGroupsAndFilesInFileOrder) {
    TempDir t;
    WriteFile(t / "Main.dsp", FixtureText("Main.dsp"));
    EBMsDspProjectObj p;
    ASSERT_TRUE(p.Open(t / "Main.dsp"));
    EXPECT_EQ(p.m_strPath, t / "Main.dsp");
    EXPECT_EQ(Rows(p), (std::vector<ItemRow>{
                           {"Source Files", "", 5, -1},
                           {"Main.cpp", "", 2, 0},
                           {"..\\Common\\Util.cpp", "", 2, 0},
                           {"\"..\\My Dir\\Blank.cpp\"", "", 2, 0},
                           {"Header Files", "", 5, -1},
                           {"include\\main.H", "", 2, 4},
                           {"C:\\Lib\\X.h", "", 2, 4},
                           {"ReadMe.txt", "", 6, -1},
                       }));
    // GetItemPath joins the project's folder with the name and turns backslashes into slashes
    // without resolving "..". A drive path is not joined at all.
    EXPECT_EQ(p.GetItemPath(p.m_lstItems[1].get()), t / "Main.cpp");
    EXPECT_EQ(p.GetItemPath(p.m_lstItems[2].get()), t / "../Common/Util.cpp");
    EXPECT_EQ(p.GetItemPath(p.m_lstItems[6].get()), "C:/Lib/X.h");
}

TEST(ProjectReaders, DspLineRules) {
    // Each case pairs a .dsp text with the rows it must yield. In the "lost.h" case, the SOURCE
    // after an early End Group is dropped once the block is closed. In the "after.h" case, an End
    // Project outside a block stops reading.
    struct Case {
        const char* what;
        std::string text;
        std::vector<ItemRow> rows;
    } cases[] = {
        {"markers in any letter case",
         "# begin project\n# BEGIN GROUP \"G\"\n# begin source file\nsource=.\\a.h\n"
         "# end source file\n# end group\n# Begin Source File\nSOURCE=b.h\n# End Source File\n",
         {{"G", "", 5, -1}, {"a.h", "", 2, 0}, {"b.h", "", 6, -1}}},
        {"an end group inside a source block also closes the group",
         "# Begin Project\n# Begin Group \"G\"\n# Begin Source File\nSOURCE=.\\a.h\n"
         "# End Group\nSOURCE=.\\lost.h\n# Begin Source File\nSOURCE=.\\b.h\n# End Source File\n",
         {{"G", "", 5, -1}, {"a.h", "", 2, 0}, {"b.h", "", 6, -1}}},
        {"an end project inside a source block only ends the block",
         "# Begin Project\n# Begin Source File\nSOURCE=.\\a.h\n# End Project\n"
         "# Begin Source File\nSOURCE=.\\b.h\n# End Source File\n# End Project\n"
         "# Begin Source File\nSOURCE=.\\after.h\n",
         {{"a.h", "", 6, -1}, {"b.h", "", 6, -1}}},
        {"nested groups, and every SOURCE line of a block",
         "# Begin Project\n# Begin Group \"A\"\n# Begin Group \"B\"\n# Begin Source File\n"
         "SOURCE=x.h\nSOURCE=y.h\n# End Source File\n# End Group\n# Begin Source File\n"
         "SOURCE=z.h\n# End Source File\n# End Group\n",
         {{"A", "", 5, -1},
          {"B", "", 1, 0},
          {"x.h", "", 2, 1},
          {"y.h", "", 2, 1},
          {"z.h", "", 2, 0}}},
        {"group names: from the 16th character to the one before last",
         "# Begin Project\n# Begin Group \"Source Files\"\n# End Group\n# Begin Group G\n"
         "# End Group\n# Begin Group\n# End Group\n# Begin Group  \"Two\"x\n# End Group\n",
         {{"Source Files", "", 5, -1}, {"", "", 5, -1}, {"", "", 5, -1}, {"\"Two\"", "", 5, -1}}},
        {"one end group too many is harmless",
         "# Begin Project\n# End Group\n# End Group\n# Begin Source File\nSOURCE=a.h\n",
         {{"a.h", "", 6, -1}}},
        {"only a leading dot-backslash is dropped; quotes and blanks stay",
         "# Begin Project\n# Begin Source File\nSOURCE=.\\.\\a.h\nSOURCE=./b.h\n"
         "SOURCE=\"c d.h\"\nSOURCE= e.h\n",
         {{".\\a.h", "", 6, -1},
          {"./b.h", "", 6, -1},
          {"\"c d.h\"", "", 6, -1},
          {" e.h", "", 6, -1}}},
        {"lines with LF alone read the same",
         "# Begin Project\n# Begin Source File\nSOURCE=a.h\n",
         {{"a.h", "", 6, -1}}},
    };
    // The group-name case is a worked count. "# Begin Group " is 14 characters, so the 16th is the
    // first letter after the quote. "# Begin Group G" has exactly 15 characters and yields an
    // empty name, and a doubled space keeps the quotes of "\"Two\"".
    for (const auto& c : cases) {
        TempDir t;
        // All but the last case are written as Visual C++ wrote them, with CR LF.
        bool crlf = &c != &cases[std::size(cases) - 1];
        WriteFile(t / "p.dsp", crlf ? Crlf(c.text) : c.text);
        EBMsDspProjectObj p;
        ASSERT_TRUE(p.Open(t / "p.dsp")) << c.what;
        EXPECT_EQ(Rows(p), c.rows) << c.what;
    }
}

// The marker line is 300 + 7 + 10 characters plus CR LF. It is cut at 255 characters, and 255
// minus the 7 of "SOURCE=" leaves 248 n's. The remainder, which holds "SOURCE=x.h", is discarded
// rather than read as a further line.
TEST(ProjectReaders, LongLinesAreCutAt255Characters) {
    TempDir t;
    std::string longName(300, 'n');
    // The marker line itself is cut: the item keeps the first 255 - 7 characters of its value,
    // and the rest of the line does not come back as a line of its own.
    std::string text = "# Begin Project\r\n# Begin Source File\r\nSOURCE=" + longName +
                       "SOURCE=x.h\r\nSOURCE=short.h\r\n";
    WriteFile(t / "p.dsp", text);
    EBMsDspProjectObj p;
    ASSERT_TRUE(p.Open(t / "p.dsp"));
    ASSERT_EQ(p.m_lstItems.size(), 2u);
    EXPECT_EQ(p.m_lstItems[0]->m_strName, std::string(248, 'n'));
    EXPECT_EQ(p.m_lstItems[1]->m_strName, "short.h");
}

// Opening needs a line that starts with "# Begin Project". The match is a prefix, so "Projectile"
// opens, while an extra space or only an earlier End Project fails. m_strPath is set only on
// success.
TEST(ProjectReaders, DspWithoutBeginProjectCannotBeOpened) {
    TempDir t;
    struct {
        const char* text;
        bool opens;
    } cases[] = {
        {"SOURCE=a.h\r\n", false},
        {"", false},
        {"# End Project\r\n# Begin Project\r\nSOURCE=a.h\r\n", false},
        {"#  Begin Project\r\n", false},
        {"# Begin Projectile\r\n", true},
    };
    for (const auto& c : cases) {
        WriteFile(t / "p.dsp", c.text);
        EBMsDspProjectObj p;
        EXPECT_EQ(p.Open(t / "p.dsp"), c.opens) << c.text;
        EXPECT_EQ(p.m_strPath.empty(), !c.opens);
    }
    // A file that does not exist fails to open without throwing.
    EBMsDspProjectObj missing;
    EXPECT_FALSE(missing.Open(t / "none.dsp"));
}

// Each entry is followed by the items of the project it names, with the entry's folder recorded on
// each. Missing.dsp has no file and so no children.
TEST(ProjectReaders, WorkspaceEntriesReadTheirProjectsUnderTheirFolders) {
    WorkspaceTree w;
    EBMsDswProjectObj p;
    ASSERT_TRUE(p.Open(w.t / "ws/Work.dsw"));
    EXPECT_EQ(Rows(p), (std::vector<ItemRow>{
                           {"Main.dsp", "", 13, -1},
                           {"Source Files", ".\\", 1, 0},
                           {"Main.cpp", ".\\", 2, 1},
                           {"..\\Common\\Util.cpp", ".\\", 2, 1},
                           {"\"..\\My Dir\\Blank.cpp\"", ".\\", 2, 1},
                           {"Header Files", ".\\", 1, 0},
                           {"include\\main.H", ".\\", 2, 5},
                           {"C:\\Lib\\X.h", ".\\", 2, 5},
                           {"ReadMe.txt", ".\\", 2, 0},
                           {"sub\\Lib.dsp", "", 13, -1},
                           {"Source Files", "sub\\", 1, 9},
                           {"Lib.cpp", "sub\\", 2, 10},
                           {"Header Files", "sub\\", 1, 9},
                           {"Lib.h", "sub\\", 2, 12},
                           {"..\\Shared.h", "sub\\", 2, 12},
                           {"Missing.dsp", "", 13, -1},
                           // Two leading dots lose the part before the first backslash.
                           {"Up\\Up.dsp", "", 13, -1},
                       }));
    // The item path is the workspace folder plus the entry folder plus the item name, joined with
    // "/" and left unnormalized.
    EXPECT_EQ(p.GetItemPath(p.m_lstItems[14].get()), w.t / "ws/sub/../Shared.h");
}

// An entry needs "Project:" at column 0 in any case, a backslash after it, and a "-". The name
// starts after the first backslash. Its end follows the last "-" on the line, so "Owner-X" cuts
// inside Owner. A "-" before the path gives an empty name rather than no entry.
TEST(ProjectReaders, WorkspaceProjectNameRules) {
    struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Project: \"A\"=\".\\A.dsp\" - Package Owner=<4>", "A.dsp"},
        {"Project: \"A\"=.\\A.dsp - Package Owner=<4>", "A.dsp"},
        {"PROJECT: \"A\"=\".\\x\\A.dsp\" - Package Owner=<4>", "x\\A.dsp"},
        {"Project: \"A-B\"=\".\\A.dsp\" - Owner-X", "A.dsp\" - Owne"},
        {"Project: \"A\"=\".\\A.dsp\"", nullptr},        // no "-": no entry
        {"Project: \"A\"=\"A.dsp\" - Package", nullptr}, // no backslash: no entry
        {"Project: \"A-B\"=\".\\A.dsp\"", ""},           // the "-" before the name
        {" Project: \"A\"=\".\\A.dsp\" - P", nullptr},   // not at the start
    };
    for (const auto& c : cases) {
        TempDir t;
        WriteFile(t / "w.dsw", Crlf(std::string(c.line) + "\n"));
        EBMsDswProjectObj p;
        ASSERT_TRUE(p.Open(t / "w.dsw"));
        if (!c.name) {
            EXPECT_TRUE(p.m_lstItems.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(p.m_lstItems.size(), 1u) << c.line;
        EXPECT_EQ(p.m_lstItems[0]->m_strName, c.name) << c.line;
        EXPECT_EQ(p.m_lstItems[0]->m_nKind, 13);
    }
}

// Every SOURCE line becomes a top-level file item with no grouping. Macros such as "$(InputPath)"
// and names in any case are kept verbatim.
TEST(ProjectReaders, MakefileTakesEverySourceLine) {
    TempDir t;
    WriteFile(t / "Main.mak", FixtureText("Main.mak"));
    EBMsMakProjectObj p;
    ASSERT_TRUE(p.Open(t / "Main.mak"));
    EXPECT_EQ(Rows(p), (std::vector<ItemRow>{{"Main.cpp", "", 6, -1},
                                             {"Util.CPP", "", 6, -1},
                                             {"main.h", "", 6, -1},
                                             {"\"$(InputPath)\"", "", 6, -1}}));
    EBMsMakProjectObj missing;
    EXPECT_FALSE(missing.Open(t / "none.mak"));
}

// The lookup tries each component exactly first, then case-insensitively. ".." is kept as written,
// and any unmatched component yields nullopt.
TEST(WindowsPaths, CaseIsIgnoredComponentByComponentWhenTheExactNameIsMissing) {
    TempDir t;
    WriteFile(t / "Lib/Include/X.h", "x");
    EXPECT_EQ(FindPathIgnoringCase(t / "Lib/Include/X.h"), t / "Lib/Include/X.h");
    EXPECT_EQ(FindPathIgnoringCase(t / "lib/INCLUDE/x.H"), t / "Lib/Include/X.h");
    EXPECT_EQ(FindPathIgnoringCase(t / "lib/Include/../include/x.h"),
              t / "Lib/Include/../Include/X.h");
    EXPECT_EQ(FindPathIgnoringCase(t / "lib/missing/x.h"), std::nullopt);
    // When two spellings exist the exact one wins, else the first in name order.
    WriteFile(t / "Lib/Include/x.h", "lower");
    // When both X.h and x.h exist, an exact match wins. Otherwise the first name in byte order is
    // chosen, and 'X' sorts before 'x', so X.H resolves to X.h.
    EXPECT_EQ(FindPathIgnoringCase(t / "Lib/Include/x.h"), t / "Lib/Include/x.h");
    EXPECT_EQ(FindPathIgnoringCase(t / "Lib/Include/X.H"), t / "Lib/Include/X.h");

    // A drive path is tried as written, then without its drive.
    std::string windows = "C:" + Backslashes(t / "lib/include/X.h");
    EXPECT_TRUE(HasDriveLetter(windows));
    EXPECT_EQ(LocateWindowsPath(windows), t / "Lib/Include/X.h");
    EXPECT_EQ(LocateWindowsPath("C:\\no\\such\\file.h"), std::nullopt);
    EXPECT_FALSE(HasDriveLetter("C:x.h"));
}

// Each failure sets a distinct message: a missing file, an extension that is not a known project
// type, and a file of a known type that does not parse.
TEST(ProjectImport, OpenMsvcProjectMessages) {
    ProjectFixture f;
    WriteFile(f.dir / "x/Main.DSP", FixtureText("Main.dsp"));
    WriteFile(f.dir / "x/Notes.txt", "");
    WriteFile(f.dir / "x/Bad.dsp", "no project here\r\n");
    CProjectObj import(f.session);
    std::string error;
    EXPECT_FALSE(import.OpenMsvcProject(f.dir / "x/None.dsp", &error));
    EXPECT_EQ(error, "Project does not exist.");
    EXPECT_FALSE(import.OpenMsvcProject(f.dir / "x/Notes.txt", &error));
    EXPECT_EQ(error, "Unknown project type.");
    EXPECT_FALSE(import.OpenMsvcProject(f.dir / "x/Bad.dsp", &error));
    EXPECT_EQ(error, "Project cannot be opened.");
    // AddImportedFiles refuses to run until a project has been read successfully.
    EXPECT_FALSE(import.AddImportedFiles()); // nothing read yet

    // The extension counts in any letter case; a later failure keeps the tree read before.
    ASSERT_TRUE(import.OpenMsvcProject(f.dir / "x/Main.DSP", &error));
    // A successful open replaces the imported tree, and the failed open that follows leaves the
    // same object in place.
    const EBProjectBaseObj* first = import.ImportedProject();
    EXPECT_FALSE(import.OpenMsvcProject(f.dir / "x/Bad.dsp", &error));
    EXPECT_EQ(import.ImportedProject(), first);
}

// Files from several folders and from both projects are placed in the project folders by type.
// Because the layout is flat, each file name must be unique across the workspace.
TEST(ProjectImport, WorkspaceFilesLandInTheProjectFolders) {
    WorkspaceTree w;
    ProjectFixture f;
    CProjectObj import(f.session);
    ASSERT_TRUE(import.OpenMsvcProject(w.t / "ws/Work.dsw"));
    ASSERT_TRUE(import.AddImportedFiles());

    EXPECT_EQ(Listing(f.session.m_strProjectDir + "Header Files"),
              (std::vector<std::string>{"Lib.h", "Main.h", "Shared.h"}));
    EXPECT_EQ(Listing(f.session.m_strProjectDir + "Source Code"),
              (std::vector<std::string>{"Lib.cpp", "Main.cpp", "Util.cpp"}));
    EXPECT_EQ(ReadFile(f.Header("Main.h")), "class CMain\n{\n};\n");

    // Every file named, in file order, with what became of it.
    std::vector<std::pair<std::string, std::string>> seen;
    // Results keep file order across the workspace's projects. A file that is not found reports
    // m_bFound false, whatever its m_result holds.
    for (const auto& r : import.Results()) {
        std::string what = !r.m_bFound                                   ? "missing"
                           : r.m_result == AddFileResult::Copied         ? "copied"
                           : r.m_result == AddFileResult::NotProjectFile ? "not a project file"
                                                                         : "other";
        seen.emplace_back(FileNameOf(r.m_strPath), what);
    }
    // Blank.cpp keeps its quotes in the name, so no file matches it. X.h keeps its drive and is
    // also missing. ReadMe.txt is found but not copied. The project starts empty, so no overwrite
    // question is asked.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"Main.cpp", "copied"},
                        {"Util.cpp", "copied"},
                        {"Blank.cpp\"", "missing"}, // written in quotes: not found
                        {"Main.h", "copied"},
                        {"X.h", "missing"}, // C:\Lib\X.h
                        {"ReadMe.txt", "not a project file"},
                        {"Lib.cpp", "copied"},
                        {"Lib.h", "copied"},
                        {"Shared.h", "copied"},
                    }));
    EXPECT_TRUE(f.host.questions.empty());

    // The project views are rebuilt from the copied headers.
    f.session.UpdateProjectViews();
    std::vector<std::string> classes;
    for (const auto& c : f.ws.m_lstClasses)
        classes.push_back(c->m_strClassName);
    std::sort(classes.begin(), classes.end());
    // CUp is absent because only headers named by the imported projects were copied.
    EXPECT_EQ(classes, (std::vector<std::string>{"CLib", "CMain", "CShared"}));
}

TEST(ProjectImport, ImportingTwiceAsksOncePerExistingFile) {
    WorkspaceTree w;
    ProjectFixture f;
    {
        // The first import runs in its own scope against an empty project, so it copies without
        // asking.
        CProjectObj import(f.session);
        ASSERT_TRUE(import.OpenMsvcProject(w.t / "ws/sub/Lib.dsp"));
        import.AddImportedFiles();
    }
    WriteFile(w.t / "ws/sub/Lib.h", "class CLibChanged\n{\n};\n");

    f.host.answer = false;
    CProjectObj again(f.session);
    ASSERT_TRUE(again.OpenMsvcProject(w.t / "ws/sub/Lib.dsp"));
    again.AddImportedFiles();
    // A question is asked for every file that already exists, including the two with unchanged
    // bytes, and in file order. The message text is compared exactly, including the missing space
    // after the comma.
    EXPECT_EQ(
        f.host.questions,
        (std::vector<std::string>{
            "The file Lib.cpp already exists in your project,do you want to overwrite it?",
            "The file Lib.h already exists in your project,do you want to overwrite it?",
            "The file Shared.h already exists in your project,do you want to overwrite it?"}));
    EXPECT_EQ(ReadFile(f.Header("Lib.h")), "class CLib\n{\n};\n");
    // No keeps the project's copies: the same bytes are "kept", the changed header is
    // "not copied", so the caller can say so.
    for (const auto& r : again.Results())
        EXPECT_EQ(r.m_result, FileNameOf(r.m_strPath) == "Lib.h" ? AddFileResult::NotCopied
                                                                 : AddFileResult::Kept)
            << r.m_strPath;

    // With "yes", the same three questions are asked and the changed Lib.h replaces the project's
    // copy.
    f.host.answer = true;
    f.host.questions.clear();
    CProjectObj third(f.session);
    ASSERT_TRUE(third.OpenMsvcProject(w.t / "ws/sub/Lib.dsp"));
    third.AddImportedFiles();
    EXPECT_EQ(f.host.questions.size(), 3u);
    EXPECT_EQ(ReadFile(f.Header("Lib.h")), "class CLibChanged\n{\n};\n");
}

TEST(ProjectImport, MakefilePathsAndExtensionCase) {
    TempDir t;
    WriteFile(t / "m/Main.mak", FixtureText("Main.mak"));
    WriteFile(t / "m/Main.cpp", "main");
    WriteFile(t / "m/Util.CPP", "util");
    WriteFile(t / "m/Main.h", "header");
    ProjectFixture f;
    CProjectObj import(f.session);
    ASSERT_TRUE(import.OpenMsvcProject(t / "m/Main.mak"));
    ASSERT_TRUE(import.AddImportedFiles());
    // Util.CPP is recognized as a source file despite its upper-case extension, and it keeps its
    // spelling in the project.
    EXPECT_EQ(ReadFile(f.Source("Util.CPP")), "util"); // ".CPP" is a source file
    // The makefile names main.h, which the case-insensitive lookup finds as Main.h, and the copy
    // takes the name found on disk.
    EXPECT_EQ(ReadFile(f.Header("Main.h")), "header"); // found as main.h
    EXPECT_EQ(ReadFile(f.Source("Main.cpp")), "main");
    ASSERT_EQ(import.Results().size(), 4u);
    // The macro entry is reported as not found instead of being dropped, so Results still has one
    // entry per SOURCE line.
    EXPECT_FALSE(import.Results()[3].m_bFound); // "$(InputPath)"
}

TEST(ProjectImport, NothingIsCopiedWithoutAnOpenProject) {
    WorkspaceTree w;
    CWorkSpaceObj ws;
    // No NewProject call is made here, so the session has no project directory to copy into.
    CProjectSession session(ws);
    CProjectObj import(session);
    ASSERT_TRUE(import.OpenMsvcProject(w.t / "ws/Main.dsp"));
    // Reading the project still succeeds; only the copy step refuses, and it records no results.
    EXPECT_FALSE(import.AddImportedFiles());
    EXPECT_TRUE(import.Results().empty());
}

namespace {

TEST(ProjectReaders, AProjectListedManyTimesIsReadOnce) {
    // 4,000 entries naming one project of 4,000 files (in two spellings of its name) made
    // 16 million items and ran for minutes.
    const int n = 4000;
    TempDir t;
    // Builds one project of n files and a workspace whose n entries alternate between two case
    // spellings of the same path.
    std::string dsp = "# Begin Project\n";
    for (int i = 0; i < n; ++i)
        dsp += "# Begin Source File\nSOURCE=.\\F" + std::to_string(i) + ".cpp\n# End Source File\n";
    dsp += "# End Project\n";
    WriteFile(t / "ws/sub/Lib.dsp", dsp);
    std::string dsw;
    for (int i = 0; i < n; ++i)
        dsw += std::string("Project: \"Lib\"=\".\\") + (i % 2 ? "SUB\\lib.DSP" : "sub\\Lib.dsp") +
               "\" - Package Owner=<4>\n";
    WriteFile(t / "ws/Work.dsw", Crlf(dsw));
    // The check runs under a 20 CPU-second limit, and the test expects an empty outcome string.
    // The item count of 1 + n means the repeated entries add no items at all. Only the first
    // spelling, "sub\\Lib.dsp", is kept, with its n files read once as children.
    const std::string outcome = test::WithinCpuSeconds(20, [&] {
        EBMsDswProjectObj p;
        return p.Open(t / "ws/Work.dsw") && p.m_lstItems.size() == size_t(1 + n) &&
               p.m_lstItems[0]->m_strName == "sub\\Lib.dsp" &&
               p.m_lstItems[0]->m_lstChildren.size() == size_t(n);
    });
    EXPECT_EQ(outcome, "");
}

} // namespace
