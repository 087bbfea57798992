// `tolvane build` on the bundled sample project: a complete tree whose links resolve and
// whose chart images have the sizes the pages give them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <regex>

#include "TestSupport.h"
#include "platform/Encoding.h"

using tolvane::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Width and height of a JPEG file, read by libjpeg; {0, 0} when it does not decode.
std::pair<int, int> JpegSize(const std::string& path) {
    // Reads the whole file into memory and decodes it from that buffer, so only the file's bytes
    // decide the result.
    std::string bytes = tolvane::test::ReadFile(path);
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    // libjpeg's standard error_exit ends the process; this lambda throws instead, so any decoding
    // error reaches the catch below and becomes {0, 0}.
    err.error_exit = [](j_common_ptr c) {
        throw std::runtime_error(std::to_string(c->err->msg_code));
    };
    try {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&info, TRUE);
        // Every scanline is read, not just the header, so a file whose body is cut short or
        // damaged also fails rather than reporting the sizes in its header.
        jpeg_start_decompress(&info);
        // One row buffer, reused for each scanline: output_width × output_components bytes, e.g.
        // 300 bytes for a 100-pixel-wide RGB image.
        std::vector<unsigned char> row(info.output_width * info.output_components);
        while (info.output_scanline < info.output_height) {
            unsigned char* p = row.data();
            jpeg_read_scanlines(&info, &p, 1);
        }
        // The size is copied out before the decompressor is finished and destroyed.
        std::pair<int, int> size{static_cast<int>(info.output_width),
                                 static_cast<int>(info.output_height)};
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        return size;
    } catch (const std::exception&) {
        // Releases what jpeg_create_decompress allocated when decoding stops partway.
        jpeg_destroy_decompress(&info);
        return {0, 0};
    }
}

