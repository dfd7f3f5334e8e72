#!/usr/bin/env python3
"""One-off generator of platform/include/platform/cp1250_tables.h (run once; the output is committed as source).

Source: the published Windows-1250 code page as carried by Python's "cp1250" codec. The five bytes the code page
leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 code points of the same value, so every byte
round-trips. Fold tables: Unicode simple upper/lower mapping of each byte's character, kept only when the result
is a single character that CP1250 holds (so every letter pair of the code page folds; "ß" and "µ" stay).
Usage: python3 scripts/oneoff/gen_cp1250_tables.py > platform/include/platform/cp1250_tables.h
"""
import sys

to_uni = []
for b in range(256):
    try:
        to_uni.append(ord(bytes([b]).decode("cp1250")))
    except UnicodeDecodeError:
        to_uni.append(b)  # undefined byte -> C1 control of the same value
assert [b for b in range(256) if to_uni[b] == b and 0x80 <= b < 0xA0] == [0x81, 0x83, 0x88, 0x90, 0x98]
assert len(set(to_uni)) == 256
from_uni = {cp: b for b, cp in enumerate(to_uni)}


def fold(b, f):
    s = f(chr(to_uni[b]))
    if len(s) == 1 and ord(s) in from_uni:
        return from_uni[ord(s)]
    return b


upper = [fold(b, str.upper) for b in range(256)]
lower = [fold(b, str.lower) for b in range(256)]
# Pairs must be consistent: folding up then down (and back) lands on the same pair.
for b in range(256):
    if upper[b] != b:
        assert lower[upper[b]] == b, hex(b)
    if lower[b] != b:
        assert upper[lower[b]] == b, hex(b)

out = sys.stdout
out.write("#pragma once\n")
out.write("// GENERATED ONCE by scripts/oneoff/gen_cp1250_tables.py from the published Windows-1250 code page.\n")
out.write("// Committed as source; not a build step. Do not edit by hand.\n")
out.write("#include <cstdint>\n\nnamespace lhp::text::tables {\n\n")


def table(name, ctype, values, fmt):
    out.write(f"inline constexpr {ctype} {name}[256] = {{\n")
    for row in range(0, 256, 8):
        out.write("    " + ", ".join(fmt(v) for v in values[row:row + 8]) + ",\n")
    out.write("};\n\n")


out.write("// Byte -> Unicode code point.\n")
table("kToUnicode", "char16_t", to_uni, lambda v: f"0x{v:04X}")
pairs = sorted((cp, b) for b, cp in enumerate(to_uni) if b >= 0x80)
out.write("// Code points of the bytes 0x80-0xFF, sorted, with their bytes (binary search for Unicode -> CP1250).\n")
out.write("struct ReverseEntry {\n    char16_t codePoint;\n    unsigned char byte;\n};\n")
out.write("inline constexpr ReverseEntry kFromUnicodeHigh[128] = {\n")
for i in range(0, 128, 4):
    out.write("    " + ", ".join(f"{{0x{cp:04X}, 0x{b:02X}}}" for cp, b in pairs[i:i + 4]) + ",\n")
out.write("};\n\n")
out.write("// Fold tables (locale-aware flavour): every letter pair of CP1250, Czech and Slovak letters included.\n")
table("kUpper", "unsigned char", upper, lambda v: f"0x{v:02X}")
table("kLower", "unsigned char", lower, lambda v: f"0x{v:02X}")
out.write("} // namespace lhp::text::tables\n")
