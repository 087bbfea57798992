"""The search page in headless Chromium, measured inside the page with performance.now(),
whose zero is the start of the navigation: how long after it the first results are in the page
(and how long after the page's HTML began to be parsed), and how long each key press takes from
the moment the browser made its event (Event.timeStamp, so time spent waiting for the page to
be free counts) to the results laid out, and to the next frame.

Usage: search_bench.py HTMLS_FOLDER [LOADS]"""

import json
import os
import statistics
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "browser"))
from chromium import Chromium  # noqa: E402

# Runs before the page's own scripts: notes when the first result appears (and when the frame
# that paints it begins), and times each key press from its keydown's time stamp to the moment
# the results are laid out, and to the next frame.
PROBE = """
window.__bench = { first: null, keys: [] };
new MutationObserver(function () {
  if (__bench.first === null && document.querySelector('#r li')) {
    __bench.first = performance.now();
    requestAnimationFrame(function () { __bench.frame = performance.now(); });
  }
}).observe(document, { childList: true, subtree: true });
document.addEventListener('keydown', function (e) { __bench.t0 = e.timeStamp; }, true);
document.addEventListener('input', function () {
  var t0 = __bench.t0;
  void document.body.offsetHeight;
  var laidOut = performance.now() - t0;
  requestAnimationFrame(function () { __bench.keys.push([laidOut, performance.now() - t0]); });
});
"""

QUERIES = ["setwindowtitle", "qstringlist", "toutf8", "indexof", "qabstractitemmodel::data"]


def main():
    root = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    page = "file://" + urllib.parse.quote(os.path.join(os.path.abspath(root), "Search.htm"))
    size = os.path.getsize(os.path.join(root, "SearchIndex.js"))
    details = os.path.getsize(os.path.join(root, "SearchDetails.js"))
    with Chromium() as browser:
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        entries = None
        firsts, frames, parsing = [], [], []
        for i in range(loads + 1):
            browser.navigate(page + "?q=draw")
            # The frame that paints the first results may come after the load event.
            browser.evaluate("new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))")
            b = browser.evaluate("JSON.stringify({first: __bench.first, frame: __bench.frame, parsing: "
                                 "performance.timing.domLoading - performance.timing.navigationStart, "
                                 "entries: TolvaneSearchIndex.t.length})")
            b = json.loads(b)
            entries = b["entries"]
            if i:  # the first load warms the file cache
                firsts.append(b["first"])
                frames.append(b["frame"])
                parsing.append(b["parsing"])
        # Typed at once after the load event, while the rest of the index still loads, and
        # typed half a second later, as a person who has just opened the page types.
        keys = {0: [], 500: []}
        for pause in keys:
            for query in QUERIES:
                browser.navigate(page)
                browser.evaluate("new Promise(r => setTimeout(r, %d))" % pause)
                browser.type_text(query)
                browser.evaluate("new Promise(r => requestAnimationFrame(() => setTimeout(r, 50)))")
                keys[pause] += browser.evaluate("__bench.keys")
        # A linked address of 30,000 "::": the time to the load event.
        browser.navigate(page + "?q=" + "::" * 30000)
        hostile = browser.evaluate("performance.timing.loadEventEnd - "
                                   "performance.timing.navigationStart")
    print("index: %d entries, SearchIndex.js %.2f MB, SearchDetails.js %.2f MB, together "
          "%.2f MB" % (entries, size / 1e6, details / 1e6, (size + details) / 1e6))
    print("first results after the start of the navigation: median %.1f ms, max %.1f ms "
          "(%d loads)" % (statistics.median(firsts), max(firsts), len(firsts)))
    print("  and the frame that paints them begins: median %.1f ms, max %.1f ms"
          % (statistics.median(frames), max(frames)))
    after = [f - p for f, p in zip(firsts, parsing)]
    print("first results after the HTML began to be parsed (domLoading): median %.1f ms, "
          "max %.1f ms (parsing began at median %.1f ms)"
          % (statistics.median(after), max(after), statistics.median(parsing)))
    print("address of 30,000 \"::\": load event after %d ms" % hostile)
    for pause, typed in keys.items():
        laid = [k[0] for k in typed]
        frame = [k[1] for k in typed]
        print("typed %s: key press to results laid out: median %.1f ms, max %.1f ms, "
              "within 16 ms: %d of %d; to the next frame: median %.1f ms, max %.1f ms"
              % ("at once after the load event" if not pause else "%d ms after it" % pause,
                 statistics.median(laid), max(laid), sum(1 for t in laid if t <= 16), len(laid),
                 statistics.median(frame), max(frame)))


if __name__ == "__main__":
    main()
