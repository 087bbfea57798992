/*
 * Builds the search page and puts a search form on the class index page, in English, Simplified or
 * Traditional Chinese. BuildSearchPage writes the head with the language's charset, the marker
 * line and the style, then the box and the empty result list. After these come a script element
 * that loads the names index, the object `T` with the page's words, and the search engine. The
 * engine reads `T` as it starts, so `T` must be written first. AddSearchBox adds a form that sends
 * its text as `q` to the search page, which reads it from the address. IsOwnSearchPage and
 * IsOwnSearchIndex recognise files by their markers.
 */
#include "htmlgen/SearchPage.h"

#include <array>

#include "htmlgen/LocalTexts.h"
#include "platform/Codes.h"

namespace tolvane {

namespace {

// Written into the head of every search page. IsOwnSearchPage looks for this exact text, so a page
// is only recognised if it holds these same bytes, newline included.
constexpr const char* kGeneratorLine =
    "<meta name=\"GENERATOR\" content=\"Tolvane search page\">\n";
// IsOwnSearchIndex accepts a file only when its bytes start with this text; nothing in this file
// writes it.
constexpr const char* kIndexScriptStart = "// The search page's index of this documentation";

// The page's words, in UTF-8, per language: English, Simplified, Traditional Chinese.
enum Word {
    // Each value indexes the three Words arrays, so each array must list its words in this order.
    // An array with fewer initialisers still compiles, and its missing words are left as null
    // pointers.
    Title,
    Placeholder,
    // Used only by AddSearchBox, as the label of the form's submit button; the search page itself
    // has no button.
    Button,
    IndexLink,
    // The kind words are shown beside each result, looked up in `T` by the entry's kind letter.
    // KindFunction also serves the free functions ("g"), and KindVariable the namespace variables
    // ("w").
    KindClass,
    KindFunction,
    KindVariable,
    // The engine replaces "%1" with the number of results, or with a script's file name for
    // Missing. First takes the count shown as "%1" and the total as "%2", so the two may come in
    // either order in a language's sentence.
    Count,   // %1 results
    First,   // %1 shown of %2
    Nothing, // no result
    Hint,    // the box is empty
    Missing, // an index script (%1) did not load
    KindNamespace,
    KindEnum,
    KindAlias,
    KindMacro,
    // Not a word: it gives the count of the others and sizes Words.
    WordCount
};

using Words = std::array<const char*, WordCount>;

// All of these words are ASCII, which is why LanguageOf gives English no code page and WordOf
// returns them unchanged.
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
    "The search index %1 is missing: build the documentation again with the search "
    "page on.",
    "namespace",
    "enum",
    "type alias",
    "macro",
};

// Written here in UTF-8 and converted by WordOf into the bytes of the page's code page. They must
// stay free of quotes and backslashes, since ScriptString copies them into the script unescaped.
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
    "找不到搜索索引 %1：请打开搜索页重新生成文档。",
    "命名空间",
    "枚举",
    "类型别名",
    "宏",
};

// The same words for the Big5 page, in the same order as Word.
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
    "找不到搜尋索引 %1：請開啟搜尋頁重新產生文件。",
    "命名空間",
    "列舉",
    "型別別名",
    "巨集",
};

struct PageLanguage {
    // Goes into the page's Content-Type meta, so the browser reads the converted words in the
    // charset they were encoded into. It must name the same encoding as codePage.
    const char* charset;
    // Passed to EncodeFixedText by WordOf when not null.
    const char* codePage; // null for English: its words are ASCII
    // Points at one of the static arrays above, so a copied PageLanguage never outlives its words.
    const Words* words;
};

// Every language value other than LANGUAGE_ENG and LANGUAGE_GB5 falls to the default and gets the
// Simplified Chinese words with gb2312. An unknown value therefore yields a Chinese page rather
// than an error.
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

// Returns a new string on each call. The English words are copied as they stand, and the others
// pass through EncodeFixedText with the language's code page.
std::string WordOf(const PageLanguage& l, Word w) {
    const char* utf8 = (*l.words)[w];
    return l.codePage ? EncodeFixedText(utf8, l.codePage) : std::string(utf8);
}

