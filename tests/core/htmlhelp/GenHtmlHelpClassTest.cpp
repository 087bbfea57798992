// The three help input files, byte for byte, for small documentation trees. Where a folder
// holds several listed entries, the expected text is put together in the order the file
// system returns them, since the writers do not sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "TestSupport.h"
#include "htmlhelp/GenHtmlHelpClass.h"
#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Every contents and index file starts with this fixed head. All the comparisons here are byte for
// byte, so any change to the head in the writer must be made here too.
const std::string kHeader = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
                            "<HTML>\n"
                            "<HEAD>\n"
                            "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help "
                            "Workshop 4.1\">\n"
                            "<!-- Sitemap 1.0 -->\n"
                            "</HEAD><BODY>\n";

// Only the contents file has this block, right after the head. The index file goes from the head
// straight to its list.
const std::string kSiteProperties = "<OBJECT type=\"text/site properties\">\n"
                                    "\t<param name=\"Window Styles\" value=\"0x800025\">\n"
                                    "\t<param name=\"ImageType\" value=\"Folder\">\n"
                                    "</OBJECT>\n";

// One tab is the indentation step of all the expected texts; for example, T(3) gives three tab
// characters.
std::string T(int n) {
    return std::string(static_cast<size_t>(n), '\t');
}

// This builds the expected text of one page entry at indentation e. The <LI> line comes first,
// then the Name and Local parameters and the closing OBJECT, each one tab deeper. The blank flag
// puts a single space between the indentation and <LI>. In the tests below it is set for pages
// that lie two or more folders below Htmls.
std::string Page(const std::string& e, const std::string& name, const std::string& local,
                 bool blank = false) {
    return e + (blank ? " " : "") + "<LI> <OBJECT type=\"text/sitemap\">\n" + e +
           "\t<param name=\"Name\" value=\"" + name + "\">\n" + e +
           "\t<param name=\"Local\" value=\"" + local + "\">\n" + e + "\t</OBJECT>\n";
}

// A folder node has a Name and no Local, because a folder has no page of its own.
std::string Folder(const std::string& e, const std::string& name) {
    return e + "<LI> <OBJECT type=\"text/sitemap\">\n" + e + "\t<param name=\"Name\" value=\"" +
           name + "\">\n" + e + "\t</OBJECT>\n";
}

// Index entries all sit at one fixed depth: one tab before <LI> and two before the parameters.
// However deep the page lies, it is never nested.
std::string IndexEntry(const std::string& name, const std::string& local) {
    return "\t<LI> <OBJECT type=\"text/sitemap\">\n\t\t<param name=\"Name\" value=\"" + name +
           "\">\n\t\t<param name=\"Local\" value=\"" + local + "\">\n\t\t</OBJECT>\n";
}

// The contents open with two nested lists, a title node without Local, and then a third list. That
// third list holds the top-level pages and is closed by the tests themselves, with T(2) "</UL>",
// right after those pages and before any folder node.
std::string ContentsHead(const std::string& title) {
    return kHeader + kSiteProperties + "<UL>\n\t<UL>\n\t<LI> <OBJECT type=\"text/sitemap\">\n" +
           "\t\t<param name=\"Name\" value=\"" + title + "\">\n\t\t</OBJECT>\n\t<UL>\n";
}

// This closes only the two outer lists opened by ContentsHead.
const std::string kContentsTail = "\t</UL>\n</UL>\n</BODY></HTML>\n";
const std::string kIndexTail = "</UL>\n</BODY></HTML>\n";

// Subfolder names of a folder in the file system's order.
std::vector<std::string> Order(const std::string& folder) {
    // Files are skipped, so only folders are named. The expected texts depend on the writers
    // meeting subfolders in this same listing order.
    std::vector<std::string> names;
    for (const auto& e : ListFolder(folder))
        if (e.isFolder)
            names.push_back(e.name);
    return names;
}

// A temporary folder paired with a workspace object. Add writes a placeholder page under the
// language folder's Htmls and creates the folders it needs. Help builds a generator with fixed
// names, so the expected texts can spell out MyLib.* and the title.
struct Project {
    TempDir dir;
    CWorkSpaceObj ws;
    // Dir ends with '/', so Htmls and the tests join paths by plain string concatenation.
    std::string Dir() const { return dir.Path() + "/"; }
    std::string Htmls(const char* lang = "Output_Eng") const { return Dir() + lang + "/Htmls/"; }
    void Add(const std::string& relative, const char* lang = "Output_Eng") {
        std::string path = Htmls(lang) + relative;
        CreateFolders(FolderOf(path));
        WriteFile(path, "<html></html>");
    }
    CGenHtmlHelpClass Help() {
        CGenHtmlHelpClass help(ws, Dir());
        help.m_strHelpContentsFile = "MyLib.hhc";
        help.m_strHelpIndexFile = "MyLib.hhk";
        help.m_strHelpCompiledFile = "MyLib.chm";
        help.m_strHelpDefaultFile = "index.htm";
        help.m_strHelpTitle = "My Library";
        return help;
    }
};

