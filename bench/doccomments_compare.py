#!/usr/bin/env python3
"""Counts what a build with documentation comments shows of what doxygen shows.

Usage: doccomments_compare.py DOXYGEN_XML_DIR HTMLS_WITH HTMLS_WITHOUT LABEL

- classes and structs with a doxygen description (brief, else detailed): its first five
  words on our class page (compared as lower-case words, markup and punctuation aside);
- parameters with a doxygen description: its first six words on one of our pages of that
  member (overloads share a name: any of them);
- our pages that show raw markup, with and without the option.
Only classes our build has a page for count; how many doxygen has is said beside.
"""
import glob
import html
import os
import re
import sys
import xml.etree.ElementTree as ET

MARKUP = re.compile(r"(^|[\s(])[@\\](brief|param|tparam|returns?|retval|sa|see|note|warning|"
                    r"throws?|exception|code|endcode|rst|endrst|name|defgroup|ingroup|\{|\})(?![A-Za-z])"
                    r"|///|//!|/\*\*|/\*!|\*/(?=\s|$)|(^|\n)[ \t]*\*(?![*\w])")


def words(text):
    text = re.sub(r"\\?\b(end)?rst\b", " ", text)
    return re.findall(r"[a-z0-9]+", text.lower())


def page_text(raw, keep_pre=True):
    if not keep_pre:
        raw = re.sub(r"(?is)<pre>.*?</pre>", " ", raw)
    raw = re.sub(r"<[^>]*>", " ", raw)
    return html.unescape(raw)


def element_text(e):
    return "".join(e.itertext()) if e is not None else ""


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def our_classes(root):
    """class name -> (folder, page text) of every class page of the tree."""
    out = {}
    for page in glob.glob(os.path.join(glob.escape(root), "*", "*.htm")):
        raw = read(page)
        m = re.search(r"<title>(.*?)</title>", raw)
        if m:
            out.setdefault(html.unescape(m.group(1)), (os.path.dirname(page), raw))
    return out


def find_class(name, classes):
    """doxygen's qualified name without its namespaces, as far as our build names it."""
    name = re.sub(r"<.*", "", name).strip()
    parts = name.split("::")
    for i in range(len(parts)):
        candidate = "::".join(parts[i:])
        if candidate in classes:
            return classes[candidate]
    return None


def contains(haystack_words, needle_words):
    if not needle_words:
        return True
    n = len(needle_words)
    joined = " " + " ".join(haystack_words) + " "
    return (" " + " ".join(needle_words) + " ") in joined


def markup_pages(root):
    bad = []
    for page in glob.glob(os.path.join(glob.escape(root), "**", "*.htm"), recursive=True):
        # A comment inside a declaration ("const T& /*unused*/") is code as written; a "*/"
        # inside a sentence ("char */char[]") is the author's text.
        text = re.sub(r"/\*[^\n]*?\*/", " ", page_text(read(page), keep_pre=False))
        if MARKUP.search(text):
            bad.append(page)
    return bad


def main():
    xml_dir, with_dir, without_dir, label = sys.argv[1:5]
    classes = our_classes(with_dir)
    described = found = shown = 0
    params = params_found = params_shown = 0
    missed_classes, missed_params = [], []
    index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
    for compound in index.findall("compound"):
        if compound.get("kind") not in ("class", "struct"):
            continue
        tree = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).getroot()
        cdef = tree.find("compounddef")
        name = element_text(cdef.find("compoundname"))
        ours = find_class(name, classes)
        brief = element_text(cdef.find("briefdescription")).strip()
        detail = element_text(cdef.find("detaileddescription")).strip()
        if brief or detail:
            described += 1
            if ours:
                found += 1
                # Doxygen gives a brief, or a detailed text, or both (a namespace's comment
                # before a macro it does not expand joins the class's): the first words of
                # either count.
                ours_words = words(page_text(ours[1]))
                firsts = [words(t)[:5] for t in (brief, detail) if t]
                if any(contains(ours_words, f) for f in firsts):
                    shown += 1
                else:
                    missed_classes.append((name, " / ".join(" ".join(f) for f in firsts)))
        for member in cdef.iter("memberdef"):
            if member.get("kind") != "function":
                continue
            mname = element_text(member.find("name"))
            for plist in member.iter("parameterlist"):
                if plist.get("kind") != "param":
                    continue
                for item in plist.findall("parameteritem"):
                    desc = words(element_text(item.find("parameterdescription")))[:6]
                    if not desc:
                        continue
                    params += 1
                    if not ours:
                        continue
                    folder = os.path.join(ours[0], "Member Functions")
                    pages = [p for p in glob.glob(os.path.join(glob.escape(folder), "*.htm"))
                             if re.fullmatch(re.escape(mname) + r"(\(\d+\))?\.htm",
                                             os.path.basename(p))]
                    if not pages:
                        continue
                    params_found += 1
                    if any(contains(words(page_text(read(p))), desc) for p in pages):
                        params_shown += 1
                    else:
                        pname = element_text(item.find("parameternamelist"))
                        missed_params.append((name + "::" + mname, pname.strip(), " ".join(desc)))

    def ratio(a, b):
        return f"{a}/{b} = {100.0 * a / b:.1f}%" if b else "none"

    print(f"  {label}: class descriptions shown {ratio(shown, found)} of the classes found "
          f"({found} of the {described} doxygen describes)")
    print(f"  {label}: parameter texts shown {ratio(params_shown, params_found)} of those found "
          f"({params_found} of the {params} doxygen describes)")
    bad_with, bad_without = markup_pages(with_dir), markup_pages(without_dir)
    total = len(glob.glob(os.path.join(glob.escape(with_dir), "**", "*.htm"), recursive=True))
    print(f"  {label}: pages with raw markup: {len(bad_with)} of {total} with the option, "
          f"{len(bad_without)} without")
    for c in missed_classes[:5]:
        print(f"    class not shown: {c}")
    for p in missed_params[:5]:
        print(f"    parameter not shown: {p}")
    for p in bad_with[:5]:
        print(f"    raw markup: {os.path.relpath(p, with_dir)}")


if __name__ == "__main__":
    main()
