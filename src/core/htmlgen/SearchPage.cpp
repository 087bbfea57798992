#include "htmlgen/SearchPage.h"

#include <array>

#include "htmlgen/LocalTexts.h"
#include "platform/Codes.h"

namespace tolvane {

namespace {

constexpr const char* kGeneratorLine =
    "<meta name=\"GENERATOR\" content=\"Tolvane search page\">\n";
constexpr const char* kIndexScriptStart = "// The search page's index of this documentation";

// The page's words, in UTF-8, per language: English, Simplified, Traditional Chinese.
enum Word {
    Title,
    Placeholder,
    Button,
    IndexLink,
    KindClass,
    KindFunction,
    KindVariable,
    Count,   // %1 results
    First,   // %1 shown of %2
    Nothing, // no result
    Hint,    // the box is empty
    Missing, // the index script did not load
    WordCount
};

using Words = std::array<const char*, WordCount>;

constexpr Words kEnglish = {
    "Search",
    "Search classes and members",
    "Search",
    "Class index",
    "class",
    "function",
    "variable",
    "%1 found",
    "the first %1 of %2",
    "Nothing found.",
    "Type a part of a class or member name; arrow keys and Enter open a result.",
    "The search index SearchIndex.js is missing: build the documentation again with the search "
    "page on.",
};

constexpr Words kSimplified = {
    "搜索",
    "搜索类和成员",
    "搜索",
    "类列表",
    "类",
    "函数",
    "变量",
    "找到 %1 项",
    "共 %2 项，显示前 %1 项",
    "没有找到。",
    "输入类名或成员名的一部分；用方向键和回车键打开结果。",
    "找不到搜索索引 SearchIndex.js：请打开搜索页重新生成文档。",
};

constexpr Words kTraditional = {
    "搜尋",
    "搜尋類別和成員",
    "搜尋",
    "類別列表",
    "類別",
    "函數",
    "變數",
    "找到 %1 項",
    "共 %2 項，顯示前 %1 項",
    "沒有找到。",
    "輸入類別名稱或成員名稱的一部分；用方向鍵和 Enter 鍵開啟結果。",
    "找不到搜尋索引 SearchIndex.js：請開啟搜尋頁重新產生文件。",
};

struct PageLanguage {
    const char* charset;
    const char* codePage; // null for English: its words are ASCII
    const Words* words;
};

PageLanguage LanguageOf(int language) {
    switch (language) {
    case LANGUAGE_ENG:
        return {"iso-8859-1", nullptr, &kEnglish};
    case LANGUAGE_GB5:
        return {"big5", kPageCodeBig5, &kTraditional};
    default:
        return {"gb2312", kPageCodeGb2312, &kSimplified};
    }
}

std::string WordOf(const PageLanguage& l, Word w) {
    const char* utf8 = (*l.words)[w];
    return l.codePage ? EncodeFixedText(utf8, l.codePage) : std::string(utf8);
}

// The engine. The index's lines are searched as two long lower-case texts (names, and
// descriptions), so a key press costs a few string searches, not a loop over every entry
// in script; only the results shown are taken apart.
constexpr const char* kScript = R"JS(
(function () {
  var X = window.TolvaneSearchIndex, LIMIT = 50;
  var box = document.getElementById("q"), info = document.getElementById("n"),
      list = document.getElementById("r");
  if (!X) { info.textContent = T.missing; return; }
  var classes = X.c.split("\n"), pages = X.p.split("\n"), names = X.n.split("\n"),
      rows = X.e.split("\n"), descs = X.d.split("\n"),
      count = X.n ? names.length : 0;
  function numbers(s) {
    var a = new Int32Array(count), v = 0, j = 0;
    for (var i = 0; i < s.length; i++) {
      var c = s.charCodeAt(i);
      if (c === 44) { a[j++] = v; v = 0; } else v = v * 36 + (c < 58 ? c - 48 : c - 87);
    }
    a[j] = v;
    return a;
  }
  // One line per entry; starts[i] is where line i begins, starts[n] one past the end.
  function lines(text, n) {
    var low = "\n" + text.toLowerCase() + "\n", starts = new Int32Array(n + 1), p = 0;
    for (var i = 0; i < n; i++) { starts[i] = p + 1; p = low.indexOf("\n", p + 1); }
    starts[n] = p + 1;
    return { low: low, starts: starts };
  }
  var classOf = numbers(X.k), descOf = numbers(X.s);
  var nameLines = lines(X.n, count), descLines = lines(X.d, descs.length), fullLines = null;
  var mark = new Int32Array(count), descMark = new Int32Array(descs.length), gen = 0;
  function kind(i) { return rows[i].charAt(0); }
  function fullNames() {
    if (!fullLines) {
      var full = new Array(count);
      for (var i = 0; i < count; i++)
        full[i] = kind(i) === "c" ? names[i] : classes[classOf[i]] + "::" + names[i];
      fullLines = lines(full.join("\n"), count);
    }
    return fullLines;
  }
  // Calls found(line, atStart, whole) once for each line that holds q.
  function scan(h, q, found) {
    var starts = h.starts, j = 0, p = h.low.indexOf(q, 1);
    while (p !== -1) {
      while (starts[j + 1] <= p) j++;
      var atStart = starts[j] === p;
      found(j, atStart, atStart && starts[j + 1] - 1 === p + q.length);
      p = h.low.indexOf(q, starts[j + 1]);
    }
  }
  // The exact name first, then names that start with q, names that hold it, and last the
  // entries whose description holds it; each group in the index's order.
  function search(q) {
    var exact = [], prefix = [], inner = [], described = [], any = false;
    gen++;
    scan(q.indexOf("::") >= 0 ? fullNames() : nameLines, q, function (i, atStart, whole) {
      mark[i] = gen;
      (whole ? exact : atStart ? prefix : inner).push(i);
    });
    scan(descLines, q, function (d) { descMark[d] = gen; any = true; });
    if (any)
      for (var i = 0; i < count; i++)
        if (descMark[descOf[i]] === gen && mark[i] !== gen) described.push(i);
    return exact.concat(prefix, inner, described);
  }
  function esc(s) {
    return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            .replace(/"/g, "&quot;");
  }
  function href(i, r) {
    var page = pages[classOf[i]];
    if (r[0] === "c") return page;
    var path = page.slice(0, page.lastIndexOf("/") + 1) +
               (r[0] === "f" ? "Member Functions/" : "Member Vars/") + (r[1] || names[i]) + ".htm";
    return path.replace(/%/g, "%25").replace(/#/g, "%23").replace(/\?/g, "%3F")
               .replace(/\\/g, "%5C");
  }
  function item(i, k) {
    var r = rows[i].split("\t"), name = names[i], cls = classes[classOf[i]], d = descs[descOf[i]];
    var title = r[0] === "c" ? name : cls + "::" + name;
    var decl = r[0] === "c" ? "class " + name + (r[2] ? " : " + r[2] : "")
             : (r[2] ? r[2] + " " : "") + cls + "::" + name + (r[0] === "f" ? "(" + r[3] + ")" : "");
    return "<li" + (k === sel ? ' class="sel"' : "") + '><a href="' + esc(href(i, r)) + '">' +
           esc(title) + '</a> <span class="k">' + T[r[0]] + '</span><div class="d">' +
           esc(decl) + "</div>" + (d ? '<div class="s">' + esc(d) + "</div>" : "") + "</li>";
  }
  var shown = 0, sel = 0;
  function show(text) {
    var q = text.replace(/^\s+|\s+$/g, "").toLowerCase();
    var results = q ? search(q) : [], html = "";
    shown = Math.min(results.length, LIMIT);
    sel = 0;
    for (var k = 0; k < shown; k++) html += item(results[k], k);
    list.innerHTML = html;
    info.textContent = !q ? T.hint : !results.length ? T.none
        : results.length > shown ? T.first.replace("%1", shown).replace("%2", results.length)
        : T.count.replace("%1", results.length);
  }
  function select(k) {
    if (!shown) return;
    var items = list.children;
    items[sel].className = "";
    sel = Math.max(0, Math.min(shown - 1, k));
    items[sel].className = "sel";
    items[sel].scrollIntoView({ block: "nearest" });
  }
  box.addEventListener("input", function () {
    show(box.value);
    // The address holds the text, so a search can be linked and survives a reload.
    try {
      history.replaceState(null, "", box.value ? "?q=" + encodeURIComponent(box.value)
                                               : location.pathname);
    } catch (e) {}
  });
  box.addEventListener("keydown", function (e) {
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      select(sel + (e.key === "ArrowDown" ? 1 : -1));
      e.preventDefault();
    } else if (e.key === "Enter" && shown) {
      location.href = list.children[sel].firstChild.href;
      e.preventDefault();
    }
  });
  var asked = new URLSearchParams(location.search).get("q");
  if (asked) box.value = asked;
  show(box.value);
  box.focus();
  // Whole names are made while the user reads, not on the key that first types "::".
  setTimeout(fullNames, 300);
})();
)JS";

constexpr const char* kStyle = R"CSS(<style>
body { font-family: verdana, arial, helvetica, sans-serif; font-size: 10pt; margin: 1em 2em; }
#q { font-size: 12pt; width: 32em; max-width: 100%; padding: 3px; }
#n { color: #707070; }
ol { list-style: none; padding: 0; margin: 0; }
li { padding: 4px 6px; border-bottom: 1px solid #e0e0e0; }
li.sel { background: #dde8f6; }
li a { font-weight: bold; }
.k { color: #707070; font-size: 9pt; }
.d { font-family: monospace; margin-top: 2px; }
.s { color: #404040; margin-top: 2px; }
</style>
)CSS";

// A text for a string literal of the page's script: the words hold no quote or backslash.
std::string ScriptString(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string BuildSearchPage(int language) {
    const PageLanguage l = LanguageOf(language);
    auto word = [&](Word w) { return WordOf(l, w); };
    std::string out = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=";
    out += l.charset;
    out += "\">\n";
    out += kGeneratorLine;
    out += "<title>" + word(Title) + "</title>\n";
    out += kStyle;
    out += "</head>\n<body>\n";
    out += "<p><a href=\"Index.htm\">" + word(IndexLink) + "</a></p>\n";
    out += "<p><input id=\"q\" type=\"search\" autocomplete=\"off\" spellcheck=\"false\" "
           "placeholder=\"" +
           word(Placeholder) + "\"></p>\n";
    out += "<p id=\"n\"></p>\n<ol id=\"r\"></ol>\n";
    out += "<script src=\"";
    out += kSearchIndexName;
    out += "\"></script>\n<script>\nvar T = {c: " + ScriptString(word(KindClass)) +
           ", f: " + ScriptString(word(KindFunction)) + ", v: " + ScriptString(word(KindVariable)) +
           ",\n  count: " + ScriptString(word(Count)) + ", first: " + ScriptString(word(First)) +
           ", none: " + ScriptString(word(Nothing)) + ",\n  hint: " + ScriptString(word(Hint)) +
           ",\n  missing: " + ScriptString(word(Missing)) + "};";
    out += kScript;
    out += "</script>\n</body>\n</html>\n";
    return out;
}

std::string AddSearchBox(const std::string& indexPage, int language) {
    const PageLanguage l = LanguageOf(language);
    const std::string box = "<form action=\"" + std::string(kSearchPageName) +
                            "\" accept-charset=\"utf-8\"><input type=\"search\" name=\"q\" "
                            "size=\"40\" placeholder=\"" +
                            WordOf(l, Placeholder) + "\"> <input type=\"submit\" value=\"" +
                            WordOf(l, Button) + "\"></form>\n";
    // Right after the body's opening line and the blank line that follows it.
    const std::string body = "<body>\n";
    size_t at = indexPage.find(body);
    if (at == std::string::npos)
        return box + indexPage;
    at += body.size();
    if (at < indexPage.size() && indexPage[at] == '\n')
        ++at;
    return indexPage.substr(0, at) + box + indexPage.substr(at);
}

bool IsOwnSearchPage(const std::string& bytes) {
    return bytes.find(kGeneratorLine) != std::string::npos;
}

bool IsOwnSearchIndex(const std::string& bytes) {
    return bytes.rfind(kIndexScriptStart, 0) == 0;
}

} // namespace tolvane