// The tree a documentation build leaves for one class with one member of each kind.
void AddBuiltTree(Project& p) {
    p.Add("Index.htm");
    p.Add("Hierarchy_Chart.htm");
    p.Add("Image2/A_Hierarchy_Chart.jpg");
    p.Add("CList/CList.htm");
    p.Add("CList/Member Functions/GetCount.htm");
    p.Add("CList/Member Vars/m_nCount.htm");
}

} // namespace

// In the project file the top-level Hierarchy_Chart.htm is left out, while the chart image under
// Image2 stays. Paths use '/', and two empty lines come before [FILES].
TEST(GenHtmlHelpClass, ProjectFileOfEnglishBuild) {
    Project p;
    p.Add("Index.htm");
    p.Add("Hierarchy_Chart.htm");
    p.Add("Image2/A_Hierarchy_Chart.jpg");
    EXPECT_EQ(p.Help().ProjectFileText(), "[OPTIONS]\n"
                                          "Compatibility=1.1\n"
                                          "Compiled file=MyLib.chm\n"
                                          "Contents file=MyLib.hhc\n"
                                          "Default topic=Htmls/index.htm\n"
                                          "Display compile progress=No\n"
                                          "Index file=MyLib.hhk\n"
                                          "Language=0x409 English (United States)\n"
                                          "Title=My Library\n"
                                          "\n"
                                          "\n"
                                          "[FILES]\n"
                                          "Htmls/Index.htm\n"
                                          "Htmls/Image2/A_Hierarchy_Chart.jpg\n");
}

