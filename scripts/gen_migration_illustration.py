#!/usr/bin/env python3
"""Writes the migration dialog's illustration: a short engraved passage
(staff, clef, time signature, beamed and single notes, bar lines) as an SVG
of 1096 x 398 pixels, drawn from paths only.

Usage: gen_migration_illustration.py [output.svg]
"""
import math
import sys

WIDTH, HEIGHT = 1096, 398
SP = 22.0                      # staff space
TOP = 130.0                    # top staff line
LEFT, RIGHT = 40.0, WIDTH - 40.0
INK = "#1f1f1f"


def line_y(step):
    """y of a staff position: 0 is the top line, each step half a space down."""
    return TOP + step * SP / 2


def staff():
    return "\n".join(
        f'<line x1="{LEFT}" y1="{line_y(2 * i):.1f}" x2="{RIGHT}" y2="{line_y(2 * i):.1f}" '
        f'stroke="{INK}" stroke-width="2.2"/>' for i in range(5))


def barline(x, final=False):
    out = [f'<rect x="{x - 1.5:.1f}" y="{TOP:.1f}" width="3" height="{4 * SP:.1f}" fill="{INK}"/>']
    if final:
        out.append(f'<rect x="{x + 8:.1f}" y="{TOP:.1f}" width="9" height="{4 * SP:.1f}" fill="{INK}"/>')
    return "\n".join(out)


def clef(x):
    """A G clef drawn as one stroked spiral and stem, curling round the second line."""
    g = line_y(6)
    pts = []
    # the spiral round the G line
    for i in range(0, 361, 12):
        a = math.radians(i * 1.9)
        r = 4 + i / 360 * 22
        pts.append((x + 22 + r * math.cos(a), g - r * math.sin(a)))
    path = "M " + " L ".join(f"{px:.1f} {py:.1f}" for px, py in pts)
    # up into the loop above the staff and down past the bottom line
    path += (f" C {x + 52:.1f} {TOP - 10:.1f}, {x + 30:.1f} {TOP - 50:.1f}, {x + 24:.1f} {TOP - 20:.1f}"
             f" L {x + 30:.1f} {line_y(10):.1f}"
             f" C {x + 31:.1f} {line_y(11.5):.1f}, {x + 16:.1f} {line_y(11.5):.1f}, {x + 14:.1f} {line_y(10.4):.1f}")
    dot = f'<circle cx="{x + 17:.1f}" cy="{line_y(10.2):.1f}" r="6" fill="{INK}"/>'
    return f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>\n{dot}'


def four(x, y):
    """The digit 4 of a time signature, its baseline at y."""
    h = 2 * SP
    return (f'<path d="M {x + 26:.1f} {y:.1f} L {x + 26:.1f} {y - h:.1f} L {x:.1f} {y - h * 0.3:.1f} '
            f'L {x + 34:.1f} {y - h * 0.3:.1f}" fill="none" stroke="{INK}" stroke-width="7" '
            f'stroke-linejoin="miter"/>')


def timesig(x):
    return four(x, line_y(4)) + "\n" + four(x, line_y(8))


def notehead(x, step, filled=True):
    y = line_y(step)
    fill = INK if filled else "none"
    stroke = "" if filled else f' stroke="{INK}" stroke-width="3.2"'
    head = (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{SP * 0.66:.1f}" ry="{SP * 0.45:.1f}" '
            f'transform="rotate(-20 {x:.1f} {y:.1f})" fill="{fill}"{stroke}/>')
    ledgers = []
    for s in range(10, step + 1, 2):
        ledgers.append(f'<line x1="{x - 20:.1f}" y1="{line_y(s):.1f}" x2="{x + 20:.1f}" y2="{line_y(s):.1f}" '
                       f'stroke="{INK}" stroke-width="2.2"/>')
    for s in range(-2, step - 1, -2):
        ledgers.append(f'<line x1="{x - 20:.1f}" y1="{line_y(s):.1f}" x2="{x + 20:.1f}" y2="{line_y(s):.1f}" '
                       f'stroke="{INK}" stroke-width="2.2"/>')
    return "\n".join(ledgers + [head])


