#!/usr/bin/env python3
"""Compares, per library folder of scripts/bench-api.sh, the records of `tolvane scan --json
--scanner clang` (ours.json) with doxygen's XML index (doxygen/xml/index.xml): entities per
kind, the names found for a few search words, and member records whose name is not a C++
name. Prints one table per library."""
import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

WORDS = ["format_to", "vformat", "basic_logger_mt", "set_pattern",
         "NLOHMANN_DEFINE_TYPE_INTRUSIVE", "dump"]
IDENT = re.compile(r"^~?[A-Za-z_][A-Za-z_0-9]*$")
SCOPES = ("namespace", "file")


def doxygen_counts(index):
    root = ET.parse(index).getroot()
    counts = {"classes and structs": set(), "namespaces": set(), "functions": set(),
              "enums": set(), "typedefs and aliases": set(), "variables": set(),
              "macros": set(), "member functions": set(), "member types": set()}
    names = {w: set() for w in WORDS}
    for c in root.findall("compound"):
        kind, cname = c.get("kind"), c.findtext("name")
        if kind in ("class", "struct", "union"):
            if kind != "union":
                counts["classes and structs"].add(cname)
        elif kind == "namespace":
            counts["namespaces"].add(cname)
        for m in c.findall("member"):
            mkind, mname, ref = m.get("kind"), m.findtext("name"), m.get("refid")
            if kind in SCOPES:
                key = {"function": "functions", "enum": "enums", "typedef": "typedefs and aliases",
                       "variable": "variables", "define": "macros"}.get(mkind)
                if key:
                    counts[key].add(ref)
            elif kind in ("class", "struct"):
                if mkind == "function":
                    counts["member functions"].add(ref)
                elif mkind in ("typedef", "enum"):
                    counts["member types"].add(ref)
            if mname in names and mkind in ("function", "define"):
                names[mname].add(mname if kind == "file" else cname + "::" + mname)
    return {k: len(v) for k, v in counts.items()}, names


def our_counts(path):
    data = json.load(open(path, encoding="latin-1"))
    classes = data["classes"]
    counts = {
        "classes and structs": len(classes),
        "namespaces": len(data["namespaces"]),
        "functions": len(data["functions"]),
        "enums": len(data["enums"]),
        "typedefs and aliases": len(data["typeAliases"]),
        "variables": len(data["variables"]),
        "macros": len(data["macros"]),
        "member functions": sum(len(c["m_lstFunctions"]) for c in classes),
        "member types": sum(1 for c in classes for t in c["m_lstTypes"]
                            if t["m_nKind"] in ("alias", "enum")),
    }
    names = set()
    for f in data["functions"]:
        names.add(f["m_strQualifiedName"])
    for m in data["macros"]:
        names.add(m["m_strName"])
    odd = []
    for c in classes:
        prefix = (c["m_strNamespace"] + "::" if c["m_strNamespace"] else "") + c["m_strClassName"]
        for f in c["m_lstFunctions"]:
            names.add(prefix + "::" + f["m_strName"])
            if not (IDENT.match(f["m_strName"]) or f["m_strName"].startswith("operator")):
                odd.append(c["m_strClassName"] + "::" + f["m_strName"])
        for v in c["m_lstVariables"]:
            if not IDENT.match(v["m_strName"]):
                odd.append(c["m_strClassName"] + "::" + v["m_strName"])
    return counts, names, odd


def drop_inline(name):
    # fmt's versioned inline namespace ("fmt::v9::") is not part of the name C++ writes.
    return re.sub(r"::v[0-9]+(?=::)", "", name)


def found(name, ours):
    """A name doxygen gives is found when one of ours is the same, one ending in it on a "::"
    boundary, or the end of it (doxygen names a class by its namespace, we may not)."""
    n = drop_inline(name)
    for o in ours:
        o = drop_inline(o)
        if o == n or o.endswith("::" + n) or n.endswith("::" + o):
            return True
    return False


def main(work):
    total_missing = 0
    for lib in ("fmt", "nlohmann", "spdlog"):
        base = Path(work) / lib
        dox, dox_names = doxygen_counts(base / "doxygen" / "xml" / "index.xml")
        ours, our_names, odd = our_counts(base / "ours.json")
        notes = (base / "notes").read_text(errors="replace").count("note:")
        print(f"\n{lib}: {len(open(base / 'files').read().split())} headers, {notes} notes")
        print(f"| {'kind':<22} | {'ours':>6} | {'doxygen':>7} | ratio |")
        for kind in dox:
            ratio = ours[kind] / dox[kind] if dox[kind] else float("inf")
            print(f"| {kind:<22} | {ours[kind]:>6} | {dox[kind]:>7} | "
                  f"{'-' if not dox[kind] else f'{ratio:.2f}'} |")
        for w in WORDS:
            names = sorted(dox_names[w])
            if not names:
                continue
            missing = [n for n in names if not found(n, our_names)]
            total_missing += len(missing)
            print(f"  {w}: doxygen {len(names)}, not ours: {len(missing)}"
                  + (f" ({', '.join(missing[:6])})" if missing else ""))
        print(f"  member records whose name is not a C++ name: {len(odd)}"
              + (f" ({', '.join(odd[:8])})" if odd else ""))
    print(f"\nnames doxygen finds that ours does not: {total_missing}")


if __name__ == "__main__":
    main(sys.argv[1])
