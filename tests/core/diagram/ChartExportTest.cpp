/*
 * Checks image export of class charts end to end. BMP output is checked byte by byte. JPEG output
 * is decoded back through libjpeg to check its size and colours. The export driver is checked
 * through the progress and status calls it makes, its cancel handling and its error text. Banded
 * painting and encoding must give exactly the bytes of a picture drawn whole. The two workspace
 * fixtures are function statics, built once and then changed in place by the banded test.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "DiagramFixtures.h"
#include "TestSupport.h"
#include "diagram/ChartExport.h"
#include "diagram/ClassChart.h"
#include "diagram/ImageFile.h"
#include "platform/FileUtil.h"
#include "scanner/HeaderScanner.h"

namespace tolvane {
namespace {

using test::AddClass;
using Strings = std::vector<std::string>;

// Reads an n-byte little-endian field starting at offset at, taking the highest byte first and
// shifting. For example, bytes 4E 00 00 00 give 78. Each byte goes through unsigned char so
// 0x80..0xFF are not sign-extended. There is no bounds check, so callers first assert the size, as
// the tests here do.
unsigned LE(const std::string& b, size_t at, int n) {
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// ok stays false when decoding fails. On success, rgb holds rows top-down, each width * components
// bytes long.
struct Decoded {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
    std::vector<uint8_t> rgb;
};

// mgr is the first member, so the jpeg_error_mgr pointer libjpeg keeps in info->err can be cast
// back to the whole DecodeError to reach jump.
struct DecodeError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg's error_exit must not return to the library, so it jumps back to the setjmp in
// DecodeJpeg.
void OnDecodeError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<DecodeError*>(info->err)->jump, 1);
}

Decoded DecodeJpeg(const std::string& bytes) {
    Decoded d;
    jpeg_decompress_struct info{};
    DecodeError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnDecodeError;
    // setjmp returns 0 on the way in. It returns 1 only after OnDecodeError, and then the decoder
    // is destroyed and an empty Decoded with ok false is returned.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return Decoded{};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // progressive_mode is known once the header has been read.
    d.progressive = info.progressive_mode;
    jpeg_start_decompress(&info);
    d.width = static_cast<int>(info.output_width);
    d.height = static_cast<int>(info.output_height);
    d.components = info.output_components;
    // The whole output buffer is sized once output_width, output_height and output_components are
    // set by jpeg_start_decompress.
    d.rgb.resize(static_cast<size_t>(d.width) * d.height * d.components);
    // Each jpeg_read_scanlines call writes one row at offset output_scanline * width * components
    // and advances output_scanline.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            d.rgb.data() + static_cast<size_t>(info.output_scanline) * d.width * d.components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    d.ok = true;
    return d;
}

TEST(DiagramImages, BmpIsA24BitBottomUpFileWithPaddedRows) {
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(3, 2));
    canvas.FillRect(CRect{0, 0, 1, 1}, 0x00030201); // top-left: red 1, green 2, blue 3
    canvas.FillRect(CRect{2, 1, 3, 2}, 0x00000000); // bottom-right black
    std::string bmp = EncodeBmp(canvas);
    // Rows of 9 bytes padded to 12: 54 + 24 bytes.
    ASSERT_EQ(bmp.size(), 78u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(LE(bmp, 2, 4), 78u);
    EXPECT_EQ(LE(bmp, 6, 4), 0u);
    EXPECT_EQ(LE(bmp, 10, 4), 54u);
    // 40 is the info header size. The positive height of 2 at offset 22 marks rows stored
    // bottom-up, which is why the black pixel appears in the first stored row.
    EXPECT_EQ(LE(bmp, 14, 4), 40u);
    EXPECT_EQ(LE(bmp, 18, 4), 3u);
    EXPECT_EQ(LE(bmp, 22, 4), 2u);
    EXPECT_EQ(LE(bmp, 26, 2), 1u);
    EXPECT_EQ(LE(bmp, 28, 2), 24u);
    EXPECT_EQ(LE(bmp, 30, 4), 0u); // no compression
    // 24 is the pixel data size only: 2 rows of 12 bytes, without the 54-byte header.
    EXPECT_EQ(LE(bmp, 34, 4), 24u);
    EXPECT_EQ(LE(bmp, 46, 4), 0u); // no palette
    // First stored row is the bottom one: white, white, black, then 3 bytes of padding.
    EXPECT_EQ(bmp.substr(54, 12), std::string("\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\0\0\0", 12));
    // Then the top row, blue-green-red order.
    EXPECT_EQ(bmp.substr(66, 3), std::string("\x03\x02\x01", 3));
}

TEST(DiagramImages, JpegDecodesToTheChartSizeAndColours) {
    CWorkSpaceObj ws;
    AddClass(ws, "Root");
    for (int i = 0; i < 7; ++i)
        AddClass(ws, "D" + std::to_string(i), {"Root"});
    CCanvas canvas;
    ASSERT_TRUE(DrawChart(ws, canvas));
    std::string jpeg;
    ASSERT_TRUE(EncodeJpeg(canvas, jpeg));
    Decoded d = DecodeJpeg(jpeg);
    ASSERT_TRUE(d.ok);
    // A baseline JPEG, not progressive, is expected.
    EXPECT_FALSE(d.progressive);
    EXPECT_EQ(d.width, ws.m_nChartWidth);
    EXPECT_EQ(d.height, ws.m_nChartHeight);
    EXPECT_EQ(d.components, 3);
    // A block inside the grey root box stays close to grey (192) after compression.
    const uint8_t* p = d.rgb.data() + (static_cast<size_t>(60) * d.width + 150) * 3;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(p[i], 192, 12);
}

// One pixel over the limit must fail with the message. Exactly kJpegMaxDimension must still encode
// after the same canvas is recreated.
TEST(DiagramImages, ChartTooLargeForJpegIsAnErrorNotACrash) {
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(kJpegMaxDimension + 1, 1));
    std::string jpeg;
    std::string error;
    EXPECT_FALSE(EncodeJpeg(canvas, jpeg, &error));
    EXPECT_EQ(error, "the chart is 65501 x 1 pixels; JPEG holds at most 65500 pixels in each "
                     "direction (save it as BMP instead)");
    ASSERT_TRUE(canvas.Create(kJpegMaxDimension, 1));
    EXPECT_TRUE(EncodeJpeg(canvas, jpeg, &error));
}

// A "::" pair becomes one space, while a lone ':' stays. ":::" uses the first pair as a separator
// and keeps the third colon. ';', '|' and '/' each become a space.
TEST(DiagramImages, SanitizeFileNameBlanksSeparatorsOfNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"CShape", "CShape"},
        {"A::B", "A B"},
        {"A::B::C", "A B C"},
        {"A:B", "A:B"},
        {"A:::B", "A :B"},
        {"x;y|z", "x y z"},
        {"../etc/passwd", ".. etc passwd"},
        {"std::vector<int>", "std vector<int>"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SanitizeFileName(in), out) << in;
}

// One object serves as both the Progress and the StatusSink, so progress steps and status texts
// land in one ordered list.
struct Recorder : Progress, StatusSink {
    Strings events;
    void Begin(const std::string& label, int range) override {
        events.push_back("begin " + label + " " + std::to_string(range));
    }
    void SetPos(int pos) override { events.push_back("pos " + std::to_string(pos)); }
    void End() override { events.push_back("end"); }
    void SetStatusText(const std::string& text) override { events.push_back(text); }
};

TEST(DiagramExport, WritesEveryChartWithOneProgressStepEach) {
    test::TempDir dir;
    CWorkSpaceObj ws;
    AddClass(ws, "Outer::Inner", {"CBase"});
    AddClass(ws, "CBase");
    Recorder rec;
    CExportResult r =
        ExportClassesAsImages(ws, dir.Path() + "/new/out/", "Lib", true, true, IMAGE_BMP, rec, rec);
    ASSERT_TRUE(r.Succeeded()) << (r.m_lstErrors.empty() ? "" : r.m_lstErrors[0]);
    // 3 images are the hierarchy chart plus one derivation chart for each of the two classes. The
    // progress range of 5 adds one loading step per class.
    EXPECT_EQ(r.m_nImages, 3);
    const std::string folder = dir.Path() + "/new/out/Lib Classes Diagrams/";
    EXPECT_EQ(r.m_strChartFolder, folder);
    EXPECT_TRUE(FileExists(folder + "A_Hierarchy_Chart.bmp"));
    EXPECT_TRUE(FileExists(folder + "CBase.bmp"));
    std::string inner = test::ReadFile(folder + "Outer Inner.bmp");
    ASSERT_GE(inner.size(), 54u);
    // Chain Outer::Inner <- CBase: 180 + 40 by 20 + 60.
    EXPECT_EQ(LE(inner, 18, 4), 220u);
    EXPECT_EQ(LE(inner, 22, 4), 80u);
    // The hierarchy chart reorders the classes before the derivation charts are written.
    EXPECT_EQ(rec.events,
              (Strings{"begin Building current project... 5", "Loading - Outer::Inner", "pos 1",
                       "Loading - CBase", "pos 2", "Creating class Hierarchy...", "pos 3",
                       "Creating CBase...", "pos 4", "Creating Outer::Inner...", "pos 5",
                       "Finished!", "end"}));
}

TEST(DiagramExport, DerivationsOnlyWriteNoHierarchyAndTwoStepsPerClass) {
    test::TempDir dir;
    CWorkSpaceObj ws;
    AddClass(ws, "A");
    AddClass(ws, "B", {"A"});
    Recorder rec;
    // The folder is joined to the project name as given.
    CExportResult r =
        ExportClassesAsImages(ws, dir.Path() + "/Temp", "Lib", false, true, IMAGE_JPEG, rec, rec);
    ASSERT_TRUE(r.Succeeded());
    // The folder string gets no separator before the project name, so "/Temp" and "Lib" give
    // "/TempLib Classes Diagrams/".
    const std::string folder = dir.Path() + "/TempLib Classes Diagrams/";
    EXPECT_EQ(r.m_strChartFolder, folder);
    EXPECT_FALSE(FileExists(folder + "A_Hierarchy_Chart.jpg"));
    // With no hierarchy chart, the range is 2 classes × (load + create) = 4.
    EXPECT_EQ(rec.events.front(), "begin Building current project... 4");
    Decoded b = DecodeJpeg(test::ReadFile(folder + "B.jpg"));
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.width, ws.m_lstClasses[1]->m_nChartWidth);
    EXPECT_EQ(b.height, ws.m_lstClasses[1]->m_nChartHeight);
    // The chain B <- A has two boxes, so the height is 20 + 30 * 2 = 80.
    EXPECT_EQ(b.height, 20 + 60);
}

TEST(DiagramExport, CancelStopsBetweenChartsAndUnwritableFolderIsReported) {
    test::TempDir dir;
    CWorkSpaceObj ws;
    AddClass(ws, "A");
    CancelToken cancel;
    // The token is cancelled before the call, so only the Begin and End events are recorded. Their
    // range of 3 is one load, the hierarchy and one derivation chart.
    cancel.Cancel();
    Recorder rec;
    CExportResult r = ExportClassesAsImages(ws, dir.Path() + "/", "Lib", true, true, IMAGE_BMP, rec,
                                            rec, &cancel);
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.m_nImages, 0);
    EXPECT_EQ(rec.events, (Strings{"begin Building current project... 3", "end"}));

    // A regular file named "file" makes the folder path below it impossible to create. The call
    // without progress arguments must still report exactly one error.
    test::WriteFile(dir / "file", "x");
    r = ExportClassesAsImages(ws, dir / "file/", "Lib", true, true, IMAGE_BMP);
    ASSERT_EQ(r.m_lstErrors.size(), 1u);
    EXPECT_EQ(r.m_lstErrors[0], dir / "file/" + ": cannot create the folder");
}

TEST(DiagramExport, SavingByTypeWritesTheNamedFileOnly) {
    test::TempDir dir;
    CWorkSpaceObj ws;
    CFileObj* cls = AddClass(ws, "A|B;C");
    BuildDerivationLists(ws);
    const std::string folder = dir.Path() + "/";
    EXPECT_TRUE(SaveHierarchyChart(ws, folder, IMAGE_JPEG));
    EXPECT_TRUE(SaveDerivationChart(ws, *cls, folder, IMAGE_BMP));
    // An unknown image type returns true but writes nothing, which the two-entry folder listing
    // below confirms.
    EXPECT_TRUE(SaveDerivationChart(ws, *cls, folder, 7)); // unknown type: nothing
    EXPECT_TRUE(FileExists(folder + "A_Hierarchy_Chart.jpg"));
    EXPECT_TRUE(FileExists(folder + "A B C.bmp"));
    EXPECT_EQ(ListFolder(dir.Path()).size(), 2u);

    for (int type : {IMAGE_BMP, IMAGE_JPEG}) {
        std::string error;
        EXPECT_FALSE(SaveHierarchyChart(ws, folder + "missing/", type, &error));
        // The error ends with the system's text for a missing directory.
        EXPECT_EQ(error, "cannot write " + folder + "missing/A_Hierarchy_Chart" +
                             (type == IMAGE_BMP ? ".bmp" : ".jpg") + ": No such file or directory");
    }
}

// Large charts are painted and encoded band by band; every band height must give the bytes
// of the picture drawn whole. Fixtures: the bundled sample project, and a 2,000-class library
// with every band of the hierarchy chart (a 14-wide tree that needs further columns, small
// trees, single boxes, outside roots).
CWorkSpaceObj& SampleWorkspace() {
    // The lambda runs once. Later callers get the same workspace, including any shadow settings
    // the banded test leaves set on it.
    static CWorkSpaceObj ws = [] {
        CWorkSpaceObj w;
        ScanHeaderFolder(w, std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes/Header Files/");
        w.m_strTitle = "Shapes";
        return w;
    }();
    return ws;
}

CWorkSpaceObj& LargeWorkspace() {
    static CWorkSpaceObj ws = [] {
        CWorkSpaceObj w;
        auto name = [](int i) { return "C" + std::to_string(i); };
        // C0 has C1..C14 below it. Each of those has six classes: i = 15..98 maps to C(1 + (i -
        // 15) / 6), so 15 gives C1 and 98 gives C14. C99..C124 hang under the outside root
        // COutside, with C100..C102 also under C99. C125..C1104 form trees of seven. C1105..C1999,
        // apart from those, are single boxes.
        for (int i = 0; i < 2000; ++i) {
            std::vector<std::string> bases;
            if (i >= 1 && i <= 14)
                bases = {name(0)}; // 14 derived classes: the last in a second column
            else if (i >= 15 && i < 99)
                bases = {name(1 + (i - 15) / 6)}; // six below each of them
            else if (i == 99)
                bases = {"COutside"}; // a root outside the project
            else if (i > 99 && i < 103)
                bases = {"COutside", name(99)}; // below it twice
            else if (i >= 103 && i < 125)
                bases = {"COutside"};
            else if (i >= 125 && i < 1105 && (i - 125) % 7 != 0)
                bases = {name(125 + (i - 125) / 7 * 7)}; // small trees
            // C1500's longer name widens every box, since box size follows the longest name.
            AddClass(w, name(i) + (i == 1500 ? "WithALongerName" : ""), bases);
        }
        w.m_strTitle = "Large Library";
        return w;
    }();
    return ws;
}

// A sink that checks the bytes it is given against `expected`, piece by piece.
struct CompareSink {
    // The sink keeps only a reference, so the expected string must outlive it.
    const std::string& expected;
    size_t at = 0;
    bool same = true;
    bool operator()(std::string_view bytes) {
        // Once a piece differs, same stays false. at advances by every piece so each piece is
        // compared at its place in the whole.
        same = same && expected.compare(at, bytes.size(), bytes) == 0;
        at += bytes.size();
        return true;
    }
    // Requiring at to reach the end makes output that stops short fail as well.
    bool Same() const { return same && at == expected.size(); }
};

TEST(DiagramImages, BandedEncodingGivesTheBytesOfTheWholePicture) {
    struct Fixture {
        const char* name;
        CWorkSpaceObj* ws;
    } fixtures[] = {{"sample", &SampleWorkspace()}, {"2,000 classes", &LargeWorkspace()}};
    test::TempDir dir;
    for (const auto& f : fixtures) {
        CWorkSpaceObj& ws = *f.ws;
        // Derivation lists must exist before the class with the longest chain is chosen. Ties keep
        // the earlier class.
        BuildDerivationLists(ws);
        const CFileObj* deepest = ws.m_lstClasses.front().get();
        for (const auto& c : ws.m_lstClasses)
            if (c->m_lstDerivation.size() > deepest->m_lstDerivation.size())
                deepest = c.get();
        for (int shadow : {0, 1}) {
            // Both shadow states are run because the checkerboard shadow depends on pixel parity,
            // which band edges could shift.
            ws.m_bShadow = shadow;
            ws.m_nShadowSize = 5;
            const std::string what = std::string(f.name) + (shadow ? ", shadows" : "");
            // The hierarchy chart and the derivation chart of the class with the longest chain,
            // each encoded from the whole picture, in bands, and as the files the build writes.
            const std::string folder = dir / (std::string(f.name) + std::to_string(shadow) + "/");
            ASSERT_TRUE(CreateFolders(folder));
            for (int type : {IMAGE_BMP, IMAGE_JPEG}) {
                // Each type is saved through the normal path first, so the written files can be
                // compared with the whole-picture encoding below.
                ASSERT_TRUE(SaveHierarchyChart(ws, folder, type));
                ASSERT_TRUE(SaveDerivationChart(ws, *deepest, folder, type));
            }
            CDrawing hierarchy, derivation;
            ASSERT_TRUE(DrawChart(ws, hierarchy)) << what;
            ASSERT_TRUE(DrawChart(ws, *deepest, derivation)) << what;
            struct Chart {
                const CDrawing& drawing;
                int width, height;
                std::string file;
            } charts[] = {
                {hierarchy, ws.m_nChartWidth, ws.m_nChartHeight, folder + "A_Hierarchy_Chart"},
                {derivation, deepest->m_nChartWidth, deepest->m_nChartHeight,
                 folder + SanitizeFileName(deepest->m_strClassName)}};
            for (const auto& chart : charts) {
                std::string bmp, jpeg;
                {
                    CCanvas whole;
                    ASSERT_TRUE(whole.Create(chart.width, chart.height));
                    chart.drawing.Paint(whole);
                    bmp = EncodeBmp(whole);
                    ASSERT_TRUE(EncodeJpeg(whole, jpeg));
                }
                EXPECT_TRUE(test::ReadFile(chart.file + ".bmp") == bmp) << what;
                EXPECT_TRUE(test::ReadFile(chart.file + ".jpg") == jpeg) << what;
                // Bands of 1 row, of 13 rows (which leave a shorter last band unless the height
                // divides by 13), and of the size the exporter itself picks.
                for (int rows : {1, 13, BandRowsFor(chart.width)}) {
                    CBandPainter painter(chart.drawing, chart.width, chart.height);
                    CompareSink sink{bmp};
                    ASSERT_TRUE(
                        EncodeBmp(chart.width, chart.height, painter, rows, std::ref(sink)));
                    EXPECT_TRUE(sink.Same()) << what << ", BMP in bands of " << rows;
                    std::string banded;
                    ASSERT_TRUE(EncodeJpeg(chart.width, chart.height, painter, rows, banded));
                    EXPECT_TRUE(banded == jpeg) << what << ", JPEG in bands of " << rows;
                }
            }
            // Four files are expected: a BMP and a JPEG for each of the two charts.
            EXPECT_EQ(ListFolder(folder).size(), 4u) << "no temporary file is left";
        }
    }
}

} // namespace
} // namespace tolvane
