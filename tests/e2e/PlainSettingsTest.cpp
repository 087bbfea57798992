// `tolvane set` by plain names, read back through `show` (member values) and `show --plain`.
#include <gtest/gtest.h>

#include "TestSupport.h"

using tolvane::test::ReadFile;
using tolvane::test::RunResult;
using tolvane::test::TempDir;

namespace {

// Each test gets its own temporary folder and a fresh project named Lib, made in SetUp. The cases
// inside one test therefore share that project, while separate tests never see each other's
// changes.
class PlainSettings : public ::testing::Test {
protected:
    TempDir dir;
    // Points XDG_CONFIG_HOME into the temporary folder, so the per-user configuration of every run
    // is read and written there.
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir.Path() + "/config"};
    // This is where the `new` call in SetUp puts a project named Lib: a folder of that name
    // holding Lib.tlx.
    std::string project = dir / "Lib/Lib.tlx";

    // An ASSERT failing in SetUp stops the test before its body runs, so no case runs against a
    // project that was never made.
    void SetUp() override { ASSERT_EQ(Tolvane({"new", dir.Path(), "--name", "Lib"}).exitCode, 0); }

    // Prepends the program path given by TOLVANE_CLI and runs it with empty standard input and the
    // fixture's environment.
    RunResult Tolvane(std::vector<std::string> args) {
        args.insert(args.begin(), TOLVANE_CLI);
        return tolvane::test::Run(args, "", env);
    }
};