def stem_x(x, up):
    return x + SP * 0.6 if up else x - SP * 0.6


def note(x, step, up, filled=True, length=3.5):
    sx = stem_x(x, up)
    y0 = line_y(step)
    y1 = y0 - length * SP if up else y0 + length * SP
    stem = f'<line x1="{sx:.1f}" y1="{y0:.1f}" x2="{sx:.1f}" y2="{y1:.1f}" stroke="{INK}" stroke-width="2.6"/>'
    return notehead(x, step, filled) + "\n" + stem


def beamed(xs, steps, up):
    """Eighth notes joined by a straight beam."""
    out = []
    ends = []
    for x, s in zip(xs, steps):
        out.append(notehead(x, s))
        ends.append((stem_x(x, up), line_y(s)))
    # the beam follows the outer notes, placed beyond the note nearest to it
    y_first = ends[0][1] - 3.5 * SP if up else ends[0][1] + 3.5 * SP
    y_last = ends[-1][1] - 3.5 * SP if up else ends[-1][1] + 3.5 * SP
    slope = max(-SP, min(SP, y_last - y_first)) / (ends[-1][0] - ends[0][0])
    shift = 0.0
    for sx, sy in ends:
        by = y_first + slope * (sx - ends[0][0])
        need = (sy - 2.5 * SP) - by if up else by - (sy + 2.5 * SP)
        shift = min(shift, need) if up else max(shift, -need) if need < 0 else shift
    for sx, sy in ends:
        by = y_first + slope * (sx - ends[0][0]) + (shift if up else 0)
        out.append(f'<line x1="{sx:.1f}" y1="{sy:.1f}" x2="{sx:.1f}" y2="{by:.1f}" stroke="{INK}" stroke-width="2.6"/>')
    bx0, bx1 = ends[0][0], ends[-1][0]
    by0 = y_first + (shift if up else 0)
    by1 = by0 + slope * (bx1 - bx0)
    t = SP * 0.5 * (1 if up else -1)
    out.append(f'<polygon points="{bx0 - 1.3:.1f},{by0:.1f} {bx1 + 1.3:.1f},{by1:.1f} '
               f'{bx1 + 1.3:.1f},{by1 + t:.1f} {bx0 - 1.3:.1f},{by0 + t:.1f}" fill="{INK}"/>')
    return "\n".join(out)


def slur(x0, y0, x1, y1, above=True):
    h = -34 if above else 34
    mx0, mx1 = x0 + (x1 - x0) * 0.25, x0 + (x1 - x0) * 0.75
    return (f'<path d="M {x0:.1f} {y0:.1f} C {mx0:.1f} {y0 + h:.1f}, {mx1:.1f} {y1 + h:.1f}, {x1:.1f} {y1:.1f} '
            f'C {mx1:.1f} {y1 + h * 0.78:.1f}, {mx0:.1f} {y0 + h * 0.78:.1f}, {x0:.1f} {y0:.1f} Z" fill="{INK}"/>')


def passage():
    parts = [staff(), clef(LEFT + 14), timesig(LEFT + 90)]
    # bar 1: quarter, two eighths, half
    parts.append(note(200, 7, True))
    parts.append(beamed([268, 322], [6, 5], True))
    parts.append(note(392, 4, False, filled=False))
    parts.append(slur(196, line_y(7) + 16, 318, line_y(5) + 16, above=False))
    parts.append(barline(470))
    # bar 2: four eighths, quarter, quarter
    parts.append(beamed([520, 572, 624, 676], [3, 4, 5, 6], False))
    parts.append(note(746, 8, True))
    parts.append(note(816, 10, True))
    parts.append(barline(886))
    # bar 3: a whole note and the end of the piece
    parts.append(notehead(960, 7, filled=False))
    parts.append(barline(RIGHT - 18, final=True))
    return "\n".join(parts)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "illustration.svg"
    svg = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
           f'<!-- generated by scripts/gen_migration_illustration.py -->\n'
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}">\n'
           f'<rect width="{WIDTH}" height="{HEIGHT}" rx="8" fill="#ffffff"/>\n'
           f'{passage()}\n</svg>\n')
    with open(out, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
