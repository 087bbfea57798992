"""The search page as users meet it: pages written by `tolvane build --search`, opened from the
disk in headless Chromium and typed into key by key.

Usage: search_test.py TOLVANE SOURCE_DIR. Exits with 77 (skipped) when chromium is missing."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, find_chromium  # noqa: E402

TOLVANE = SOURCE = None


def run(*args):
    result = subprocess.run([TOLVANE] + list(args), capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("tolvane %s failed: %s" % (" ".join(args), result.stderr))
    return result.stdout


def file_url(path, query=None):
    url = "file://" + urllib.parse.quote(path)
    return url + ("?q=" + urllib.parse.quote(query) if query is not None else "")


def synthetic_library(folder, classes):
    """`classes` classes in headers of 100 classes each, every class with members of its own
    and a base in the header before."""
    os.makedirs(folder)
    paths = []
    for first in range(0, classes, 100):
        lines = []
        for i in range(first, min(first + 100, classes)):
            base = " : public CWidget%d" % (i - 1) if i % 100 else ""
            lines += ["// CWidget%d draws widget number %d." % (i, i),
                      "class CWidget%d%s" % (i, base), "{", "public:",
                      "    int GetWidth%d() const;" % i,
                      "    int Width%d() const;" % i,
                      "    void SetWidth%d(int cx);" % i,
                      "    void Paint(CDC* pDC);",
                      "protected:",
                      "    int m_nWidth%d;" % i,
                      "};", ""]
        path = os.path.join(folder, "Widgets%d.h" % first)
        with open(path, "w") as f:
            f.write("\n".join(lines))
        paths.append(path)
    return paths


class SearchPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tolvane-search-test-")
        os.environ["XDG_CONFIG_HOME"] = os.path.join(cls.work, "config")
        shutil.copytree(os.path.join(SOURCE, "examples", "Shapes"), os.path.join(cls.work, "Shapes"))
        run("build", os.path.join(cls.work, "Shapes", "Shapes.tlx"), "--search")
        cls.shapes = os.path.join(cls.work, "Shapes", "Output_Eng", "Htmls")

        headers = synthetic_library(os.path.join(cls.work, "widgets"), 2000)
        run("new", cls.work, "--name", "Widgets", *headers)
        run("build", os.path.join(cls.work, "Widgets", "Widgets.tlx"), "--search")
        cls.widgets = os.path.join(cls.work, "Widgets", "Output_Eng", "Htmls")

        # A comment in GB2312, as a Chinese header holds it.
        chinese = os.path.join(cls.work, "Area.h")
        with open(chinese, "wb") as f:
            f.write(("class CArea\n{\npublic:\n    // 计算图形的面积\n    int Measure();\n"
                     "    int Other();\n};\n").encode("gb2312"))
        run("new", cls.work, "--name", "Chinese", "--language", "chs", chinese)
        run("build", os.path.join(cls.work, "Chinese", "Chinese.tlx"), "--search")
        cls.chinese = os.path.join(cls.work, "Chinese", "Output_Chs", "Htmls")

        # Every lead byte of both Chinese code pages before each character that could end a
        # string or a comment of the index scripts, in class names and in comments.
        cls.hostile = {}
        for language in ("chs", "gb5"):
            lines = []
            for lead in range(0x81, 0xFF):
                for n, end in enumerate((b'"', b"\\", b"'", b"<")):
                    payload = b"+(document.title='X%d'),<!--" % lead
                    # A class's comment is what stands between its line and its brace.
                    lines += [b"class C%d_%d" % (lead, n) + bytes([lead]) + end + payload,
                              b"// c" + bytes([lead]) + end + payload,
                              b"// " + bytes([lead]),
                              b"// \"" + payload,
                              b"{", b"public:", b"    int Get();", b"};", b""]
            header = os.path.join(cls.work, "Hostile_%s.h" % language)
            with open(header, "wb") as f:
                f.write(b"\n".join(lines))
            name = "Hostile" + language.capitalize()
            run("new", cls.work, "--name", name, "--language", language, header)
            run("build", os.path.join(cls.work, name, name + ".tlx"), "--search")
            cls.hostile[language] = os.path.join(
                cls.work, name, "Output_Chs" if language == "chs" else "Output_GB5", "Htmls")

        cls.browser = Chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def results(self):
        return self.browser.evaluate(
            "Array.from(document.querySelectorAll('#r li a')).map(a => a.textContent)")

    def results_when_shown(self):
        """The results once there are any: matches in descriptions come with the part of the
        index that loads after the first results."""
        return self.browser.evaluate(
            "new Promise(done => { const t0 = performance.now(); (function poll() {"
            " const r = Array.from(document.querySelectorAll('#r li a')).map(a => a.textContent);"
            " if (r.length || performance.now() - t0 > 5000) done(r); else setTimeout(poll, 20);"
            " })(); })")

    def open_search(self, root, query=None):
        self.browser.navigate(file_url(os.path.join(root, "Search.htm"), query))

    def test_clang_build_finds_functions_enums_aliases_and_macros(self):
        folder = os.path.join(self.work, "geo")
        os.makedirs(folder)
        header = os.path.join(folder, "geo.h")
        with open(header, "w") as f:
            f.write("#define GEO_VERSION 3\n"
                    "namespace geo {\n"
                    "enum class Unit { metre, foot };\n"
                    "using Length = double;\n"
                    "struct Point { double x; };\n"
                    "double distance(Point a, Point b);\n"
                    "double distance(Point a);\n"
                    "}\n")
        run("new", folder, "--name", "Geo", header)
        tlx = os.path.join(folder, "Geo", "Geo.tlx")
        result = subprocess.run([TOLVANE, "build", tlx, "--search", "--scanner", "clang"],
                                capture_output=True, text=True)
        if result.returncode != 0 and "libclang 19 cannot be loaded" in result.stderr:
            self.skipTest("no libclang")
        self.assertEqual(result.returncode, 0, result.stderr)
        root = os.path.join(folder, "Geo", "Output_Eng", "Htmls")
        cases = [("distance", "geo::distance", "/namespace%20geo/Functions/distance.htm"),
                 ("unit", "geo::Unit", "/namespace%20geo/Enums/Unit.htm"),
                 ("Length", "geo::Length", "/namespace%20geo/geo.htm#Length"),
                 ("geo_version", "GEO_VERSION", "/Macros.htm#GEO_VERSION"),
                 ("geo", "geo", "/namespace%20geo/geo.htm")]
        for typed, first, page in cases:
            with self.subTest(typed=typed):
                self.open_search(root)
                self.browser.type_text(typed)
                self.assertEqual(self.results()[0], first)
                self.browser.press("Enter")
                self.browser.wait_event("Page.loadEventFired")
                self.assertTrue(self.browser.evaluate("location.href").endswith(page),
                                self.browser.evaluate("location.href"))

    def test_typed_member_name_is_first_and_enter_opens_its_page(self):
        cases = [(self.shapes, "GetShapeCount", "CShape::GetShapeCount",
                  "/CShape/Member%20Functions/GetShapeCount.htm"),
                 (self.widgets, "getwidth1234", "CWidget1234::GetWidth1234",
                  "/CWidget1234/Member%20Functions/GetWidth1234.htm"),
                 (self.widgets, "m_nWidth777", "CWidget777::m_nWidth777",
                  "/CWidget777/Member%20Vars/m_nWidth777.htm")]
        for root, typed, first, page in cases:
            with self.subTest(typed=typed):
                self.open_search(root)
                self.browser.type_text(typed)
                self.assertEqual(self.results()[0], first)
                self.browser.press("Enter")
                self.browser.wait_event("Page.loadEventFired")
                self.assertTrue(self.browser.evaluate("location.href").endswith(page),
                                self.browser.evaluate("location.href"))

    def test_arrow_keys_choose_the_result_that_enter_opens(self):
        # The second result is the second Offset of CShape, whose page is Offset(0).htm.
        self.open_search(self.shapes)
        self.browser.type_text("Offset")
        self.assertEqual(self.results()[:2], ["CShape::Offset", "CShape::Offset"])
        self.browser.press("ArrowDown")
        self.browser.press("ArrowDown")
        self.browser.press("ArrowUp")
        self.browser.press("Enter")
        self.browser.wait_event("Page.loadEventFired")
        self.assertTrue(self.browser.evaluate("location.href").endswith(
            "/CShape/Member%20Functions/Offset(0).htm"), self.browser.evaluate("location.href"))

    def test_prefix_ranks_before_substring(self):
        for root, typed in [(self.shapes, "set"), (self.widgets, "width123")]:
            with self.subTest(typed=typed):
                self.open_search(root)
                # The first letter's whole list is on the page (rows below the window come a
                # frame later) before the rest is typed: none of its rows may stay.
                self.browser.type_text(typed[0])
                self.browser.evaluate("new Promise(r => requestAnimationFrame(() => setTimeout(r, 20)))")
                self.assertEqual(len(self.results()), 50)
                self.browser.type_text(typed[1:])
                names = [r.split("::")[-1].lower() for r in self.results()]
                tiers = [0 if n == typed else 1 if n.startswith(typed) else 2 if typed in n else 3
                         for n in names]
                self.assertIn(1, tiers)
                self.assertIn(2, tiers)
                if typed == "width123":
                    self.assertEqual(tiers[0], 0)
                self.assertEqual(tiers, sorted(tiers), names)

    def test_gb2312_build_finds_a_chinese_word_of_a_description(self):
        self.open_search(self.chinese)
        self.assertEqual(self.browser.evaluate("document.characterSet"), "GBK")
        self.browser.call("Runtime.evaluate", {"expression": "document.getElementById('q').focus()"})
        self.browser.insert_text("面积")
        results = self.results_when_shown()
        self.assertEqual(results, ["CArea::Measure"])
        self.assertIn("计算图形的面积", self.browser.evaluate(
            "document.querySelector('#r li .s').textContent"))

    def test_no_lead_byte_in_a_chinese_header_runs_script_in_the_search_page(self):
        for language, root in sorted(self.hostile.items()):
            with self.subTest(language=language):
                self.open_search(root)
                title = self.browser.evaluate("document.title")
                details = self.browser.evaluate(
                    "new Promise(done => { const t0 = performance.now(); (function poll() {"
                    " if (window.TolvaneSearchDetails || performance.now() - t0 > 5000)"
                    " done(!!window.TolvaneSearchDetails); else setTimeout(poll, 20); })(); })")
                self.assertTrue(details)
                self.assertFalse(title.startswith("X"), title)
                self.assertEqual(self.browser.evaluate("document.title"), title)
                # Every class is in the index, its name whole up to the comment marker.
                names = self.browser.evaluate("TolvaneSearchIndex.c.split('\\x1f')")
                self.assertEqual(len(names), 126 * 4)
                self.assertTrue(all(n.endswith("'),<!--") for n in names), names[:4])
                descriptions = self.browser.evaluate("TolvaneSearchDetails.d")
                self.assertIn("document.title='X129'),<!--", descriptions)
                # A search for a part of the payload finds the classes as text.
                self.browser.call("Runtime.evaluate",
                                  {"expression": "document.getElementById('q').focus()"})
                self.browser.insert_text("title='X200'")
                self.assertEqual(len(self.results_when_shown()), 4)

    def test_an_address_of_any_length_is_cut_where_no_name_reaches(self):
        # 30,000 "::" once kept the page busy for many seconds; now it is cut and finds nothing,
        # while a scoped name still finds its member.
        for query, first in [("::" * 30000, None), ("  " + "::" * 30000 + "CWidget1", None),
                             ("CWidget12::GetWidth12", "CWidget12::GetWidth12")]:
            with self.subTest(query=query[:24]):
                self.open_search(self.widgets, query)
                results = self.results()
                self.assertEqual(results[:1], [first] if first else [])
                self.assertIn("Nothing found" if first is None else "found",
                              self.browser.evaluate("document.getElementById('n').textContent"))

    def test_address_fills_the_box_and_index_box_leads_there(self):
        self.open_search(self.shapes, "Offset")
        self.assertEqual(self.browser.evaluate("document.getElementById('q').value"), "Offset")
        self.assertEqual(self.results()[0], "CShape::Offset")
        # The box of Index.htm opens the search page with the typed text.
        self.browser.navigate(file_url(os.path.join(self.shapes, "Index.htm")))
        self.browser.evaluate("document.querySelector('input[name=q]').focus()")
        self.browser.type_text("Clone")
        self.browser.press("Enter")
        self.browser.wait_event("Page.loadEventFired")
        self.assertEqual(self.browser.evaluate("location.search"), "?q=Clone")
        self.assertTrue(self.results()[0].endswith("::Clone"), self.results())


def main():
    global TOLVANE, SOURCE
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    TOLVANE, SOURCE = sys.argv[1], sys.argv[2]
    if not find_chromium():
        print("SKIPPED: chromium is not installed (scripts/setup.sh installs it)")
        return 77
    program = unittest.main(argv=[sys.argv[0], "-v"], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
