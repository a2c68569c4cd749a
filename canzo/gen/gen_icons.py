#!/usr/bin/env python3
"""Draws the action icons as SVG files in the placeholder colour #3b3f45,
and the program icon canzo.png. Usage: gen_icons.py <output folder>"""

import os
import struct
import sys
import zlib

C = "#3b3f45"


def svg(body, w=24, h=24):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def line(x1, y1, x2, y2, w=1.5):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
            % (x1, y1, x2, y2, C, w))


def path(d, w=1.5, fill="none"):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, C if fill == "c" else fill, C, w))


def solid(d):
    return '<path d="%s" fill="%s"/>' % (d, C)


def rect(x, y, w, h, fill=False, sw=1.5, r=0):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (x, y, w, h, r, C if fill else "none", C, sw))


def circle(cx, cy, r, fill=False, sw=1.5):
    return ('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (cx, cy, r, C if fill else "none", C, sw))


def head(cx, cy, filled=True, scale=1.0):
    rx, ry = 3.6 * scale, 2.6 * scale
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" transform="rotate(-20 %g %g)" fill="%s" stroke="%s" '
            'stroke-width="%g"/>' % (cx, cy, rx, ry, cx, cy, C if filled else "none", C, 1.4 * scale))


def note(flags=0, filled=True, stem=True, cx=9, cy=18, scale=1.0):
    out = [head(cx, cy, filled, scale)]
    if stem:
        sx = cx + 3.3 * scale
        top = cy - 15 * scale
        out.append(line(sx, cy - 1 * scale, sx, top, 1.3 * scale))
        step = min(2.6, 9.0 / max(flags, 1)) * scale
        for i in range(flags):
            y = top + i * step
            out.append(path("M%g %g q %g %g %g %g" % (sx, y, 4 * scale, 2 * scale, 4 * scale, 5 * scale), 1.2 * scale))
    return "".join(out)


def page(extra=""):
    return path("M6 2.5 h8 l5 5 v14 h-13 z") + path("M14 2.5 v5 h5") + extra


def beamed(beams, secondary=0, feathered=0):
    out = [head(6, 19), head(17, 17), line(9.3, 18, 9.3, 5, 1.3), line(20.3, 16, 20.3, 3, 1.3)]
    if beams:
        for i in range(beams):
            out.append(line(9.3, 5 + 2.6 * i, 20.3, 3 + 2.6 * i, 2))
    if feathered == 1:
        out.append(line(9.3, 7.6, 20.3, 8.6, 2))
    elif feathered == 2:
        out.append(line(9.3, 9.6, 20.3, 5.6, 2))
    return "".join(out)


def letters(text):
    """Block letters drawn as strokes."""
    glyphs = {
        "B": "M7 4 v16 h6 a4 4 0 0 0 0 -8 h-6 h5 a4 4 0 0 0 0 -8 z",
        "I": "M9 4 h7 M12.5 4 l-3 16 M6 20 h7",
        "U": "M7 4 v10 a5 5 0 0 0 10 0 v-10 M6 21.5 h12",
    }
    return path(glyphs[text], 2.2)


def lines(spec):
    """Text lines: (x1, x2) per row from the top."""
    return "".join(line(a, 5 + 3.5 * i, b, 5 + 3.5 * i, 1.6) for i, (a, b) in enumerate(spec))


def arrow(x1, y1, x2, y2):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    l1 = (x2 - 4 * math.cos(a - 0.5), y2 - 4 * math.sin(a - 0.5))
    l2 = (x2 - 4 * math.cos(a + 0.5), y2 - 4 * math.sin(a + 0.5))
    return line(x1, y1, x2, y2) + path("M%g %g L%g %g L%g %g" % (l1[0], l1[1], x2, y2, l2[0], l2[1]))


def valign(y):
    return line(12, 3, 12, 21, 1) + rect(6, y - 3, 12, 6, True, 1) if y else ""


def timesig(body):
    return body


def prolatio(circle_shape, dot, slash=False):
    out = []
    if circle_shape == "o":
        out.append(circle(12, 12, 7, False, 2))
    else:
        out.append(path("M18 6.5 A7 7 0 1 0 18 17.5", 2))
    if dot:
        out.append(circle(12, 12, 1.3, True, 0))
    if slash:
        out.append(line(12, 3, 12, 21, 1.6))
    return "".join(out)