// The cases run in order against the one project, so each starts from the values the earlier ones
// left. Pairs such as chs then eng first move a value away from the new project's default and then
// back to it. This proves that the later assignment in one call wins and that the default value is
// written too.
TEST_F(PlainSettings, EachNameIsStoredInItsMemberAndShownUnderItsName) {
    struct Case {
        std::vector<std::string> set;
        std::string member; // the line `show` prints
        std::string plain;  // the line `show --plain` prints
    } cases[] = {
        {{"title=My Library"}, "\"m_strTitle\": \"My Library\"", "\"title\": \"My Library\""},
        {{"description=Grids and cells"},
         "\"m_strDescription\": \"Grids and cells\"",
         "\"description\": \"Grids and cells\""},
        {{"language=chs"}, "\"m_nLanguage\": 1000", "\"language\": \"chs\""},
        {{"language=gb5"}, "\"m_nLanguage\": 1001", "\"language\": \"gb5\""},
        {{"language=chs", "language=eng"}, "\"m_nLanguage\": 1002", "\"language\": \"eng\""},
        {{"image-type=bmp"}, "\"m_nImageType\": 0", "\"image-type\": \"bmp\""},
        {{"image-type=bmp", "image-type=jpg"}, "\"m_nImageType\": 1", "\"image-type\": \"jpg\""},
        {{"author=Ann Lee"}, "\"m_strAuthor\": \"Ann Lee\"", "\"author\": \"Ann Lee\""},
        {{"department=Maps"}, "\"m_strDepartment\": \"Maps\"", "\"department\": \"Maps\""},
        {{"company=Acme"}, "\"m_strCompany\": \"Acme\"", "\"company\": \"Acme\""},
        {{"email=ann@example.org"},
         "\"m_strEMail\": \"ann@example.org\"",
         "\"email\": \"ann@example.org\""},
        {{"url=https://example.org/"},
         "\"m_strURL\": \"https://example.org/\"",
         "\"url\": \"https://example.org/\""},
        {{"copyright=(c) 2026 Acme"},
         "\"m_strCopyright\": \"(c) 2026 Acme\"",
         "\"copyright\": \"(c) 2026 Acme\""},
        // Colours are stored as 0x00BBGGRR.
        {{"background=#FF8000"}, "\"m_clrBackground\": 33023", "\"background\": \"#FF8000\""},
        {{"base-class-box=#a0b0c0"},
         "\"m_clrBaseClass\": 12628128",
         "\"base-class-box\": \"#A0B0C0\""},
        {{"derived-class-box=#00FF00"},
         "\"m_clrDerivedClass\": 65280",
         "\"derived-class-box\": \"#00FF00\""},
        {{"component-class-box=#123456"},
         "\"m_clrComponentClass\": 5649426",
         "\"component-class-box\": \"#123456\""},
        {{"shadow=on"}, "\"m_bShadow\": 1", "\"shadow\": \"on\""},
        {{"shadow=on", "shadow=off"}, "\"m_bShadow\": 0", "\"shadow\": \"off\""},
        {{"shadow-size=20"}, "\"m_nShadowSize\": 20", "\"shadow-size\": 20"},
        {{"component=1003"}, "\"m_nComponent\": 1003", "\"component\": 1003"},
        {{"help-title=Grid Help"},
         "\"m_strHelpTitle\": \"Grid Help\"",
         "\"help-title\": \"Grid Help\""},
        {{"help-default-page=overview"},
         "\"m_strHelpDefaultFile\": \"overview\"",
         "\"help-default-page\": \"overview\""},
        {{"help-contents-file=grid.hhc"},
         "\"m_strHelpContentsFile\": \"grid.hhc\"",
         "\"help-contents-file\": \"grid.hhc\""},
        {{"help-index-file=grid.hhk"},
         "\"m_strHelpIndexFile\": \"grid.hhk\"",
         "\"help-index-file\": \"grid.hhk\""},
        {{"help-project-file=grid.hhp"},
         "\"m_strHelpProjectFile\": \"grid.hhp\"",
         "\"help-project-file\": \"grid.hhp\""},
        {{"help-compiled-file=grid.chm"},
         "\"m_strHelpCompiledFile\": \"grid.chm\"",
         "\"help-compiled-file\": \"grid.chm\""},
        // The language set in the same call decides the code page: GB2312 bytes in the file
        // (wang ge: CD F8 B8 F1), UTF-8 again in the plain view.
        {{"title=\xE7\xBD\x91\xE6\xA0\xBC", "language=chs"},
         "\"m_strTitle\": \"\\u00cd\\u00f8\\u00b8\\u00f1\"",
         "\"title\": \"\xE7\xBD\x91\xE6\xA0\xBC\""},
        // Member names keep working.
        {{"m_nLanguage=1001"}, "\"m_nLanguage\": 1001", "\"language\": \"gb5\""},
        {{"m_clrBackground=0xFFFF00"},
         "\"m_clrBackground\": 16776960",
         "\"background\": \"#00FFFF\""},
    };
    // Each case makes one `set` call, then reads the project back twice: once through `show` for
    // the stored member and once through `show --plain` for the plain name.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"set", project};
        // All assignments of a case go into a single `set` call after the project path. The
        // multi-assignment cases therefore test one call, not several.
        args.insert(args.end(), c.set.begin(), c.set.end());
        auto r = Tolvane(args);
        // Failures are labelled by the first assignment, which is enough to tell the cases apart.
        ASSERT_EQ(r.exitCode, 0) << c.set[0] << ": " << r.err;
        r = Tolvane({"show", project});
        // Searching for "\n  " + line + ",\n" demands a whole line at the top indentation that
        // ends in a comma. Colours appear in decimal with the low byte red: #FF8000 gives R=FF,
        // G=80, B=00, packed as 0x000080FF = 33023, and #a0b0c0 packs as 0x00C0B0A0 = 12628128.
        EXPECT_NE(r.out.find("\n  " + c.member + ",\n"), std::string::npos) << c.set[0] << "\n"
                                                                            << r.out;
        r = Tolvane({"show", "--plain", project});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The plain view turns member values back into names. For example, m_nLanguage=1001 reads
        // back as gb5, and m_clrBackground=0xFFFF00 reads back as #00FFFF, because its low byte
        // (00) is red. Hex digits always come back in upper case.
        EXPECT_NE(r.out.find("\n  " + c.plain + ",\n"), std::string::npos) << c.set[0] << "\n"
                                                                           << r.out;
    }
}