TEST(GenHtmlHelpClass, LanguageLineAndFolderFollowTheWorkspaceLanguage) {
    const std::string chinese = "Language=0x804 \xD6\xD0\xCE\xC4(\xD6\xD0\xB9\xFA)\n";
    const std::string english = "Language=0x409 English (United States)\n";
    struct Case {
        int language;
        const char* folder;
        std::string line;
    } cases[] = {
        {LANGUAGE_CHS, "Output_Chs", chinese},
        {LANGUAGE_GB5, "Output_GB5", chinese}, // GB2312 words for Big5 output too
        {LANGUAGE_ENG, "Output_Eng", english},
        {4711, "Output_Chs", english}, // unknown code: Chinese folder, English line
    };
    // Each case uses a fresh Project, so one language folder never shows up in another case.
    // HelpBase is the language folder, and the FILES paths are relative to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Project p;
        p.ws.m_nLanguage = c.language;
        p.Add("Index.htm", c.folder);
        auto help = p.Help();
        EXPECT_EQ(help.HelpBase(), p.Dir() + c.folder + "/");
        std::string text = help.ProjectFileText();
        EXPECT_NE(text.find("Index file=MyLib.hhk\n" + c.line + "Title=My Library\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("[FILES]\nHtmls/Index.htm\n"), std::string::npos) << text;
    }
}

TEST(GenHtmlHelpClass, LanguageIsReadWhenWriting) {
    Project p;
    auto help = p.Help();
    // The language is changed after the generator is built. Both the Language line and PageRoot
    // still follow it, so the generator reads the workspace when it writes, not when it is made.
    p.ws.m_nLanguage = LANGUAGE_GB5;
    EXPECT_NE(help.ProjectFileText().find("Language=0x804 "), std::string::npos);
    EXPECT_EQ(help.PageRoot(), p.Dir() + "Output_GB5/Htmls/");
}

// Top-level pages come first and their list closes. Then each top folder follows in listing order:
// Image2 gets a node with an empty list, because a .jpg is no page. For the subfolders of CList,
// with k = 0 the folder node is at 5 tabs, its <UL> at 4 and its page at 6. With k = 1 the node is
// at 6, the <UL> at 5 and the page at 7, and so on.
TEST(GenHtmlHelpClass, ContentsOfBuiltTreeKeepGrowingIndentation) {
    Project p;
    AddBuiltTree(p);
    std::string expected =
        ContentsHead("My Library") + Page(T(2), "Index", "Htmls/Index.htm") + T(2) + "</UL>\n";
    for (const auto& top : Order(p.Htmls())) {
        if (top == "Image2") {
            // The image folder holds no pages: a node with an empty list.
            expected += Folder(T(3), "Image2") + T(2) + "<UL>\n" + T(3) + "</UL>\n";
        } else if (top == "CList") {
            expected += Folder(T(3), "CList") + T(2) + "<UL>\n" +
                        Page(T(4), "CList", "Htmls/CList/CList.htm");
            // Each later sibling sits one tab deeper than the one before.
            int k = 0;
            for (const auto& sub : Order(p.Htmls() + "CList")) {
                std::string page = sub == "Member Functions" ? "GetCount" : std::string("m_nCount");
                expected += Folder(T(5 + k), sub) + T(4 + k) + "<UL>\n" +
                            Page(T(6 + k), page, "Htmls/CList/" + sub + "/" + page + ".htm", true) +
                            T(5 + k) + "</UL>\n";
                ++k;
            }
            expected += T(3) + "</UL>\n";
        }
    }
    expected += kContentsTail;
    EXPECT_EQ(p.Help().ContentsFileText(), expected);
}

// Each folder's list closes right after its own pages, before its subfolders come, so the nesting
// shows only in the indentation. Deep is at 3 tabs, L1 at 5 and L2 at 8. Deep has no page of its
// own, so only its closing </UL> at 3 tabs ends the tree.
TEST(GenHtmlHelpClass, ContentsOfDeepFoldersAddATabBeforeDescending) {
    Project p;
    p.Add("Deep/L1/p1.htm");
    p.Add("Deep/L1/L2/p2.htm");
    std::string expected = ContentsHead("My Library") + T(2) + "</UL>\n" + Folder(T(3), "Deep") +
                           T(2) + "<UL>\n" + Folder(T(5), "L1") + T(4) + "<UL>\n" +
                           Page(T(6), "p1", "Htmls/Deep/L1/p1.htm", true) + T(5) + "</UL>\n" +
                           Folder(T(8), "L2") + T(7) + "<UL>\n" +
                           Page(T(9), "p2", "Htmls/Deep/L1/L2/p2.htm", true) + T(8) + "</UL>\n" +
                           T(3) + "</UL>\n" + kContentsTail;
    // L1's own files come before L2 whatever the listing order of L1.
    EXPECT_EQ(p.Help().ContentsFileText(), expected);
}

// The index takes the top-level pages first. Then, for each top folder in listing order, it takes
// that folder's own page and then the pages in its subfolders. Image2 adds nothing, because it
// holds no page, and the top-level chart page is left out.
TEST(GenHtmlHelpClass, IndexIsFlatFilesBeforeDeeperFolders) {
    Project p;
    AddBuiltTree(p);
    std::string expected = kHeader + "<UL>\n" + IndexEntry("Index", "Htmls/Index.htm");
    for (const auto& top : Order(p.Htmls())) {
        if (top != "CList")
            continue;
        expected += IndexEntry("CList", "Htmls/CList/CList.htm");
        for (const auto& sub : Order(p.Htmls() + "CList")) {
            std::string page = sub == "Member Functions" ? "GetCount" : std::string("m_nCount");
            expected += IndexEntry(page, "Htmls/CList/" + sub + "/" + page + ".htm");
        }
    }
    expected += kIndexTail;
    EXPECT_EQ(p.Help().IndexFileText(), expected);
}

TEST(GenHtmlHelpClass, FilesListEveryFileButTheTopChartPage) {
    Project p;
    AddBuiltTree(p);
    // A temporary file left behind by a killed build is no page of the help.
    test::WriteFile(p.Htmls() + "CList/.tolvane-123-4.tmp", "<html>cut");
    std::vector<std::string> expected = {"Htmls/Index.htm"};
    for (const auto& top : Order(p.Htmls())) {
        if (top == "Image2")
            expected.push_back("Htmls/Image2/A_Hierarchy_Chart.jpg");
        if (top == "CList") {
            expected.push_back("Htmls/CList/CList.htm");
            for (const auto& sub : Order(p.Htmls() + "CList"))
                expected.push_back("Htmls/CList/" + sub + "/" +
                                   (sub == "Member Functions" ? "GetCount" : "m_nCount") + ".htm");
        }
    }
    std::vector<std::string> files;
    p.Help().CollectFiles(files);
    EXPECT_EQ(files, expected);
}

// The rules these cases pin down are as follows. The files list takes every file except the
// top-level Hierarchy_Chart.htm. Contents and index take only files ending in .htm or .html in any
// letter case, and none lying under a folder named _private or images at any depth.
TEST(GenHtmlHelpClass, WhichFilesEachListTakes) {
    Project p;
    struct Case {
        std::string path;
        bool inFiles, inContents, inIndex;
    } cases[] = {
        {"Index.htm", true, true, true},
        {"Hierarchy_Chart.htm", false, false, false},
        {"Image2/A_Hierarchy_Chart.jpg", true, false, false},
        {"Notes.HTML", true, true, true},
        {"readme.txt", true, false, false},
        {"_private/secret.htm", true, false, false},
        {"images/pic.htm", true, false, false},
        {"CList/_private/hidden.htm", true, false, false},
        {"CList/images/inner.htm", true, false, false},
        {"CList/Hierarchy_Chart.htm", true, true, true}, // only the top-level page is left out
        {"CList/Member Functions/GetAt(0).htm", true, true, true},
        {"CList/Member Functions/GetAt(1).htm", true, true, true},
        {"CList/Member Functions/htm", true, false, false}, // no extension
    };
    for (const auto& c : cases)
        p.Add(c.path);
    auto help = p.Help();
    std::vector<std::string> files;
    help.CollectFiles(files);
    std::string contents = help.ContentsFileText();
    std::string index = help.IndexFileText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // This matches the whole Local parameter, including the closing quote, so a longer path
        // that begins with the same text does not count as a hit.
        std::string local = "<param name=\"Local\" value=\"Htmls/" + c.path + "\">";
        // std::count catches a file that is listed twice, not only one that is missing.
        EXPECT_EQ(std::count(files.begin(), files.end(), "Htmls/" + c.path), c.inFiles ? 1 : 0);
        EXPECT_EQ(contents.find(local) != std::string::npos, c.inContents);
        EXPECT_EQ(index.find(local) != std::string::npos, c.inIndex);
    }
    // Overload pages go under their page names.
    for (const char* name : {"GetAt(0)", "GetAt(1)"}) {
        std::string entry = std::string("<param name=\"Name\" value=\"") + name + "\">";
        EXPECT_NE(contents.find(entry), std::string::npos) << name;
        EXPECT_NE(index.find(entry), std::string::npos) << name;
    }
    // Left-out folders get no node; kept ones do.
    EXPECT_EQ(contents.find("value=\"_private\""), std::string::npos);
    EXPECT_EQ(contents.find("value=\"images\""), std::string::npos);
    EXPECT_NE(contents.find("value=\"Member Functions\""), std::string::npos);
}