def staff(x1=2, x2=22):
    return "".join(line(x1, 6 + 3 * i, x2, 6 + 3 * i, 0.8) for i in range(5))


ICONS = {
    "note-longa.svg": rect(3, 9, 9, 6, True) + line(13, 9, 13, 21, 1.5) + line(2, 7, 2, 17, 1),
    "note-breve.svg": rect(7, 9, 10, 6, False, 1.6) + line(4.5, 6, 4.5, 18, 1.3) + line(19.5, 6, 19.5, 18, 1.3),
    "note-1.svg": head(12, 12, False, 1.3),
    "note-2.svg": note(0, False),
    "note-4.svg": note(0),
}
for i, n in enumerate([8, 16, 32, 64, 128, 256, 512, 1024]):
    ICONS["note-%d.svg" % n] = note(i + 1)
ICONS.update({
    "note-natural.svg": path("M8.5 3 v13 l7 -2.5 M15.5 21 v-13 l-7 2.5", 1.6),
    "note-sharp.svg": line(9.5, 3, 9.5, 21) + line(14.5, 3, 14.5, 21) + line(6, 10, 18, 8, 2.5) + line(6, 16, 18, 14, 2.5),
    "note-double-sharp.svg": line(6, 6, 18, 18, 2.5) + line(18, 6, 6, 18, 2.5),
    "note-flat.svg": path("M9 2 v19 c 3 -2 8 -5 7 -8 c -1 -3 -5 -1 -7 1", 1.7),
    "note-double-flat.svg": path("M5 2 v19 c 2 -2 6 -5 5 -8 c -1 -3 -4 -1 -5 1", 1.5)
                            + path("M13 2 v19 c 2 -2 6 -5 5 -8 c -1 -3 -4 -1 -5 1", 1.5),
    "rest.svg": path("M10 3 l4 5 l-4 4 l4 5 c-3 -1 -5 1 -2 4", 2),
    "note-dot.svg": note(0, cx=8) + circle(18, 17, 1.6, True, 0),
    "note-double-dot.svg": note(0, cx=6) + circle(15, 17, 1.5, True, 0) + circle(20, 17, 1.5, True, 0),
    "note-dot3.svg": note(0, cx=5, scale=0.9) + "".join(circle(13 + 3.7 * i, 17, 1.3, True, 0) for i in range(3)),
    "note-dot4.svg": note(0, cx=4, scale=0.8) + "".join(circle(11 + 3.3 * i, 17, 1.2, True, 0) for i in range(4)),
    "stem-flip.svg": arrow(7, 20, 7, 4) + arrow(17, 4, 17, 20),
    "edit-undo.svg": path("M8 6 L4 10 L8 14 M4 10 H15 a5 5 0 0 1 0 10 H10"),
    "edit-redo.svg": path("M16 6 L20 10 L16 14 M20 10 H9 a5 5 0 0 0 0 10 H14"),
    "edit-cut.svg": circle(7, 18, 3) + circle(17, 18, 3) + line(9, 16, 17, 3) + line(15, 16, 7, 3),
    "edit-copy.svg": rect(4, 4, 11, 13, False, 1.5, 1) + rect(9, 8, 11, 13, False, 1.5, 1),
    "edit-paste.svg": rect(5, 5, 14, 16, False, 1.5, 1) + rect(9, 3, 6, 4, True, 1, 1) + lines([]) ,
    "edit-swap.svg": arrow(4, 8, 20, 8) + arrow(20, 16, 4, 16),
    "document-print.svg": rect(7, 3, 10, 6) + rect(3, 9, 18, 8, False, 1.5, 1.5) + rect(7, 14, 10, 7),
    "clef.svg": path("M13 22 c -3 1 -5 -2 -2 -3 M12 21 V3 c 4 2 3 7 -4 11 c -4 3 -1 8 4 7 c 5 -1 5 -8 0 -8 c -3 0 -4 3 -2 4", 1.6),
    "midi-input.svg": rect(2, 6, 20, 13, False, 1.5, 1) + "".join(line(2 + 4 * i, 13, 2 + 4 * i, 19, 1) for i in range(1, 5))
                      + "".join(rect(4.8 + 4 * i, 6, 2.4, 7, True, 0.5) for i in range(4)),
    "sound-while-editing.svg": path("M3 9 h4 l5 -4 v14 l-5 -4 h-4 z", 1.5, "c") + path("M15 8 a5 5 0 0 1 0 8 M18 5 a9 9 0 0 1 0 14"),
    "media-skip-backward.svg": rect(5, 5, 2.5, 14, True, 0.5) + solid("M19 5 v14 l-10 -7 z"),
    "media-playback-start.svg": solid("M7 4 v16 l13 -8 z"),
    "media-playback-repeats.svg": line(5, 4, 5, 20, 2.5) + line(9, 4, 9, 20, 1.2) + circle(13, 9, 1.6, True, 0)
                                  + circle(13, 15, 1.6, True, 0) + path("M16 6 h3 v12 h-3"),
    "media-playback-pan.svg": arrow(12, 12, 3, 12) + arrow(12, 12, 21, 12) + rect(8, 5, 8, 14, False, 1, 1),
    "sbeam.svg": head(6, 19) + head(17, 17) + line(9.3, 18, 9.3, 4, 1.3) + line(20.3, 16, 20.3, 3, 1.3)
                 + path("M9.3 4 q3 2 3 5", 1.2) + path("M20.3 3 q3 2 3 5", 1.2),
    "mbeam.svg": beamed(1),
    "nbeam.svg": beamed(1) + line(4, 2, 22, 22, 1),
    "beam32.svg": beamed(1) + line(9.3, 7.6, 20.3, 5.6, 2) + line(15, 9.2, 20.3, 8.2, 2),
    "beam64.svg": beamed(2) + line(15, 11.3, 20.3, 10.8, 2),
    "default.svg": beamed(1) + rect(1, 1, 22, 22, False, 0.8, 3),
    "fbeam1.svg": beamed(1, feathered=1),
    "fbeam2.svg": beamed(1, feathered=2),
    "document.svg": page(),
    "document-open.svg": path("M2.5 6 h6 l2 2 h9 v12 h-17 z") + path("M5 20 l3 -8 h14 l-2.5 8"),
    "document-new.svg": page(line(12.5, 11, 12.5, 18) + line(9, 14.5, 16, 14.5)),
    "document-save.svg": path("M3.5 3.5 h14 l3 3 v14 h-17 z") + rect(7, 3.5, 9, 6) + rect(6.5, 13, 11, 7.5),
    "document-save-as.svg": path("M3.5 3.5 h11 l3 3 v5 M11 20.5 h-7.5 v-17") + rect(7, 3.5, 6, 5)
                            + path("M13 21 l1 -4 l6 -6 l3 3 l-6 6 z"),
    "document-save-online.svg": path("M7 18 a4 4 0 0 1 0 -8 a6 6 0 0 1 11 1 a3.5 3.5 0 0 1 0 7 z") + arrow(12, 17, 12, 11),
    "acciaccatura.svg": note(1, scale=0.8, cx=9, cy=17) + line(7, 12, 17, 5, 1.2),
    "appoggiatura.svg": note(1, scale=0.8, cx=9, cy=17),
    "grace4.svg": note(0, scale=0.8, cx=9, cy=17),
    "grace16.svg": note(2, scale=0.8, cx=9, cy=17),
    "grace32.svg": note(3, scale=0.8, cx=9, cy=17),
    "grace8after.svg": note(0, cx=6, cy=18) + note(1, scale=0.6, cx=16, cy=16),
    "grace16after.svg": note(0, cx=6, cy=18) + note(2, scale=0.6, cx=16, cy=16),
    "grace32after.svg": note(0, cx=6, cy=18) + note(3, scale=0.6, cx=16, cy=16),
    "mode-notes.svg": path("M4 20 l1 -5 l10 -10 l4 4 l-10 10 z M13 7 l4 4"),
    "mode-notes-repitch.svg": path("M4 20 l1 -5 l10 -10 l4 4 l-10 10 z") + arrow(20, 22, 20, 14),
    "mode-notes-rhythm.svg": path("M4 20 l1 -5 l10 -10 l4 4 l-10 10 z") + arrow(14, 21, 22, 21),
    "mode-notes-realtime-auto.svg": path("M4 20 l1 -5 l10 -10 l4 4 l-10 10 z") + circle(18, 18, 4, False, 1.2) + line(18, 18, 18, 15.5, 1.2),
    "mode-notes-realtime-manual.svg": path("M4 20 l1 -5 l10 -10 l4 4 l-10 10 z") + rect(15, 15, 7, 7, False, 1.2, 1),
    "insert-symbol.svg": path("M5 19 h4 v-3 a7 7 0 1 1 6 0 v3 h4", 1.7),
    "note-tie.svg": head(5, 16, True, 0.8) + head(19, 16, True, 0.8) + path("M6 12 q6 -6 12 0", 1.5),
    "format-text-bold.svg": letters("B"),
    "format-text-italic.svg": letters("I"),
    "format-text-underline.svg": letters("U"),
    "format-justify-left.svg": lines([(3, 21), (3, 15), (3, 21), (3, 13), (3, 19)]),
    "format-justify-center.svg": lines([(3, 21), (6, 18), (3, 21), (7, 17), (5, 19)]),
    "format-justify-right.svg": lines([(3, 21), (9, 21), (3, 21), (11, 21), (5, 21)]),
    "align-vertical-top.svg": line(3, 4, 21, 4, 1.6) + rect(8, 4, 8, 10, True, 1),
    "align-vertical-bottom.svg": line(3, 20, 21, 20, 1.6) + rect(8, 10, 8, 10, True, 1),
    "align-vertical-center.svg": line(3, 12, 21, 12, 1.6) + rect(8, 7, 8, 10, False, 1.4),
    "align-vertical-baseline.svg": line(3, 16, 21, 16, 1.6) + path("M7 16 l5 -11 l5 11 M8.8 12 h6.4", 1.6) + line(12, 18, 12, 21, 1),
    "format-text-superscript.svg": line(3, 9, 13, 21, 2) + line(13, 9, 3, 21, 2) + path("M16 4 a2.5 2.5 0 1 1 3 3.5 l-3 3 h5", 1.3),
    "format-text-subscript.svg": line(3, 3, 13, 15, 2) + line(13, 3, 3, 15, 2) + path("M16 14 a2.5 2.5 0 1 1 3 3.5 l-3 3 h5", 1.3),
    "mode-photo.svg": rect(2.5, 7, 19, 13, False, 1.5, 2) + path("M8 7 l2 -3 h4 l2 3") + circle(12, 13.5, 4),
    "raster-horizontal.svg": "".join(line(4 + 4 * i, 3, 4 + 4 * i, 21, 1.2) for i in range(5)),
    "raster-vertical.svg": "".join(line(3, 4 + 4 * i, 21, 4 + 4 * i, 1.2) for i in range(5)),
    "list-unordered.svg": "".join(circle(5, 6 + 6 * i, 1.5, True, 0) + line(9, 6 + 6 * i, 21, 6 + 6 * i) for i in range(3)),
    "list-ordered.svg": "".join(line(4, 4.5 + 6 * i, 4, 7.5 + 6 * i, 1.2) + line(9, 6 + 6 * i, 21, 6 + 6 * i) for i in range(3)),
    "format-indent-more.svg": lines([(3, 21), (10, 21), (10, 21), (10, 21), (3, 21)]) + solid("M3 9 l4 3 l-4 3 z"),
    "format-indent-less.svg": lines([(3, 21), (10, 21), (10, 21), (10, 21), (3, 21)]) + solid("M7 9 l-4 3 l4 3 z"),
    "media-playback-loop.svg": path("M6 15 a6 6 0 0 1 6 -9 h3 M18 9 a6 6 0 0 1 -6 9 h-3") + solid("M15 3 l4 3 l-4 3 z") + solid("M9 15 l-4 3 l4 3 z"),
    "media-playback-loop-in.svg": line(5, 4, 5, 20, 2.5) + solid("M8 6 v12 l9 -6 z"),
    "media-playback-loop-out.svg": line(19, 4, 19, 20, 2.5) + solid("M16 6 v12 l-9 -6 z"),
    "media-playback-metronome.svg": path("M8 3 h8 l4 18 h-16 z") + line(12, 17, 17, 6, 1.5) + line(6, 17, 18, 17, 1),
    "media-playback-countin.svg": path("M8 3 h8 l4 18 h-16 z") + line(12, 17, 17, 6, 1.5) + path("M3 3 v5 M1 5.5 h4", 1.2),
    "frame-vertical.svg": rect(5, 3, 14, 18) + line(8, 7, 16, 7, 1),
    "frame-horizontal.svg": rect(3, 6, 18, 12) + line(12, 6, 12, 18, 1),
    "frame-text.svg": rect(3, 5, 18, 14) + path("M8 9 h8 M12 9 v7", 1.6),
    "frame-fretboard.svg": rect(6, 3, 12, 18) + "".join(line(6, 7 + 4 * i, 18, 7 + 4 * i, 1) for i in range(3))
                           + "".join(line(9 + 3 * i, 3, 9 + 3 * i, 21, 0.8) for i in range(3)),
    "measure.svg": staff() + line(2, 6, 2, 18, 1.2) + line(22, 6, 22, 18, 1.2),
    "object-select.svg": path("M6 3 v16 l4 -4 l3 6 l2.5 -1 l-3 -6 h6 z", 1.4, "c"),
    "cvcz-icon.svg": page(note(0, cx=10, cy=17, scale=0.6)),
    "help-contents.svg": circle(12, 12, 9.5) + path("M9 9.5 a3 3 0 1 1 4 2.8 c-1 .4 -1 1 -1 2.2", 1.8) + circle(12, 17.5, 1.1, True, 0),
    "go-home.svg": path("M3 12 l9 -8 l9 8 M6 10 v10 h12 v-10") + rect(10, 14, 4, 6),
    "go-previous.svg": path("M15 4 l-8 8 l8 8", 2.2),
    "go-next.svg": path("M9 4 l8 8 l-8 8", 2.2),
    "view-refresh.svg": path("M19 12 a7 7 0 1 1 -2.1 -5") + solid("M20 3 v6 h-6 z"),
    "parentheses.svg": path("M8 3 q-5 9 0 18 M16 3 q5 9 0 18", 1.8),
    "brackets.svg": path("M9 3 h-4 v18 h4 M15 3 h4 v18 h-4", 1.8),
    "braces.svg": path("M9 3 q-3 0 -3 3 v3 q0 3 -3 3 q3 0 3 3 v3 q0 3 3 3 M15 3 q3 0 3 3 v3 q0 3 3 3 q-3 0 -3 3 v3 q0 3 -3 3", 1.5),
    "timesig_allabreve.svg": path("M17 7 a6.5 6.5 0 1 0 0 10", 2.2) + line(12, 2, 12, 22, 1.6),
    "timesig_common.svg": path("M17 7 a6.5 6.5 0 1 0 0 10", 2.2),
    "timesig_prolatio01.svg": prolatio("o", True),
    "timesig_prolatio02.svg": prolatio("o", False),
    "timesig_prolatio03.svg": prolatio("o", True, True),
    "timesig_prolatio04.svg": prolatio("o", False, True),
    "timesig_prolatio05.svg": prolatio("c", True),
    "timesig_prolatio07.svg": prolatio("c", True, True),
    "timesig_prolatio08.svg": prolatio("c", False, True),
    "timesig_prolatio10.svg": path("M6 6.5 A7 7 0 1 1 6 17.5", 2) + circle(12, 12, 1.3, True, 0),
    "timesig_prolatio11.svg": path("M6 6.5 A7 7 0 1 1 6 17.5", 2),
    "edit.svg": path("M4 20 l1 -5 l10 -10 l4 4 l-10 10 z M13 7 l4 4"),
    "edit-reset.svg": path("M5 12 a7 7 0 1 0 2.1 -5") + solid("M4 3 v6 h6 z"),
    "window-close.svg": line(6, 6, 18, 18, 2) + line(18, 6, 6, 18, 2),
    "arrow_up.svg": arrow(12, 20, 12, 4),
    "arrow_down.svg": arrow(12, 4, 12, 20),
    "mail.svg": rect(3, 6, 18, 12, False, 1.5, 1) + path("M3 6 l9 7 l9 -7"),
    "bug.svg": '<ellipse cx="12" cy="14" rx="5" ry="6.5" fill="none" stroke="%s" stroke-width="1.5"/>' % C
               + circle(12, 6, 2.5) + path("M7 11 h-3 M7 15 h-3 M7 19 l-2 2 M17 11 h3 M17 15 h3 M17 19 l2 2 M12 8 v12"),
    "bin.svg": path("M5 6 h14 M9 6 v-2 h6 v2 M6.5 6 l1 15 h9 l1 -15") + line(10, 9, 10, 18, 1) + line(14, 9, 14, 18, 1),
    "note_timewise.svg": staff(2, 14) + note(0, cx=16, cy=15, scale=0.6) + arrow(2, 21, 22, 21),
    "arrowsMoveToTop.svg": line(4, 3, 20, 3, 2) + arrow(12, 21, 12, 7),
    "arrowsMoveToBottom.svg": line(4, 21, 20, 21, 2) + arrow(12, 3, 12, 17),
})