// Undoes the HTML escaping of attribute values. &amp; is replaced last, so "&amp;lt;" becomes
// "&lt;" and not "<". Each search starts again from the start of the string.
std::string Unescape(std::string s) {
    for (auto [from, to] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (size_t p; (p = s.find(from)) != std::string::npos;)
            s.replace(p, std::string(from).size(), to);
    return s;
}

TEST(BuildCli, SampleProjectGivesACompleteTree) {
    TempDir dir;
    // The build writes into the copied project, so the source tree is never touched.
    fs::copy(std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes", dir / "Shapes",
             fs::copy_options::recursive);
    // With any bundled output removed, the build starts from an empty tree and every page checked
    // below was written by this run.
    fs::remove_all(dir / "Shapes/Output_Eng");
    // XDG_CONFIG_HOME points into the temporary folder, so the run reads and writes its settings
    // there and not in the user's configuration.
    auto r = tolvane::test::Run({TOLVANE_CLI, "build", dir / "Shapes/Shapes.tlx"}, "",
                                {"XDG_CONFIG_HOME=" + dir.Path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string root = dir / "Shapes/Output_Eng/Htmls";
    // The trailing newline makes sure the index path is printed as a whole line, not as part of a
    // longer path.
    EXPECT_NE(r.out.find(root + "/Index.htm\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("23 classes"), std::string::npos) << r.out;

    // Captures an href or src value up to its closing quote or a '#', so fragments are dropped
    // before the file is checked. The match ignores case.
    std::regex link(R"((?:href|src)=\"([^\"#]+)\")", std::regex::icase);
    // Only images written with exactly this attribute order are counted, which is how the chart
    // images appear on the pages.
    std::regex image(R"re(<img border="0" src="([^"]+\.jpg)" width="(\d+)" height="(\d+)")re");
    int links = 0, images = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".htm")
            continue;
        std::string page = tolvane::test::ReadFile(e.path());
        for (std::sregex_iterator m(page.begin(), page.end(), link), end; m != end; ++m) {
            std::string target = Unescape((*m)[1]);
            // Absolute URLs and mail links are skipped. Every other target is taken as relative to
            // the folder of the page that holds it.
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                continue;
            ++links;
            EXPECT_TRUE(fs::exists(e.path().parent_path() / target))
                << e.path() << " links to " << target;
        }
        for (std::sregex_iterator m(page.begin(), page.end(), image), end; m != end; ++m) {
            ++images;
            // A chart that does not decode gives {0, 0}, so it fails both size checks below.
            auto size = JpegSize(e.path().parent_path() / Unescape((*m)[1]));
            EXPECT_EQ(size.first, std::stoi((*m)[2])) << (*m)[1];
            EXPECT_EQ(size.second, std::stoi((*m)[3])) << (*m)[1];
        }
    }
    EXPECT_GT(links, 200);
    EXPECT_EQ(images, 24); // 23 class charts and the hierarchy chart
}

// Every page of a Chinese build decodes in its code page, and its links resolve.
TEST(BuildCli, SampleProjectInBothChineseForms) {
    TempDir dir;
    fs::copy(std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes", dir / "Shapes",
             fs::copy_options::recursive);
    // Each pass builds one language into its own output folder and checks its pages in the code
    // page that language uses.
    for (auto [language, folder, codePage] :
         {std::tuple{"chs", "Output_Chs", "GB2312"}, {"gb5", "Output_GB5", "BIG5"}}) {
        auto r = tolvane::test::Run(
            {TOLVANE_CLI, "build", dir / "Shapes/Shapes.tlx", "--language", language}, "",
            {"XDG_CONFIG_HOME=" + dir.Path()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string root = dir / ("Shapes/" + std::string(folder) + "/Htmls");
        EXPECT_TRUE(fs::exists(root + "/Index.htm"));
        std::regex link(R"((?:href|src)=\"([^\"#]+)\")", std::regex::icase);
        int pages = 0;
        for (auto& e : fs::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".htm")
                continue;
            ++pages;
            std::string page = tolvane::test::ReadFile(e.path());
            // ConvertEncoding returns an empty optional when the bytes are not valid in the given
            // code page.
            EXPECT_TRUE(tolvane::ConvertEncoding(page, codePage, "UTF-8").has_value())
                << e.path() << " is not valid " << codePage;
            for (std::sregex_iterator m(page.begin(), page.end(), link), end; m != end; ++m) {
                std::string target = Unescape((*m)[1]);
                if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                    continue;
                EXPECT_TRUE(fs::exists(e.path().parent_path() / target))
                    << e.path() << " links to " << target;
            }
        }
        // Checked for each language, so a build that writes only a few pages fails even if those
        // pages are valid.
        EXPECT_GT(pages, 200) << language;
    }

    // The Simplified tree converts to a valid Big5 tree and back to a valid GB2312 one.
    std::string tree = dir / "converted";
    // The conversion works on a copy, leaving the built Simplified tree as it is.
    fs::copy(dir / "Shapes/Output_Chs/Htmls", tree, fs::copy_options::recursive);
    // The tree is converted in place: the first pass turns it into Big5, and the second turns that
    // Big5 result back into GB2312.
    for (auto [option, codePage] : {std::pair{"--to-big5", "BIG5"}, {"--to-gb", "GB2312"}}) {
        auto r = tolvane::test::Run({TOLVANE_CLI, "convert", option, tree});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (auto& e : fs::recursive_directory_iterator(tree)) {
            if (e.path().extension() == ".htm") {
                EXPECT_TRUE(
                    tolvane::ConvertEncoding(tolvane::test::ReadFile(e.path()), codePage, "UTF-8"))
                    << e.path() << " after " << option;
            }
        }
    }
}

// A rebuild writes only what changed and says so; past the file-size limit the build reports
// the failed writes and leaves the pages it could not replace as they were.
TEST(BuildCli, RebuildSummaryAndTheFileSizeLimit) {
    TempDir dir;
    // A single class with one public member function, which gives the four pages counted below.
    tolvane::test::WriteFile(dir / "a.h", "class A\n{\npublic:\n int f();\n};\n");
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir.Path()};
    auto r =
        tolvane::test::Run({TOLVANE_CLI, "new", dir.Path(), "--name", "P", dir / "a.h"}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string project = dir / "P/P.tlx";
    r = tolvane::test::Run({TOLVANE_CLI, "build", project}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Index, chart page, class page, one member page.
    EXPECT_NE(r.out.find("1 classes, 4 pages written, 0 unchanged, 2 images"), std::string::npos)
        << r.out;
    // The second build has the same input, so every page is found current and nothing is written.
    r = tolvane::test::Run({TOLVANE_CLI, "build", project}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("1 classes, 0 pages written, 4 unchanged, 2 images"), std::string::npos)
        << r.out;

    const std::string root = dir / "P/Output_Eng/Htmls/";
    // Kept, so that after the failed build the page can be checked as unchanged byte for byte.
    const std::string index = tolvane::test::ReadFile(root + "Index.htm");
    // A 20000-character title makes Index.htm larger than the file-size limit set below.
    r = tolvane::test::Run({TOLVANE_CLI, "set", project, "m_strTitle=" + std::string(20000, 'T')},
                           "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The shell caps file size at 8 blocks, then exec replaces itself with the program, so the
    // exit code is the program's own. $0 and $1 are the two words after the script.
    r = tolvane::test::Run(
        {"/bin/sh", "-c", "ulimit -f 8; exec \"$0\" build \"$1\"", TOLVANE_CLI, project}, "", env);
    EXPECT_EQ(r.exitCode, 1) << r.err; // an error, not the signal
    EXPECT_NE(r.err.find("cannot write " + root + "Index.htm: File too large"), std::string::npos)
        << r.err;
    // The old index survives, so the failed write did not leave a truncated or emptied page.
    EXPECT_EQ(tolvane::test::ReadFile(root + "Index.htm"), index);
    // No file whose name holds ".tolvane-" remains anywhere in the project after the failed
    // writes.
    for (auto& e : fs::recursive_directory_iterator(dir / "P"))
        EXPECT_EQ(e.path().filename().string().find(".tolvane-"), std::string::npos) << e.path();
}

} // namespace