// The engine. The names answer first; the declarations and descriptions load once the typing
// pauses, and the results then fill in. A list of the index is searched as one long lower-case
// text, so a key press costs a few string searches and at most one tight pass over the
// entries; only the results shown are taken apart, into list items that are kept and refilled.
constexpr const char* kScript = R"JS(
(function () {
  var X = window.TolvaneSearchIndex, LIMIT = 50, LF = "\x1f";
  var box = document.getElementById("q"), info = document.getElementById("n"),
      list = document.getElementById("r");
  if (!X) { info.textContent = T.missing.replace("%1", T.index); return; }
  // A list of n lines and where each begins: line i is all.substring(at[i], at[i + 1] - 1);
  // low is all in lower case.
  function lines(text, lower, n) {
    var at = new Int32Array(n + 1), low = null, p = -1;
    for (var i = 0; i < n; i++) { at[i] = p + 1; p = text.indexOf(LF, p + 1); }
    at[n] = text.length + 1;
    if (lower) {
      low = text.toLowerCase();
      // A letter whose lower case is longer would shift the lines: it stays as it is.
      if (low.length !== text.length)
        low = text.replace(/[^\x1f]/g, function (c) {
          var l = c.toLowerCase();
          return l.length === 1 ? l : c;
        });
    }
    return { all: text, low: low, at: at };
  }
  function line(h, i) { return h.all.substring(h.at[i], h.at[i + 1] - 1); }
  function lineCount(text) {
    for (var n = 1, p = text.indexOf(LF); p !== -1; p = text.indexOf(LF, p + 1)) n++;
    return n;
  }
  // The name of entry i: an empty line repeats the name before it.
  function nameOf(i) {
    while (i > 0 && names.at[i + 1] - names.at[i] === 1) i--;
    return line(names, i);
  }
  function digit(c) { return c < 58 ? c - 48 : c - 87; }
  // One number of `w` base-36 digits each per entry.
  function numbers(s, w, count) {
    var a = new Int32Array(count);
    for (var i = 0, p = 0; i < count; i++) {
      var v = 0;
      for (var end = p + w; p < end; p++) v = v * 36 + digit(s.charCodeAt(p));
      a[i] = v;
    }
    return a;
  }
  function classOf(i) {
    for (var v = 0, p = i * X.w, end = p + X.w; p < end; p++) v = v * 36 + digit(X.k.charCodeAt(p));
    return v;
  }
  var kinds = X.t, count = kinds.length, names = lines(X.n, true, count),
      classes = X.c.split(LF), pages = X.p.split(LF), classesLow = null,
      classNumbers = null;
  var decls = null, descs = null, descOf = null, descMark = null, note = "";
  // A query longer than every name and every description finds nothing, so it is cut there:
  // an address of any length costs no more than that. A "::" of the query can only stand
  // for the one between class and member after as many others as a class name holds.
  var longestName = 0, longestClass = 0, classColons = 0;
  for (var i = 0; i < count; i++)
    longestName = Math.max(longestName, names.at[i + 1] - names.at[i] - 1);
  for (i = 0; i < classes.length; i++) {
    longestClass = Math.max(longestClass, classes[i].length);
    for (var n = 0, s = classes[i].indexOf("::"); s !== -1; s = classes[i].indexOf("::", s + 1))
      classColons = Math.max(classColons, ++n);
  }
  var QUERY_LIMIT = Math.max(longestClass + 2 + longestName, 200) + 1;
  var mark = new Int32Array(count), tier = new Int8Array(count), gen = 0;
  var found = new Int32Array(count), prefix = new Int32Array(count),
      inner = new Int32Array(count), total = 0;
  // Text with "::" is looked for in "Class::Member" as well: inside the class name (then it
  // finds every member of the class), or across the "::" (the end of the class name, the
  // start of the member name). Tiers: 0 the whole name, 1 its start, 2 inside it.
  // Classes, namespaces and macros are found by their own names only.
  function unscoped(kind) { return kind === "c" || kind === "n" || kind === "m"; }
  function rank(i, t) {
    if (mark[i] !== gen || t < tier[i]) { mark[i] = gen; tier[i] = t; }
  }
  function prepareScoped() {
    if (!classesLow) classesLow = X.c.toLowerCase().split(LF);
    if (!classNumbers) classNumbers = numbers(X.k, X.w, count);
  }
  function searchScoped(q) {
    var low = names.low, at = names.at, j = 0, p = low.indexOf(q);
    while (p !== -1) {
      while (at[j + 1] <= p) j++;
      var t = at[j] !== p ? 2 : at[j + 1] - 1 === p + q.length ? 0 : 1;
      do rank(j, unscoped(kinds.charAt(j)) ? t : 2);
      while (++j < count && at[j + 1] - at[j] === 1);
      p = low.indexOf(q, at[j]);
    }
    var nc = classes.length, within = new Int8Array(nc), splits = [];
    prepareScoped();
    for (var c = 0; c < nc; c++) {
      var k = classesLow[c].indexOf(q);
      within[c] = k < 0 ? 3 : k === 0 ? 1 : 2;
    }
    for (var s = q.indexOf("::"); s !== -1 && splits.length <= classColons;
         s = q.indexOf("::", s + 1)) {
      var before = q.slice(0, s), ends = new Int8Array(nc);
      for (c = 0; c < nc; c++) {
        var name = classesLow[c];
        if (name.length >= before.length &&
            name.lastIndexOf(before) === name.length - before.length)
          ends[c] = name.length === before.length ? 1 : 2;
      }
      splits.push({ ends: ends, after: q.slice(s + 2) });
    }
    for (var i = 0, n = 0; i < count; i++) {
      if (at[i + 1] - at[i] !== 1) n = i; // the line that holds the name of entry i
      if (unscoped(kinds.charAt(i))) continue;
      c = classNumbers[i];
      if (within[c] < 3) rank(i, within[c]);
      for (k = 0; k < splits.length; k++) {
        var e = splits[k].ends[c], after = splits[k].after;
        if (e && low.startsWith(after, at[n]))
          rank(i, e === 2 ? 2 : at[n + 1] - 1 - at[n] === after.length ? 0 : 1);
      }
    }
    var ne = 0, np = 0, ni = 0;
    for (i = 0; i < count; i++)
      if (mark[i] === gen) {
        if (tier[i] === 0) found[ne++] = i;
        else if (tier[i] === 1) prefix[np++] = i;
        else inner[ni++] = i;
      }
    return [ne, np, ni];
  }
  // The exact name first, then names that start with q, names that hold it, and last the
  // entries whose description holds it; each group in the index's order.
  function search(q) {
    var ne = 0, np = 0, ni = 0;
    gen++;
    if (q.indexOf("::") >= 0) {
      var n = searchScoped(q);
      ne = n[0], np = n[1], ni = n[2];
    } else {
      var low = names.low, at = names.at, j = 0, p = low.indexOf(q);
      while (p !== -1) {
        while (at[j + 1] <= p) j++;
        var t = at[j] !== p ? inner : at[j + 1] - 1 === p + q.length ? found : prefix;
        // The entries after it with an empty line have the same name.
        do {
          mark[j] = gen;
          if (t === inner) inner[ni++] = j;
          else if (t === found) found[ne++] = j;
          else prefix[np++] = j;
        } while (++j < count && at[j + 1] - at[j] === 1);
        p = low.indexOf(q, at[j]);
      }
    }
    found.set(prefix.subarray(0, np), ne);
    found.set(inner.subarray(0, ni), ne + np);
    total = ne + np + ni;
    if (!descs) return;
    var dl = descs.low, da = descs.at, any = false;
    j = 0;
    p = dl.indexOf(q);
    while (p !== -1) {
      while (da[j + 1] <= p) j++;
      descMark[j] = gen;
      any = true;
      p = dl.indexOf(q, da[j + 1]);
    }
    if (any)
      for (var i = 0; i < count; i++)
        if (descMark[descOf[i]] === gen && mark[i] !== gen) found[total++] = i;
  }
  function escapePath(path) {
    return path.replace(/%/g, "%25").replace(/#/g, "%23").replace(/\?/g, "%3F")
               .replace(/\\/g, "%5C");
  }
  // What follows entry i's name in its page's file name, or a tab and the whole file name;
  // undefined for most entries. The list is in entry order: a binary search of its text.
  function fileOf(i) {
    var f = X.f, lo = 0, hi = f.length;
    while (lo < hi) {
      var mid = (lo + hi) >> 1, start = f.lastIndexOf(LF, mid - 1) + 1, tab = f.indexOf("\t", start),
          end = f.indexOf(LF, start), n = parseInt(f.slice(start, tab), 36);
      if (end < 0) end = f.length;
      if (n === i) return f.slice(tab + 1, end);
      if (n < i) lo = end + 1; else hi = start - 1;
    }
    return undefined;
  }
  // Kinds: c class, f member function, v member variable; of a clang build also n namespace,
  // g free function, e enum, a type alias, w namespace variable, m macro. Those of a
  // namespace have its page as their class's.
  function href(i, kind, name, cls) {
    var page = pages[classOf(i)] || cls + "/" + cls + ".htm";
    if (kind === "c" || kind === "n") return escapePath(page);
    if (kind === "a" || kind === "w" || kind === "m")
      return escapePath(page) + "#" + encodeURIComponent(name);
    var file = fileOf(i);
    file = file === undefined ? name : file.charAt(0) === "\t" ? file.slice(1) : name + file;
    return escapePath(page.slice(0, page.lastIndexOf("/") + 1) +
                      (kind === "f" ? "Member Functions/" : kind === "v" ? "Member Vars/"
                       : kind === "g" ? "Functions/" : "Enums/") + file + ".htm");
  }
  // The list items, made once and refilled; item k shows entry held[k].
  var items = [], held = [], shown = 0, sel = 0, model = document.createElement("li");
  model.innerHTML = '<a></a> <span class="k"></span><div class="d" hidden></div>' +
                    '<div class="s" hidden></div>';
  // Only what changes is written: every text written is laid out again.
  function text(element, value) {
    if (element.textContent !== value) {
      element.textContent = value;
      element.hidden = !value;
    }
  }
  function fill(k, i) {
    var li = items[k] || (items[k] = model.cloneNode(true));
    if (held[k] !== i) {
      held[k] = i;
      var kind = kinds.charAt(i), name = nameOf(i), cls = classes[classOf(i)];
      var parts = li.children, decl = "", desc = "";
      var shown = unscoped(kind) || !cls ? name : cls + "::" + name;
      if (decls) {
        var e = line(decls, i), tab = e.indexOf("\t"), before = e.slice(0, tab);
        decl = kind === "c" ? "class " + name + (before ? " : " + before : "")
             : kind === "f" || kind === "g" || kind === "v"
             ? (before ? before + " " : "") + shown + (kind !== "v" ? "(" + e.slice(tab + 1) + ")" : "")
             : before; // the declaration as written
        desc = line(descs, descOf[i]);
      }
      parts[0].textContent = shown;
      parts[0].setAttribute("href", href(i, kind, name, cls));
      text(parts[1], T[kind]);
      text(parts[2], decl);
      text(parts[3], desc);
    }
    li.className = k === sel ? "sel" : "";
    if (li.parentNode !== list) list.appendChild(li);
  }
  // The rows a window can show are filled at once; those below them once the frame that
  // shows these is painted, so that a key press lays out only what is seen.
  var filled = 0, restTimer = 0;
  function fillTo(n) {
    for (; filled < n; filled++) fill(filled, found[filled]);
  }
  function fillRest() {
    restTimer = 0;
    fillTo(shown);
  }
  function show(typed, keep) {
    var q = typed.trim().slice(0, QUERY_LIMIT).toLowerCase();
    if (q) search(q); else total = 0;
    shown = Math.min(total, LIMIT);
    sel = keep ? Math.min(sel, Math.max(shown - 1, 0)) : 0;
    filled = 0;
    fillTo(Math.min(shown, Math.max(sel + 1, Math.ceil(window.innerHeight / 30))));
    // Rows of the text before leave until they are filled again.
    while (list.children.length > filled) list.removeChild(list.lastChild);
    if (filled < shown && !restTimer)
      restTimer = requestAnimationFrame(function () { setTimeout(fillRest, 0); });
    info.textContent = (!q ? T.hint : !total ? T.none
        : total > shown ? T.first.replace("%1", shown).replace("%2", total)
        : T.count.replace("%1", total)) + note;
  }
  function select(k) {
    if (!shown) return;
    items[sel].className = "";
    sel = Math.max(0, Math.min(shown - 1, k));
    fillTo(sel + 1);
    items[sel].className = "sel";
    items[sel].scrollIntoView({ block: "nearest" });
  }
  // The address holds the text, so a search can be linked and survives a reload. Changing it
  // takes the browser several milliseconds, so it waits until the typing pauses, or until a
  // result is opened.
  var addressTimer = 0;
  function keepAddress() {
    clearTimeout(addressTimer);
    addressTimer = 0;
    try {
      history.replaceState(null, "", box.value ? "?q=" + encodeURIComponent(box.value)
                                               : location.pathname);
    } catch (e) {}
  }
  box.addEventListener("input", function () {
    show(box.value);
    loadDetailsLater();
    clearTimeout(addressTimer);
    addressTimer = setTimeout(keepAddress, 400);
  });
  list.addEventListener("click", function () { if (addressTimer) keepAddress(); });
  box.addEventListener("keydown", function (e) {
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      select(sel + (e.key === "ArrowDown" ? 1 : -1));
      e.preventDefault();
    } else if (e.key === "Enter" && shown) {
      if (addressTimer) keepAddress();
      location.href = items[sel].firstChild.href;
      e.preventDefault();
    }
  });
  // The rest of the index, once the typing pauses (reading it takes the page a few dozen
  // milliseconds, and a key pressed meanwhile would wait), taken apart in steps of a few
  // milliseconds, between which key presses are answered.
  var asked = false, detailsTimer = 0;
  function loadDetailsLater() {
    if (asked) return;
    clearTimeout(detailsTimer);
    detailsTimer = setTimeout(loadDetails, 250);
  }
  function loadDetails() {
    if (asked) return;
    asked = true;
    var script = document.createElement("script");
    script.src = T.details;
    script.onload = function () {
      var D = window.TolvaneSearchDetails;
      if (!D) return script.onerror();
      var e = lines(D.e, false, count), of;
      setTimeout(function () {
        of = numbers(D.s, D.w, count);
        setTimeout(function () {
          var d = lines(D.d, true, lineCount(D.d));
          descMark = new Int32Array(d.at.length);
          descOf = of;
          decls = e;
          descs = d;
          held = [];
          show(box.value, true);
          setTimeout(prepare, 0);
        }, 0);
      }, 0);
    };
    script.onerror = function () {
      note = " " + T.missing.replace("%1", T.details);
      show(box.value, true);
    };
    document.body.appendChild(script);
  }
  // What the first key press would otherwise do first, done while the user reads: the list
  // items made, and a search run once, so its code is compiled.
  function prepare() {
    for (var k = 0; k < LIMIT; k++) items[k] = items[k] || model.cloneNode(true);
    prepareScoped();
    search("e");
    total = 0;
  }
  var address = new URLSearchParams(location.search).get("q");
  if (address) box.value = address;
  show(box.value);
  box.focus();
  loadDetailsLater();
})();
)JS";

