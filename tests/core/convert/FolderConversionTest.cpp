// Converting pages, names and documentation trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"
#include "import/CodeConversion.h"
#include "platform/Encoding.h"
#include "platform/FileUtil.h"

using namespace tolvane;

namespace {

// Encodes a UTF-8 literal as GB2312 bytes; value() throws when the text has no GB2312 form, so
// such a test fails at once.
std::string Gb(const char* utf8) {
    return ConvertEncoding(utf8, "UTF-8", "GB2312").value();
}
// Same as Gb, for Big5.
std::string Big5(const char* utf8) {
    return ConvertEncoding(utf8, "UTF-8", "BIG5").value();
}

// Records each progress call as a line of text, so a test can compare the whole sequence at once.
class RecordingProgress final : public Progress {
public:
    void Begin(const std::string& label, int range) override {
        m_lstCalls.push_back("begin " + label + " " + std::to_string(range));
    }
    void SetPos(int pos) override { m_lstCalls.push_back("pos " + std::to_string(pos)); }
    void End() override { m_lstCalls.push_back("end"); }
    std::vector<std::string> m_lstCalls;
};

void MakeFolder(const std::string& path) {
    ASSERT_TRUE(CreateFolders(path)) << path;
}

} // namespace

// The extension is matched case-insensitively for htm, html and asp; a trailing space still
// counts, but ".htm.bak" or a bare "htm" does not.
TEST(ConvertPages, OnlyHtmlPagesAreConverted) {
    const struct {
        const char* name;
        bool page;
    } cases[] = {{"a.htm", true},  {"A.HTML", true},     {"x.Asp", true}, {"a.htm ", true},
                 {"a.txt", false}, {"a.htm.bak", false}, {"htm", false},  {"a.bmp", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsConvertiblePage(std::string("dir/") + c.name), c.page) << c.name;
}

// With false, names go from GB2312 to Big5; the file is moved under its converted name and the
// rename is reported with both paths.
TEST(ConvertPages, FileNameFollowsItsText) {
    test::TempDir dir;
    std::string gbPath = dir / (Gb("国家") + ".htm");
    test::WriteFile(gbPath, "x");
    std::string big5Path = dir / (Big5("國家") + ".htm");

    CConvertReport report;
    EXPECT_EQ(ConvertFileName(gbPath, false, &report), big5Path);
    EXPECT_EQ(test::ReadFile(big5Path), "x");
    EXPECT_FALSE(PathExists(gbPath));
    ASSERT_EQ(report.m_lstRenamed.size(), 1u);
    EXPECT_EQ(report.m_lstRenamed[0].m_strFrom, gbPath);
    EXPECT_EQ(report.m_lstRenamed[0].m_strTo, big5Path);

    // With true it converts back, and the report argument may be left out.
    EXPECT_EQ(ConvertFileName(big5Path, true), gbPath);
    // A name with nothing to convert stays where it is.
    std::string plain = dir / "Index.htm";
    test::WriteFile(plain, "y");
    EXPECT_EQ(ConvertFileName(plain, false), plain);
}

// When the converted name is already taken, the file keeps its own name and neither file changes.
TEST(ConvertPages, RenameNeverReplacesAnotherFile) {
    test::TempDir dir;
    std::string gbPath = dir / (Gb("国") + ".htm");
    std::string big5Path = dir / (Big5("國") + ".htm");
    test::WriteFile(gbPath, "simplified");
    test::WriteFile(big5Path, "traditional");
    EXPECT_EQ(ConvertFileName(gbPath, false), gbPath);
    EXPECT_EQ(test::ReadFile(gbPath), "simplified");
    EXPECT_EQ(test::ReadFile(big5Path), "traditional");

    // A name that would become "." or nothing keeps its old name.
    std::string dot = dir / Gb("。");
    test::WriteFile(dot, "z");
    EXPECT_EQ(ConvertFileName(dot, false), dot);
}

// Converts the text first, then renames, and returns the path the file now has.
TEST(ConvertPages, OneFileContentThenName) {
    test::TempDir dir;
    std::string path = dir / (Gb("类") + ".htm");
    test::WriteFile(path, Gb("类") + "\r\n");
    CConvertReport report;
    std::string now = ConvertFileCode(path, false, report);
    EXPECT_EQ(now, dir / (Big5("類") + ".htm"));
    // "\r\n" ends the first line and leaves an empty last line, and both are written with "\n",
    // giving "\n\n".
    EXPECT_EQ(test::ReadFile(now), Big5("類") + "\n\n");
    EXPECT_EQ(report.m_lstConverted, std::vector<std::string>{path});
    EXPECT_TRUE(report.m_lstFailed.empty());
}

TEST(ConvertFolder, TreeWithImage2AndProgress) {
    test::TempDir dir;
    std::string root = dir / "Htmls/";
    const std::string gbPage = "<p>" + Gb("国") + "\t</p>";
    // The tab is widened to eight spaces and the saved page ends with a line break.
    const std::string big5Page = "<p>" + Big5("國") + "        </p>\n";
    const std::string cls = root + "CView/";
    // "Image2" at the top is skipped, but "image2" in a class folder is converted like any other
    // folder.
    MakeFolder(root + "Image2");
    MakeFolder(cls + "Member Functions");
    MakeFolder(cls + "image2");
    test::WriteFile(root + "Index.htm", gbPage);
    // Not a page by its extension, so its GB2312 text stays.
    test::WriteFile(root + "notes.txt", gbPage);
    test::WriteFile(root + "Image2/chart.htm", gbPage);
    test::WriteFile(cls + "CView.HTML", gbPage);
    test::WriteFile(cls + "image2/deep.htm", gbPage);
    test::WriteFile(cls + "Member Functions/" + Gb("国") + ".asp", gbPage);

    RecordingProgress progress;
    CConvertReport report;
    ConvertFolderCode(root, false, report, progress);

    EXPECT_EQ(test::ReadFile(root + "Index.htm"), big5Page);
    EXPECT_EQ(test::ReadFile(root + "notes.txt"), gbPage);
    EXPECT_EQ(test::ReadFile(root + "Image2/chart.htm"), gbPage); // skipped at the top
    EXPECT_EQ(test::ReadFile(cls + "CView.HTML"), big5Page);
    EXPECT_EQ(test::ReadFile(cls + "image2/deep.htm"), big5Page); // converted further down
    EXPECT_EQ(test::ReadFile(cls + "Member Functions/" + Big5("國") + ".asp"), big5Page);
    EXPECT_FALSE(PathExists(cls + "Member Functions/" + Gb("国") + ".asp"));
    // Four pages converted: Index.htm, CView.HTML, deep.htm and the .asp page, which is also the
    // only one renamed.
    EXPECT_EQ(report.m_lstConverted.size(), 4u);
    EXPECT_EQ(report.m_lstRenamed.size(), 1u);
    EXPECT_FALSE(report.m_bCancelled);

    // Two immediate subfolders, each a step, "Image2" included.
    EXPECT_EQ(progress.m_lstCalls, (std::vector<std::string>{"begin Loading output files... 2",
                                                             "pos 1", "pos 2", "end"}));

    // And back: the text returns, the name too.
    CConvertReport back;
    // Back to GB2312: the page now ends in a line break, so it gains one more empty line.
    ConvertFolderCode(root, true, back);
    EXPECT_EQ(test::ReadFile(cls + "Member Functions/" + Gb("国") + ".asp"),
              "<p>" + Gb("国") + "        </p>\n\n");
}

// Walks only the subfolders of root, at every depth, with no Image2 exception.
TEST(ConvertFolder, SubfolderCodeHasNoImage2Exception) {
    test::TempDir dir;
    std::string root = dir / "out/";
    MakeFolder(root + "image2/x");
    test::WriteFile(root + "top.htm", Gb("国"));
    test::WriteFile(root + "image2/a.htm", Gb("国"));
    test::WriteFile(root + "image2/x/b.htm", Gb("国"));
    CConvertReport report;
    ConvertSubfolderCode(root, false, report);
    EXPECT_EQ(test::ReadFile(root + "top.htm"), Gb("国")); // only subfolders are walked
    EXPECT_EQ(test::ReadFile(root + "image2/a.htm"), Big5("國") + "\n");
    EXPECT_EQ(test::ReadFile(root + "image2/x/b.htm"), Big5("國") + "\n");
}

// At the top the FIFO's name is still converted; in the subfolder it keeps its GB2312 name. Both
// are reported as failed and none as converted.
TEST(ConvertFolder, UnreadablePagesAreRenamedAtTheTopOnly) {
    // A FIFO reads as a page that cannot be opened (whoever runs the test).
    test::TempDir dir;
    std::string root = dir / "out/";
    MakeFolder(root + "sub");
    std::string top = root + Gb("国") + ".htm";
    std::string sub = root + "sub/" + Gb("国") + ".htm";
    ASSERT_EQ(::mkfifo(top.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(sub.c_str(), 0644), 0);
    CConvertReport report;
    ConvertFolderCode(root, false, report);
    struct stat st {};
    EXPECT_EQ(::lstat((root + Big5("國") + ".htm").c_str(), &st), 0);
    EXPECT_EQ(::lstat(sub.c_str(), &st), 0);
    EXPECT_EQ(report.m_lstFailed.size(), 2u);
    EXPECT_TRUE(report.m_lstConverted.empty());
}

// A link to a page is reported as skipped and keeps its name; the folder links "away" and "up" are
// not followed, so files outside root stay GB2312.
TEST(ConvertFolder, LinksInsideAreNeitherFollowedNorRenamed) {
    test::TempDir dir;
    std::string root = dir / "out/";
    MakeFolder(root + "sub");
    test::WriteFile(dir / "outside/o.htm", Gb("国"));
    test::WriteFile(dir / "parent.htm", Gb("国"));
    const std::string pageLink = root + Gb("国") + ".htm";
    ASSERT_EQ(::symlink((dir / "outside/o.htm").c_str(), pageLink.c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (root + "sub/away").c_str()), 0);
    ASSERT_EQ(::symlink("../..", (root + "sub/up").c_str()), 0);
    CConvertReport report;
    ConvertFolderCode(root, false, report);
    EXPECT_EQ(test::ReadFile(dir / "outside/o.htm"), Gb("国"));
    EXPECT_EQ(test::ReadFile(dir / "parent.htm"), Gb("国"));
    struct stat st {};
    EXPECT_EQ(::lstat(pageLink.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(report.m_lstConverted.empty());
    ASSERT_EQ(report.m_lstSkipped.size(), 1u);
    EXPECT_EQ(report.m_lstSkipped[0].m_strPath, pageLink);
    EXPECT_EQ(report.m_lstSkipped[0].m_strWhy, "a link: not followed");
}

TEST(ConvertFolder, CancelStopsBeforeTheNextFile) {
    test::TempDir dir;
    std::string root = dir / "out/";
    MakeFolder(root + "sub");
    test::WriteFile(root + "a.htm", Gb("国"));
    test::WriteFile(root + "sub/b.htm", Gb("国"));
    CancelToken cancel;
    // Cancelled before the walk starts, so no file is touched and the report says it was
    // cancelled.
    cancel.Cancel();
    CConvertReport report;
    ConvertFolderCode(root, false, report, NoProgress(), &cancel);
    EXPECT_TRUE(report.m_bCancelled);
    EXPECT_TRUE(report.m_lstConverted.empty());
    EXPECT_EQ(test::ReadFile(root + "a.htm"), Gb("国"));
    EXPECT_EQ(test::ReadFile(root + "sub/b.htm"), Gb("国"));
}

// "up" points from sub back to root; b.htm is converted exactly once, so the walk does not follow
// the link through root again.
TEST(ConvertFolder, LinkBackUpTheTreeIsWalkedOnce) {
    test::TempDir dir;
    std::string root = dir / "out/";
    MakeFolder(root + "sub");
    test::WriteFile(root + "sub/b.htm", Gb("国"));
    ASSERT_EQ(::symlink("..", (root + "sub/up").c_str()), 0);
    CConvertReport report;
    ConvertFolderCode(root, false, report);
    EXPECT_EQ(test::ReadFile(root + "sub/b.htm"), Big5("國") + "\n");
    EXPECT_EQ(report.m_lstConverted.size(), 1u);
}

// DeclaredCharset returns the value in lower case, or empty with no declaration; empty, GB2312,
// Big5 and iso-8859-1 pages are converted, utf-8 and Shift_JIS pages are not.
TEST(ConvertPages, DeclaredCharsetDecidesWhetherAPageIsRead) {
    const struct {
        const char* head;
        const char* charset;
        bool convert;
    } cases[] = {
        {"<html><head><title>x</title></head>", "", true},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">", "gb2312",
         true},
        {"<META CONTENT=\"text/html; CHARSET=Big5\"></HEAD>", "big5", true},
        {"<meta charset=\"iso-8859-1\"></head>", "iso-8859-1", true},
        {"<meta charset=\"utf-8\"></head>", "utf-8", false},
        {"<meta charset = 'Shift_JIS'></head>", "shift_jis", false},
        // Quoted in the body of a page about HTML, it is not a declaration.
        {"<head></head><body>write charset=utf-8 in the head</body>", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeclaredCharset(c.head), c.charset) << c.head;
        EXPECT_EQ(IsConvertibleCharset(DeclaredCharset(c.head)), c.convert) << c.head;
    }
}

// Each page the conversion leaves alone is reported with its reason, and none is changed:
// a page in another character set, a read-only page, and a rename whose new name is taken.
TEST(ConvertPages, PagesLeftAloneAreReportedAndUnchanged) {
    test::TempDir dir;
    // A page declaring utf-8, with UTF-8 bytes in its body.
    std::string utf8 = "<html><head><meta charset=\"utf-8\"></head><body>\xE5\x9B\xBD</body>\n";
    std::string utf8Page = dir / (Gb("国") + "u.htm");
    test::WriteFile(utf8Page, utf8);
    std::string readOnly = dir / (Gb("国") + "r.htm");
    test::WriteFile(readOnly, Gb("国") + "\n");
    // Read-only, so the conversion cannot write it; reported as failed, not skipped.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::string taken = dir / (Gb("国") + "t.htm");
    test::WriteFile(taken, Gb("国") + "\n");
    // The name it converts to is taken (by a folder, so the walk does not convert it too).
    MakeFolder(dir / (Big5("國") + "t.htm"));

    CConvertReport report;
    // The walk starts at the temporary folder itself, so all three pages are at its top.
    ConvertFolderCode(dir.Path(), false, report);
    EXPECT_EQ(test::ReadFile(utf8Page), utf8);
    EXPECT_EQ(test::ReadFile(readOnly), Gb("国") + "\n");
    EXPECT_TRUE(FolderExists(dir / (Big5("國") + "t.htm")));
    // Its text converted (a file ending in a line break gains an empty line), its name kept.
    EXPECT_EQ(test::ReadFile(taken), Big5("國") + "\n\n");

    ASSERT_EQ(report.m_lstFailed.size(), 1u);
    EXPECT_EQ(report.m_lstFailed[0].m_strPath, readOnly);
    EXPECT_EQ(report.m_lstFailed[0].m_strWhy, "the page is read-only");
    ASSERT_EQ(report.m_lstSkipped.size(), 2u);
    // Sorted by path, so the walk's order does not matter; the "t.htm" page sorts before the
    // "u.htm" one because their names differ first at that letter.
    std::sort(report.m_lstSkipped.begin(), report.m_lstSkipped.end(),
              [](const auto& a, const auto& b) { return a.m_strPath < b.m_strPath; });
    EXPECT_EQ(report.m_lstSkipped[0].m_strPath, taken);
    EXPECT_EQ(report.m_lstSkipped[0].m_strWhy,
              "not renamed: " + (dir / (Big5("國") + "t.htm")) + " already exists");
    EXPECT_EQ(report.m_lstSkipped[1].m_strPath, utf8Page);
    EXPECT_EQ(report.m_lstSkipped[1].m_strWhy,
              "declares charset=utf-8, not GB2312 or Big5: left as it is");
}