TEST(GenHtmlHelpClass, NamesAndPathsAreEscapedInContentsAndIndexOnly) {
    Project p;
    // The folder and page names hold &, <, > and a double quote, which are all four characters
    // that get escaped.
    p.Add("A&B <x>/say \"hi\".htm");
    auto help = p.Help();
    help.m_strHelpTitle = "R&D <\"Lib\">";
    std::string contents = help.ContentsFileText();
    // For example, the title R&D <"Lib"> becomes "R&amp;D &lt;&quot;Lib&quot;&gt;". Folder names,
    // page names and Local paths are escaped the same way.
    EXPECT_EQ(contents, ContentsHead("R&amp;D &lt;&quot;Lib&quot;&gt;") + T(2) + "</UL>\n" +
                            Folder(T(3), "A&amp;B &lt;x&gt;") + T(2) + "<UL>\n" +
                            Page(T(4), "say &quot;hi&quot;",
                                 "Htmls/A&amp;B &lt;x&gt;/say &quot;hi&quot;.htm") +
                            T(3) + "</UL>\n" + kContentsTail);
    EXPECT_EQ(
        help.IndexFileText(),
        kHeader + "<UL>\n" +
            IndexEntry("say &quot;hi&quot;", "Htmls/A&amp;B &lt;x&gt;/say &quot;hi&quot;.htm") +
            kIndexTail);
    // The project file is not HTML: its names stay as they are.
    std::string project = help.ProjectFileText();
    EXPECT_NE(project.find("Title=R&D <\"Lib\">\n"), std::string::npos);
    EXPECT_NE(project.find("[FILES]\nHtmls/A&B <x>/say \"hi\".htm\n"), std::string::npos);
}