def block(x, y, w, filled=True):
    """A note of the piano roll: a bar as long as the note."""
    return rect(x, y, w, 4.5, filled, 1.3, 1)


def plus(cx, cy):
    return line(cx - 3.5, cy, cx + 3.5, cy, 1.6) + line(cx, cy - 3.5, cx, cy + 3.5, 1.6)


# Strokes of the digits 1 to 4 inside a circle of radius 9.5 about the middle.
DIGITS = {
    1: "M9.8 8.6 l2.7 -2.1 v11",
    2: "M8.8 9.6 a3.3 3.3 0 1 1 5.9 2 l-5.9 5.9 h6.6",
    3: "M8.9 6.5 h6 l-3.4 4.1 a3.5 3.5 0 1 1 -3.1 5.3",
    4: "M13.6 17.5 v-11 l-5.6 8 h7.6",
}

# The piano-roll editor's edit tools and voices.
ICONS.update({
    "preEdit-select.svg": path("M6 3 v16 l4 -4 l3 6 l2.6 -1.2 l-3 -6 h5.6 z", 1.4),
    "preEdit-insertNote.svg": block(2, 14, 12) + plus(18, 7),
    "preEdit-appendChord.svg": block(2, 16, 12) + block(2, 9.5, 12, False) + plus(19, 6),
    "preEdit-cutNote.svg": block(2, 10, 8) + block(14, 10, 8) + line(12, 4, 12, 20.5, 1.2) + line(10.5, 4, 13.5, 4, 1.2),
    "preEdit-eraseNote.svg": block(2, 10, 11, False) + line(16, 9, 21.5, 14.5, 1.8) + line(21.5, 9, 16, 14.5, 1.8),
    "preEdit-changeLength.svg": block(2, 6, 12) + line(3, 17, 21, 17) + path("M6 14 l-3 3 l3 3 M18 14 l3 3 l-3 3"),
    "preEdit-tie.svg": block(2, 13, 8) + block(14, 13, 8) + path("M5 10.5 q7 -6 14 0", 1.6),
})
for n, d in DIGITS.items():
    ICONS["voice-%d.svg" % n] = circle(12, 12, 9.5, False, 1.4) + path(d, 1.6)


def png(width, height, pixel):
    """A minimal RGBA PNG."""
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def program_icon(x, y):
    """A blue disc with a white note head and stem."""
    cx, cy, r = 31.5, 31.5, 30
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if d2 > r * r:
        return (0, 0, 0, 0)
    hx, hy = x - 26, y - 42
    inside_head = ((hx * 0.94 + hy * 0.34) / 9.5) ** 2 + ((-hx * 0.34 + hy * 0.94) / 6.5) ** 2 <= 1
    inside_stem = 33 <= x <= 36 and 14 <= y <= 42
    if inside_head or inside_stem:
        return (255, 255, 255, 255)
    return (36, 86, 170, 255)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(out, name), "w") as f:
            f.write(svg(body))
    with open(os.path.join(out, "canzo.png"), "wb") as f:
        f.write(png(64, 64, program_icon))


if __name__ == "__main__":
    main()