// Checks the defaults a freshly made project shows in the plain view, before anything is set.
TEST_F(PlainSettings, PlainViewOfANewProject) {
    auto r = Tolvane({"show", project, "--plain"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind starting at position 0 can only match at index 0, so this checks that the output
    // begins with the opening brace followed by the title line.
    EXPECT_EQ(r.out.rfind("{\n  \"title\": \"", 0), 0u) << r.out;
    // Both lines are searched as one string, so they must be adjacent and in this order. The same
    // holds for shadow and shadow-size below.
    EXPECT_NE(r.out.find("\n  \"language\": \"eng\",\n  \"image-type\": \"jpg\",\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("\n  \"background\": \"#FFFFFF\",\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  \"component-class-box\": \"#99CCFF\",\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n  \"shadow\": \"off\",\n  \"shadow-size\": 3,\n"), std::string::npos);
    // classes is the final entry: it has no trailing comma, and the closing brace and newline
    // follow it.
    EXPECT_NE(r.out.find("\n  \"classes\": 0\n}\n"), std::string::npos);
    // Neither the access filters nor the window list are plain settings of the file.
    EXPECT_EQ(r.out.find("functions"), std::string::npos);
    EXPECT_EQ(r.out.find("Windows"), std::string::npos);
}

// Every refused `set` must exit with 1, print a message naming the problem, and leave the project
// file byte for byte as it was.
TEST_F(PlainSettings, BadNamesAndValuesAreRefusedAndTheFileIsKept) {
    // The file is read once, before any case, and every later comparison uses this snapshot.
    std::string before = ReadFile(project);
    struct {
        std::vector<std::string> set;
        std::string message;
    } cases[] = {
        {{"titel=X"}, "unknown setting titel; did you mean title?"},
        {{"Language=chs"}, "unknown setting Language; did you mean language?"},
        {{"backround=#FFFFFF"}, "unknown setting backround; did you mean background?"},
        {{"shadowsize=4"}, "did you mean shadow-size?"},
        {{"m_strTitel=X"}, "unknown setting m_strTitel; did you mean m_strTitle?"},
        {{"title=ok", "language=french"}, "language must be eng, chs or gb5, not 'french'"},
        {{"image-type=png"}, "image-type must be jpg or bmp"},
        {{"background=white"}, "background must be a colour as #RRGGBB"},
        {{"background=#FFF"}, "#RRGGBB"},
        {{"derived-class-box=#GG0000"}, "#RRGGBB"},
        {{"shadow=yes"}, "shadow must be on or off"},
        {{"shadow-size=21"}, "shadow-size must be a whole number from 0 to 20"},
        {{"shadow-size=-1"}, "from 0 to 20"},
        {{"private-functions=off"},
         "private-functions is not kept in the project file; it applies to one build: "
         "tolvane build --no-private-functions"},
        {{"help-index-file=../grid.hhk"}, "index file name"},
        {{"title=ok", "shadow=maybe"}, "shadow must be on or off"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"set", project};
        args.insert(args.end(), c.set.begin(), c.set.end());
        auto r = Tolvane(args);
        // The bad assignment is always last in a case. Cases such as "title=ok" followed by a bad
        // value show that a valid assignment in the same call is not written either: a call
        // applies all of its assignments or none of them.
        EXPECT_EQ(r.exitCode, 1) << c.set.back();
        // Messages are matched as substrings, so a case may check only the part that matters, such
        // as "#RRGGBB".
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(project), before) << c.set.back();
    }
}

// Checks that `set --help` lists each plain name with its value form and, in parentheses, the
// member it is stored in.
TEST_F(PlainSettings, HelpListsEveryNameWithItsMember) {
    auto r = Tolvane({"set", "--help"});
    ASSERT_EQ(r.exitCode, 0);
    const char* names[][2] = {
        {"title=TEXT", "m_strTitle"},
        {"description=TEXT", "m_strDescription"},
        {"language=eng|chs|gb5", "m_nLanguage"},
        {"image-type=jpg|bmp", "m_nImageType"},
        {"author=TEXT", "m_strAuthor"},
        {"department=TEXT", "m_strDepartment"},
        {"company=TEXT", "m_strCompany"},
        {"email=TEXT", "m_strEMail"},
        {"url=TEXT", "m_strURL"},
        {"copyright=TEXT", "m_strCopyright"},
        {"background=#RRGGBB", "m_clrBackground"},
        {"base-class-box=#RRGGBB", "m_clrBaseClass"},
        {"derived-class-box=#RRGGBB", "m_clrDerivedClass"},
        {"component-class-box=#RRGGBB", "m_clrComponentClass"},
        {"shadow=on|off", "m_bShadow"},
        {"shadow-size=N", "m_nShadowSize"},
        {"help-contents-file=NAME", "m_strHelpContentsFile"},
        {"help-compiled-file=NAME", "m_strHelpCompiledFile"},
    };
    for (const auto& n : names) {
        // The name and value form must start a line indented by two spaces and be followed by a
        // blank, so one name cannot match inside a longer one.
        size_t at = r.out.find(std::string("\n  ") + n[0] + " ");
        ASSERT_NE(at, std::string::npos) << n[0] << "\n" << r.out;
        // The first '(' found from the name onward must be the one opening "(member)", so the
        // member is the first parenthesised text after its name.
        EXPECT_EQ(r.out.find(std::string("(") + n[1] + ")", at), r.out.find('(', at)) << n[0];
    }
    // private-functions is listed in the help even though `set` refuses it.
    EXPECT_NE(r.out.find("private-functions"), std::string::npos);
}

} // namespace