TEST(GenHtmlHelpClass, EscapingLeavesDoubleByteTextAlone) {
    // GBK "中文" and Big5 "中文": no trail byte is one of the escaped characters.
    EXPECT_EQ(HtmlEscape("\xD6\xD0\xCE\xC4&"), "\xD6\xD0\xCE\xC4&amp;");
    // The last byte is none of the escaped characters and passes unchanged. Only the single-byte
    // double quote is replaced.
    EXPECT_EQ(HtmlEscape("\xA4\xA4\xA4\xE5\"\x5C"), "\xA4\xA4\xA4\xE5&quot;\x5C");
}

// With no Htmls folder at all, the contents keep their head, the empty list of top pages and their
// tail. The index gets an empty list, and the project ends straight after its [FILES] line.
TEST(GenHtmlHelpClass, MissingPageRootGivesEmptyLists) {
    Project p;
    auto help = p.Help();
    EXPECT_EQ(help.ContentsFileText(),
              ContentsHead("My Library") + T(2) + "</UL>\n" + kContentsTail);
    EXPECT_EQ(help.IndexFileText(), kHeader + "<UL>\n" + kIndexTail);
    std::string project = help.ProjectFileText();
    // The last 10 characters are the two empty lines and "[FILES]\n", so nothing is listed after
    // the heading.
    EXPECT_EQ(project.substr(project.size() - 10), "\n\n[FILES]\n");
}

TEST(GenHtmlHelpClass, WritersWriteTheTextsAndFailQuietlyWithoutFolder) {
    Project p;
    AddBuiltTree(p);
    auto help = p.Help();
    std::string base = help.HelpBase();
    // Each writer returns true and writes exactly what the matching ...Text method returns.
    ASSERT_TRUE(help.WriteProjectFile(base + "MyLib.hhp"));
    ASSERT_TRUE(help.WriteContentsFile(base + "MyLib.hhc"));
    ASSERT_TRUE(help.WriteIndexFile(base + "MyLib.hhk"));
    EXPECT_EQ(tolvane::test::ReadFile(base + "MyLib.hhp"), help.ProjectFileText());
    EXPECT_EQ(tolvane::test::ReadFile(base + "MyLib.hhc"), help.ContentsFileText());
    EXPECT_EQ(tolvane::test::ReadFile(base + "MyLib.hhk"), help.IndexFileText());

    // An existing file is replaced whole, not appended to.
    WriteFile(base + "Old.hhk", std::string(50000, 'x'));
    ASSERT_TRUE(help.WriteIndexFile(base + "Old.hhk"));
    EXPECT_EQ(tolvane::test::ReadFile(base + "Old.hhk"), help.IndexFileText());

    // A missing parent folder makes each writer return false.
    EXPECT_FALSE(help.WriteProjectFile(p.Dir() + "no such folder/MyLib.hhp"));
    EXPECT_FALSE(help.WriteContentsFile(p.Dir() + "no such folder/MyLib.hhc"));
    EXPECT_FALSE(help.WriteIndexFile(p.Dir() + "no such folder/MyLib.hhk"));
}

// Four links are planted: one to a folder outside the tree, one to a file outside it, one to
// CList's parent and one to the Htmls root. Following either of the last two would walk the tree
// again and again.
TEST(GenHtmlHelpClass, LinksInsideHtmlsAreNotFollowed) {
    // A link may lead to private files, which would be packed into a help file that gets
    // shipped: only what lies inside the tree is listed.
    Project p;
    p.Add("CList/CList.htm");
    TempDir outside;
    WriteFile(outside / "Shared.htm", "<html></html>");
    // These links must exist for the test to mean anything, so it stops if one cannot be made.
    ASSERT_EQ(::symlink(outside.Path().c_str(), (p.Htmls() + "Shared").c_str()), 0);
    ASSERT_EQ(::symlink((outside / "Shared.htm").c_str(), (p.Htmls() + "Leak.htm").c_str()), 0);
    ASSERT_EQ(::symlink("..", (p.Htmls() + "CList/Up").c_str()), 0);
    ASSERT_EQ(::symlink(p.Htmls().c_str(), (p.Htmls() + "CList/Root").c_str()), 0);
    auto help = p.Help();
    std::vector<std::string> files;
    help.CollectFiles(files);
    EXPECT_EQ(files, (std::vector<std::string>{"Htmls/CList/CList.htm"}));
    for (const std::string& text : {help.ContentsFileText(), help.IndexFileText()})
        for (const char* name : {"Shared", "Leak", "Up", "Root"})
            EXPECT_EQ(text.find(name), std::string::npos) << name;
}
