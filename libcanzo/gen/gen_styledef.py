#!/usr/bin/env python3
"""Generates the style id enumeration and the table of style defaults.

Usage: gen_styledef.py styledef.txt OUTDIR
Writes OUTDIR/sid.h (the Sid enumeration) and OUTDIR/styledef.cpp (one row per id).
The format of the data file is described at its top.
"""
import os
import re
import sys

FRAME = [
    ("FrameType", "0"),
    ("FramePadding", "0.2"),
    ("FrameWidth", "0.1"),
    ("FrameRound", "0"),
    ("FrameFgColor", "black"),
    ("FrameBgColor", "transparent"),
]

HALIGN = {"left": 0, "right": 1, "center": 2}
VALIGN = {"top": 0, "bottom": 4, "center": 8, "baseline": 16}
DIRECTION = {"auto": 0, "up": 1, "down": 2}


class DataError(Exception):
    pass


def cstring(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def parse_value(text):
    """Returns (kind, [numbers], string) for a default in the data file's notation."""
    t = text.strip()
    if t == "empty":
        return "String", [], ""
    m = re.fullmatch(r'"(.*)"', t)
    if m:
        return "String", [], m.group(1)
    if t in ("true", "false"):
        return "Bool", [1 if t == "true" else 0], None
    if t == "black":
        return "Color", [0, 0, 0, 255], None
    if t == "transparent":
        return "Color", [255, 255, 255, 0], None
    if t in DIRECTION:
        return "Direction", [DIRECTION[t]], None
    m = re.fullmatch(r"size \(([^,]+), ([^)]+)\)", t)
    if m:
        return "Size", [float(m.group(1)), float(m.group(2))], None
    m = re.fullmatch(r"\(([^,]+), ([^)]+)\)", t)
    if m:
        return "Point", [float(m.group(1)), float(m.group(2))], None
    m = re.fullmatch(r"value (\d+)", t)
    if m:
        return "Align", [int(m.group(1))], None
    m = re.fullmatch(r"(\w+),(\w+)", t)
    if m and m.group(1) in HALIGN and m.group(2) in VALIGN:
        return "Align", [HALIGN[m.group(1)] | VALIGN[m.group(2)]], None
    m = re.fullmatch(r"(-?\d+(?:\.\d+)?)sp", t)
    if m:
        return "Spatium", [float(m.group(1))], None
    if re.fullmatch(r"-?\d+\.\d+", t):
        return "Double", [float(t)], None
    if re.fullmatch(r"-?\d+", t):
        return "Int", [int(t)], None
    raise DataError("cannot read default %r" % text)


def read_data(path):
    rows = []          # (name, value text)
    groups = []        # (first, last, index of first row, line number)
    xml = {}
    block = None
    for lineno, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = strip_comment(raw).rstrip()
        if not line.strip():
            continue
        where = "%s:%d" % (path, lineno)
        words = line.split(None, 1)
        key = words[0]
        if block is not None:
            if key == "end":
                block = None
            elif key == "frame":
                rows.extend((block + s, v) for s, v in FRAME)
            else:
                if len(words) != 2:
                    raise DataError("%s: block entry needs a suffix and a default" % where)
                rows.append((block + key, words[1]))
            continue
        if key == "group":
            a, b = (int(x) for x in words[1].split())
            groups.append((a, b, len(rows), where))
        elif key == "block":
            block = words[1].strip()
        elif key == "xml":
            enum_name, xml_name = words[1].split()
            if enum_name in xml:
                raise DataError("%s: second XML name for %s" % (where, enum_name))
            xml[enum_name] = xml_name
        else:
            if len(words) != 2:
                raise DataError("%s: entry needs a name and a default" % where)
            rows.append((key, words[1]))
    if block is not None:
        raise DataError("block %s has no end" % block)
    return rows, groups, xml


def strip_comment(line):
    """Drops a # comment that is not inside a quoted string."""
    quoted = False
    for i, c in enumerate(line):
        if c == '"':
            quoted = not quoted
        elif c == "#" and not quoted:
            return line[:i]
    return line


def check(rows, groups, xml):
    for i, (a, b, first, where) in enumerate(groups):
        end = groups[i + 1][2] if i + 1 < len(groups) else len(rows)
        if first != a or end - 1 != b:
            raise DataError("%s: group %d-%d holds ids %d-%d" % (where, a, b, first, end - 1))
    names = [n for n, _ in rows]
    if len(set(names)) != len(names):
        dup = sorted({n for n in names if names.count(n) > 1})
        raise DataError("enumerator names used twice: %s" % ", ".join(dup))
    for n in xml:
        if n not in names:
            raise DataError("XML name given for unknown id %s" % n)
    xml_names = [xml.get(n, n) for n in names]
    if len(set(xml_names)) != len(xml_names):
        dup = sorted({n for n in xml_names if xml_names.count(n) > 1})
        raise DataError("XML names used twice: %s" % ", ".join(dup))


def number(v):
    return repr(float(v))


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, outdir = sys.argv[1], sys.argv[2]
    try:
        rows, groups, xml = read_data(src)
        check(rows, groups, xml)
        values = [parse_value(v) for _, v in rows]
    except DataError as e:
        sys.exit("gen_styledef: %s" % e)
    os.makedirs(outdir, exist_ok=True)

    h = []
    h.append("// Generated by libcanzo/gen/gen_styledef.py from styledef.txt; do not edit.")
    h.append("#ifndef CV_SID_H")
    h.append("#define CV_SID_H")
    h.append("")
    h.append("#include <QObject>")
    h.append("")
    h.append("namespace Cv {")
    h.append("namespace CVQE_Sid {")
    h.append("Q_NAMESPACE")
    h.append("")
    h.append("// The style ids, in table order; STYLES is their number.")
    h.append("enum class Sid : int {")
    h.append("    NOSTYLE = -1,")
    for i, (n, _) in enumerate(rows):
        h.append("    %s%s," % (n, " = 0" if i == 0 else ""))
    h.append("    STYLES")
    h.append("};")
    h.append("Q_ENUM_NS(Sid)")
    h.append("}  // namespace CVQE_Sid")
    h.append("")
    h.append("using CVQE_Sid::Sid;")
    h.append("}  // namespace Cv")
    h.append("")
    h.append("#endif")
    write_if_changed(os.path.join(outdir, "sid.h"), "\n".join(h) + "\n")

    c = []
    c.append("// Generated by libcanzo/gen/gen_styledef.py from styledef.txt; do not edit.")
    c.append('#include "style/styledef.h"')
    c.append("")
    c.append("namespace Cv {")
    c.append("")
    c.append("const StyleRow styleRows[int(Sid::STYLES)] = {")
    for (n, _), (kind, nums, text) in zip(rows, values):
        nums = list(nums) + [0] * (4 - len(nums))
        c.append("    { Sid::%s, %s, StyleKind::%s, { %s }, %s }," % (
            n, cstring(xml.get(n, n)), kind, ", ".join(number(v) for v in nums),
            cstring(text) if text is not None else "nullptr"))
    c.append("};")
    c.append("")
    c.append("}  // namespace Cv")
    write_if_changed(os.path.join(outdir, "styledef.cpp"), "\n".join(c) + "\n")


if __name__ == "__main__":
    main()
