#!/usr/bin/python3
"""Builds the GB2312 <-> Big5 conversion tables.

The correspondence between simplified and traditional characters comes from the
Unicode Han database (kTraditionalVariant, kSimplifiedVariant in Unihan_Variants);
the code points of each side come from glibc iconv's GB2312 and BIG5 converters.

Outputs (paths relative to the repository root unless given):
  res/GBTOBIG.bin   88 rows x 94 entries x 2 bytes  (16544 bytes)
  res/BIGTOGB.bin   94 rows x 191 entries x 2 bytes (35908 bytes)
  src/core/import/GbBig5Tables.cpp  the same bytes as C++ arrays

Run:  tools/gbbig5/make_tables.py [--unihan PATH] [--root DIR]
"""
import argparse
import bz2
import ctypes
import ctypes.util
import os
import sys
import unicodedata
import zipfile

GB_UNASSIGNED = b"\xa1\x40"   # the Big5 ideographic space
BIG_UNASSIGNED = b"\xa1\xa1"  # the GB2312 ideographic space


class Iconv:
    """Thin ctypes wrapper so the tables follow glibc's converters exactly."""

    def __init__(self, to_code, from_code):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self._open = libc.iconv_open
        self._open.restype = ctypes.c_void_p
        self._open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self._iconv = libc.iconv
        self._iconv.restype = ctypes.c_size_t
        self._iconv.argtypes = [ctypes.c_void_p,
                                ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                                ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        self._cd = self._open(to_code.encode(), from_code.encode())
        if self._cd in (None, ctypes.c_void_p(-1).value):
            sys.exit("iconv cannot convert %s to %s" % (from_code, to_code))

    def __call__(self, data):
        """The converted bytes, or None when any byte does not convert completely."""
        self._iconv(self._cd, None, None, None, None)  # reset shift state
        inbuf = ctypes.create_string_buffer(data, len(data))
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        out = ctypes.create_string_buffer(64)
        outptr = ctypes.c_char_p(ctypes.addressof(out))
        outleft = ctypes.c_size_t(64)
        r = self._iconv(self._cd, ctypes.byref(inptr), ctypes.byref(inleft),
                        ctypes.byref(outptr), ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value or inleft.value != 0:
            return None
        if self._iconv(self._cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft)) \
                == ctypes.c_size_t(-1).value:
            return None
        return out.raw[:64 - outleft.value]


def find_unihan(explicit):
    candidates = [explicit] if explicit else [
        "/usr/share/unicode/Unihan_Variants.txt",
        "/usr/share/unicode/Unihan_Variants.txt.bz2",
        "/usr/share/unicode/Unihan.zip",
    ]
    for path in candidates:
        if path and os.path.exists(path):
            return path
    sys.exit("Unihan_Variants not found (install the Debian package unicode-data)")


def read_variants(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            text = z.read("Unihan_Variants.txt").decode("utf-8")
    elif path.endswith(".bz2"):
        text = bz2.open(path, "rt", encoding="utf-8").read()
    else:
        text = open(path, encoding="utf-8").read()
    trad, simp, other = {}, {}, {}
    for line in text.splitlines():
        if not line.startswith("U+"):
            continue
        code, field, value = line.split("\t", 2)
        targets = [chr(int(v.split("<")[0][2:], 16)) for v in value.split()]
        ch = chr(int(code[2:], 16))
        if field == "kTraditionalVariant":
            trad[ch] = targets
        elif field == "kSimplifiedVariant":
            simp[ch] = targets
        elif field in ("kZVariant", "kSemanticVariant"):
            other.setdefault(ch, []).extend(t for t in targets if t not in other.get(ch, []))
    return trad, simp, other


# Punctuation that glibc's GB2312 and BIG5 converters decode to different code points
# although the two code sets mean the same mark. Tried last, in both directions.
PUNCTUATION_TWINS = [
    ("\u30fb", "\u00b7"),  # katakana middle dot / middle dot
    ("\u2015", "\u2014"),  # horizontal bar / em dash
    ("\u2016", "\u2225"),  # double vertical line / parallel to
    ("\u2236", "\uff1a"),  # ratio / full-width colon
]


def twins(ch):
    return [b if ch == a else a for a, b in PUNCTUATION_TWINS if ch in (a, b)]


def candidates(ch, variants, other):
    """Characters to try for ch in the other script, best first.

    A character that is listed among its own variants (or has none) is already
    valid in the other script and stays itself; otherwise its variants come in
    the database's order. When none of those is encoded on the other side, its
    glyph (kZVariant) and meaning (kSemanticVariant) variants are tried, then
    those of its simplified/traditional variants. Non-Han symbols also get
    their compatibility form (full-width and half-width forms, for instance)."""
    listed = variants.get(ch, [])
    order = [ch] + listed if (not listed or ch in listed) else listed + [ch]
    for c in list(order):
        order += [v for v in other.get(c, []) if v not in order]
    nfkc = unicodedata.normalize("NFKC", ch)
    if len(nfkc) == 1 and nfkc not in order:
        order.append(nfkc)
    order += [t for t in twins(ch) if t not in order]
    return order


def first_encodable(order, encode):
    for c in order:
        b = encode(c.encode("utf-8"))
        if b is not None and len(b) == 2:
            return b
    return None


def build_gb_to_big5(trad, other):
    gb_decode = Iconv("UTF-8", "GB2312")
    big5_encode = Iconv("BIG5", "UTF-8")
    leads = list(range(0xA1, 0xAA)) + list(range(0xB0, 0xFF))
    assert len(leads) == 88
    table = bytearray()
    mapped = fallback = 0
    for lead in leads:
        for trail in range(0xA1, 0xFF):
            ch = gb_decode(bytes([lead, trail]))
            entry = None
            if ch is not None:
                entry = first_encodable(candidates(ch.decode("utf-8"), trad, other), big5_encode)
                if entry is None:
                    fallback += 1
                else:
                    mapped += 1
            table += entry or GB_UNASSIGNED
    assert len(table) == 16544
    return bytes(table), mapped, fallback


def build_big5_to_gb(simp, other):
    big5_decode = Iconv("UTF-8", "BIG5")
    gb_encode = Iconv("GB2312", "UTF-8")
    table = bytearray()
    mapped = fallback = 0
    for lead in range(0xA1, 0xFF):
        for trail in range(0x40, 0xFF):
            if 0x7F <= trail <= 0xA0:
                # Not a Big5 trail byte: the pair is handed back as it came.
                table += bytes([lead, trail])
                continue
            ch = big5_decode(bytes([lead, trail]))
            entry = None
            if ch is not None:
                entry = first_encodable(candidates(ch.decode("utf-8"), simp, other), gb_encode)
                if entry is None:
                    fallback += 1
                else:
                    mapped += 1
            table += entry or BIG_UNASSIGNED
    assert len(table) == 35908
    return bytes(table), mapped, fallback


def cpp_array(name, data):
    lines = ["const unsigned char %s[%d] = {" % (name, len(data))]
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[i:i + 16]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--unihan", help="Unihan_Variants.txt, .txt.bz2 or Unihan.zip")
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = ap.parse_args()

    trad, simp, other = read_variants(find_unihan(args.unihan))
    gb2big, gb_mapped, gb_fallback = build_gb_to_big5(trad, other)
    big2gb, big_mapped, big_fallback = build_big5_to_gb(simp, other)

    root = os.path.abspath(args.root)
    with open(os.path.join(root, "res", "GBTOBIG.bin"), "wb") as f:
        f.write(gb2big)
    with open(os.path.join(root, "res", "BIGTOGB.bin"), "wb") as f:
        f.write(big2gb)
    source = "\n".join([
        "// Generated by tools/gbbig5/make_tables.py from Unihan_Variants and glibc iconv.",
        "// Do not edit; run the tool again instead.",
        "// GB2312 characters: %d with a Big5 form, %d without (Big5 ideographic space)."
        % (gb_mapped, gb_fallback),
        "// Big5 characters: %d with a GB2312 form, %d without (GB2312 ideographic space)."
        % (big_mapped, big_fallback),
        '#include "import/GbBig5Tables.h"',
        "",
        "namespace tolvane {",
        "",
        cpp_array("kGbToBig5Table", gb2big),
        "",
        cpp_array("kBig5ToGbTable", big2gb),
        "",
        "} // namespace tolvane",
        "",
    ])
    with open(os.path.join(root, "src", "core", "import", "GbBig5Tables.cpp"), "w") as f:
        f.write(source)
    print("GB2312 -> Big5: %d mapped, %d to the ideographic space" % (gb_mapped, gb_fallback))
    print("Big5 -> GB2312: %d mapped, %d to the ideographic space" % (big_mapped, big_fallback))


if __name__ == "__main__":
    main()
