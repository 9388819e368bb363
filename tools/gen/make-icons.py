#!/usr/bin/env python3
"""Draws the application icon (a dartboard with a dart in the treble 20) as SVG and
renders the PNG sizes of the hicolor theme from it with rsvg-convert (Debian package
librsvg2-bin). Run by hand from the project root; the results are committed:

    python3 tools/gen/make-icons.py dist/linux/icons
"""
import math
import os
import subprocess
import sys

APP_ID = "org.ochebox.Ochebox"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

BLACK = "#1b1b1b"
CREAM = "#f3e6c4"
RED = "#d12b2b"
GREEN = "#1f8f4a"


def wedge(cx, cy, r_in, r_out, a0, a1, fill):
    """An annular sector between two radii and two angles (degrees, clockwise from up)."""
    def pt(r, a):
        t = math.radians(a)
        return cx + r * math.sin(t), cy - r * math.cos(t)
    x0, y0 = pt(r_out, a0)
    x1, y1 = pt(r_out, a1)
    x2, y2 = pt(r_in, a1)
    x3, y3 = pt(r_in, a0)
    return (f'<path d="M{x0:.3f},{y0:.3f} A{r_out},{r_out} 0 0 1 {x1:.3f},{y1:.3f} '
            f'L{x2:.3f},{y2:.3f} A{r_in},{r_in} 0 0 0 {x3:.3f},{y3:.3f} Z" fill="{fill}"/>')


def svg():
    c = 128
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        f'<circle cx="{c}" cy="{c}" r="124" fill="{BLACK}"/>',
    ]
    # Rings from the outside in: double, outer single, treble, inner single.
    rings = ((92, 104, True), (66, 92, False), (56, 66, True), (18, 56, False))
    for i in range(20):
        a0 = i * 18 - 9
        a1 = a0 + 18
        dark = i % 2 == 0
        for r_in, r_out, scoring in rings:
            if scoring:
                fill = RED if dark else GREEN
            else:
                fill = BLACK if dark else CREAM
            parts.append(wedge(c, c, r_in, r_out, a0, a1, fill))
    # Wires between the beds.
    for i in range(20):
        t = math.radians(i * 18 - 9)
        x0, y0 = c + 18 * math.sin(t), c - 18 * math.cos(t)
        x1, y1 = c + 104 * math.sin(t), c - 104 * math.cos(t)
        parts.append(f'<line x1="{x0:.3f}" y1="{y0:.3f}" x2="{x1:.3f}" y2="{y1:.3f}" '
                     'stroke="#9a9a9a" stroke-width="1.2"/>')
    for r in (18, 56, 66, 92, 104):
        parts.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#9a9a9a" stroke-width="1.2"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="18" fill="{GREEN}" stroke="#9a9a9a" stroke-width="1.2"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="8" fill="{RED}" stroke="#9a9a9a" stroke-width="1.2"/>')
    # A dart in the treble 20: barrel and flight, pointing into the board.
    tip_x, tip_y = c, c - 61
    parts.append(f'<g transform="rotate(40 {tip_x} {tip_y})">'
                 f'<path d="M{tip_x},{tip_y} L{tip_x - 1.5},{tip_y - 12} L{tip_x + 1.5},{tip_y - 12} Z" fill="#d8d8d8"/>'
                 f'<rect x="{tip_x - 4}" y="{tip_y - 36}" width="8" height="24" rx="3" fill="#3a6fd8" '
                 'stroke="#1b1b1b" stroke-width="1"/>'
                 f'<rect x="{tip_x - 1.5}" y="{tip_y - 48}" width="3" height="12" fill="#e0e0e0"/>'
                 f'<path d="M{tip_x},{tip_y - 46} L{tip_x - 11},{tip_y - 66} L{tip_x},{tip_y - 60} '
                 f'L{tip_x + 11},{tip_y - 66} Z" fill="#f2b01e" stroke="#1b1b1b" stroke-width="1"/>'
                 '</g>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "dist/linux/icons"
    os.makedirs(out, exist_ok=True)
    svg_path = os.path.join(out, APP_ID + ".svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        png = os.path.join(out, f"{APP_ID}-{size}.png")
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg_path], check=True)


if __name__ == "__main__":
    main()