// The ids and classes here match the markup that BuildSearchPage writes and the engine fills. `#q`
// is the box, `#n` the line of counts and messages, `.k` the kind, `.d` the declaration and `.s`
// the description. `li.sel` matches the class the engine gives to the chosen row.
// `content-visibility: auto`, with an intrinsic size, lets the browser skip laying out rows that
// are off screen. This fits the engine's way of filling only the visible rows at first.
constexpr const char* kStyle = R"CSS(<style>
body { font-family: verdana, arial, helvetica, sans-serif; font-size: 10pt; margin: 1em 2em; }
#q { font-size: 12pt; width: 32em; max-width: 100%; padding: 3px; }
#n { color: #707070; }
ol { list-style: none; padding: 0; margin: 0; }
li { padding: 4px 6px; border-bottom: 1px solid #e0e0e0;
     content-visibility: auto; contain-intrinsic-size: auto 4em; }
li.sel { background: #dde8f6; }
li a { font-weight: bold; }
.k { color: #707070; font-size: 9pt; }
.d { font-family: monospace; margin-top: 2px; }
.s { color: #404040; margin-top: 2px; }
</style>
)CSS";

// A text for a string literal of the page's script: the words hold no quote or backslash.
std::string ScriptString(const std::string& text) {
    // Adds only the double quotes, so for example `function` becomes `"function"` in the script.
    // Any other character reaches the script as its bytes stand.
    return "\"" + text + "\"";
}

} // namespace

// Returns the whole page as bytes in the language's charset. Only the words are converted; the
// markup, style and engine are ASCII.
std::string BuildSearchPage(int language) {
    const PageLanguage l = LanguageOf(language);
    auto word = [&](Word w) { return WordOf(l, w); };
    // The charset meta comes before the title, so it is declared before the first byte that is not
    // ASCII.
    std::string out = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=";
    out += l.charset;
    out += "\">\n";
    out += kGeneratorLine;
    out += "<title>" + word(Title) + "</title>\n";
    out += kStyle;
    out += "</head>\n<body>\n";
    // The link back is relative, so the page must sit beside Index.htm in the output root.
    out += "<p><a href=\"Index.htm\">" + word(IndexLink) + "</a></p>\n";
    // The engine finds this box by its id `q`. Browser autocomplete and spell checking are turned
    // off, so no other list or marks cover the results while the user types.
    out += "<p><input id=\"q\" type=\"search\" autocomplete=\"off\" spellcheck=\"false\" "
           "placeholder=\"" +
           word(Placeholder) + "\"></p>\n";
    // The engine looks up these two elements as `n` and `r` by getElementById. They must therefore
    // exist before the script, which runs where it stands in the body.
    out += "<p id=\"n\"></p>\n<ol id=\"r\"></ol>\n";
    // A plain script by src runs before the inline script after it, so `TolvaneSearchIndex` is set
    // when the engine starts. If it fails to load, the engine shows the Missing text with the
    // index's name and stops.
    out += "<script src=\"";
    out += kSearchIndexName;
    // The keys c, f, v, n, g, e, a, w and m are the kind letters of the index, because the engine
    // looks up `T[kind]` for each row. `index` and `details` hold the file names for the Missing
    // message, and `details` is also the src the engine loads the second script from.
    out += "\"></script>\n<script>\nvar T = {c: " + ScriptString(word(KindClass)) +
           ", f: " + ScriptString(word(KindFunction)) + ", v: " + ScriptString(word(KindVariable)) +
           ",\n  n: " + ScriptString(word(KindNamespace)) + ", g: " + ScriptString(word(KindFunction)) +
           ", e: " + ScriptString(word(KindEnum)) + ", a: " + ScriptString(word(KindAlias)) +
           ", w: " + ScriptString(word(KindVariable)) + ", m: " + ScriptString(word(KindMacro)) +
           ",\n  count: " + ScriptString(word(Count)) + ", first: " + ScriptString(word(First)) +
           ", none: " + ScriptString(word(Nothing)) + ",\n  hint: " + ScriptString(word(Hint)) +
           ",\n  missing: " + ScriptString(word(Missing)) + ",\n  index: \"" + kSearchIndexName +
           "\", details: \"" + kSearchDetailsName + "\"};";
    // Appended into the same script element as `T`, so the engine runs at once with `T` defined.
    // It needs no wait, because the body elements it looks up come earlier in the page.
    out += kScript;
    out += "</script>\n</body>\n</html>\n";
    return out;
}

// Returns a copy of indexPage with the form added. The form's GET request adds `?q=` and the text
// to the search page's address, where the engine reads it with URLSearchParams. Because of
// `accept-charset="utf-8"`, that text arrives percent-encoded as UTF-8 whatever the charset of the
// index page.
std::string AddSearchBox(const std::string& indexPage, int language) {
    const PageLanguage l = LanguageOf(language);
    const std::string box = "<form action=\"" + std::string(kSearchPageName) +
                            "\" accept-charset=\"utf-8\"><input type=\"search\" name=\"q\" "
                            "size=\"40\" placeholder=\"" +
                            WordOf(l, Placeholder) + "\"> <input type=\"submit\" value=\"" +
                            WordOf(l, Button) + "\"></form>\n";
    // Right after the body's opening line and the blank line that follows it.
    const std::string body = "<body>\n";
    // Only an exact "<body>\n" is found. A body tag with attributes, or one followed by "\r\n", is
    // missed, and the form is then put in front of the whole page.
    size_t at = indexPage.find(body);
    if (at == std::string::npos)
        return box + indexPage;
    // For example, with "<body>\n\n<h1>" the position moves past "<body>\n" onto the second
    // newline. The check below steps over that newline too, so the form lands just before "<h1>".
    at += body.size();
    // Only one blank line is skipped; any further newlines stay after the form.
    if (at < indexPage.size() && indexPage[at] == '\n')
        ++at;
    return indexPage.substr(0, at) + box + indexPage.substr(at);
}

// True when the marker line appears anywhere in the bytes, newline included, so a page that only
// mentions the generator in other words is not matched.
bool IsOwnSearchPage(const std::string& bytes) {
    return bytes.find(kGeneratorLine) != std::string::npos;
}

// An rfind starting at position 0 can only match at 0, so this is a starts-with test that never
// scans the rest of the file. Input that is empty or shorter than the marker gives false.
bool IsOwnSearchIndex(const std::string& bytes) {
    return bytes.rfind(kIndexScriptStart, 0) == 0;
}

} // namespace tolvane
