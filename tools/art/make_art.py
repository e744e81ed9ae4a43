#!/usr/bin/env python3
"""Writes the game's art into assets/ as SVG files, from the list tools/art/art.list and the icon set
Game Icons (npm package @iconify-json/game-icons, CC BY 3.0), and credits the set in assets/CREDITS.md.

    npm install --prefix build/icon-set @iconify-json/game-icons@1.2.4
    python3 tools/art/make_art.py                  # every line of the list
    python3 tools/art/make_art.py --only ui/item/  # the lines whose path starts so

The written files are committed and are what the game reads; the game and its build never need the set,
npm or this tool. A line of the list:

    <sprite path>  <icons>  <colour>  [key=value ...]

    sprite path   resource path; the file is assets/<path>.svg
    icons         "-" for none, or layers joined with "+", the first drawn first:
                  name[:#RRGGBB][@x,y,size[,degrees]]
                  name: an icon of the set; colour: this layer's own; x, y: its centre as fractions of
                  the image (0,0 top left); size: its side as a fraction of the image's shorter side
                  (1, or 0.72 over a background); degrees: turned clockwise
    colour        the icons' fill, #RRGGBB ("-" when there are no icons)
    size=WxH      the sprite's size in pixels (64x64)
    bg=shape[/#RRGGBB[/#RRGGBB]]
                  a background drawn under the icons, from BACKGROUNDS below, with its colours
    slice=N or slice=L,B,R,T
                  nine-slice borders in pixels: writes assets/<path>.sprite.json beside the image
    recipe=name   a composition drawn by a function of RECIPES below (the title screen's art, the maps'
                  pictures, the weather, the opening cinematic's storm at sea, and shapes no icon gives:
                  the aim line, the pack on the back)
    text=..., sub=...
                  the text a recipe writes, and a smaller line under it (no spaces)
    map=Name      the map a recipe draws (assets/Prefabs/map/<Name>.json: the mini map's picture)
    view=Path     the view template a recipe draws from (Prefabs/view/BigMapView: the world map's picture)

Icons get a dark outline and a soft shadow so that they read on any ground.
"""

import argparse
import json
import math
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from glyphs import Font  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / 'assets'
LIST = ROOT / 'tools' / 'art' / 'art.list'
DEFAULT_ICONS = ROOT / 'build' / 'icon-set' / 'node_modules' / '@iconify-json' / 'game-icons'
TYPEFACE = Path('/usr/share/fonts/truetype/wqy/wqy-microhei.ttc')  # the game's own (fonts-wqy-microhei)


class ListError(Exception):
    pass


# ---- colours ----------------------------------------------------------------------------------------------

def rgb(hex_colour):
    if not re.fullmatch(r'#[0-9A-Fa-f]{6}', hex_colour):
        raise ListError(f'"{hex_colour}" is no colour (#RRGGBB)')
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def hexc(c):
    return '#%02X%02X%02X' % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    """a towards b by t (0..1), colours as #RRGGBB."""
    ca, cb = rgb(a), rgb(b)
    return hexc([x + (y - x) * t for x, y in zip(ca, cb)])


def lighter(c, t):
    return mix(c, '#FFFFFF', t)


def darker(c, t):
    return mix(c, '#000000', t)


def n(v):
    """A number as short as SVG allows."""
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


# ---- the icon set -----------------------------------------------------------------------------------------

class IconSet:
    def __init__(self, folder):
        folder = Path(folder)
        try:
            data = json.loads((folder / 'icons.json').read_text())
            self.info = json.loads((folder / 'info.json').read_text())
            self.package = json.loads((folder / 'package.json').read_text())
        except OSError as e:
            sys.exit(f'make_art: the icon set is not at {folder} ({e.strerror}); fetch it with\n'
                     f'  npm install --prefix build/icon-set @iconify-json/game-icons@1.2.4\n'
                     f'or name its folder with --icons')
        self.size = data.get('width', 16), data.get('height', 16)
        self.icons = data['icons']
        for name, alias in data.get('aliases', {}).items():
            if alias.get('parent') in self.icons and set(alias) == {'parent'}:
                self.icons[name] = self.icons[alias['parent']]

    def body(self, name):
        icon = self.icons.get(name)
        if icon is None:
            raise ListError(f'the set has no icon "{name}"')
        if (icon.get('width', self.size[0]), icon.get('height', self.size[1])) != (512, 512):
            raise ListError(f'icon "{name}" is not 512 x 512')
        return icon['body']


# ---- the list ---------------------------------------------------------------------------------------------

class Layer:
    def __init__(self, text):
        m = re.fullmatch(r'([a-z0-9-]+)(?::(#[0-9A-Fa-f]{6}))?(?:@([-0-9.,]+))?', text)
        if not m:
            raise ListError(f'"{text}" is no icon layer (name[:#RRGGBB][@x,y,size[,degrees]])')
        self.name, self.colour = m.group(1), m.group(2)
        self.place = None
        if m.group(3):
            values = [float(v) for v in m.group(3).split(',')]
            if len(values) not in (3, 4):
                raise ListError(f'"{text}": a place is x,y,size or x,y,size,degrees')
            self.place = values + [0.0] * (4 - len(values))


class Entry:
    def __init__(self, line_no, tokens):
        self.line = line_no
        if len(tokens) < 3:
            raise ListError('a line holds a path, icons and a colour')
        self.path, icons, self.colour = tokens[:3]
        if not re.fullmatch(r'[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*', self.path):
            raise ListError(f'"{self.path}" is no sprite path')
        self.layers = [] if icons == '-' else [Layer(t) for t in icons.split('+')]
        if self.colour != '-':
            rgb(self.colour)
        elif self.layers:
            raise ListError('icons need a colour')
        self.options = {}
        for t in tokens[3:]:
            key, eq, value = t.partition('=')
            if not eq or key not in ('size', 'bg', 'slice', 'recipe', 'text', 'sub', 'map', 'view'):
                raise ListError(f'"{t}" is no option (size=, bg=, slice=, recipe=, text=, sub=, map=, view=)')
            self.options[key] = value
        m = re.fullmatch(r'(\d+)x(\d+)', self.options.get('size', '64x64'))
        if not m or not all(0 < int(v) <= 4096 for v in m.groups()):
            raise ListError('size is WxH in pixels, up to 4096')
        self.width, self.height = int(m.group(1)), int(m.group(2))
        self.background = None
        if 'bg' in self.options:
            shape, *colours = self.options['bg'].split('/')
            if shape not in BACKGROUNDS:
                raise ListError(f'no background "{shape}"; there are {", ".join(sorted(BACKGROUNDS))}')
            for c in colours:
                rgb(c)
            self.background = (shape, colours)
        self.slice = None
        if 'slice' in self.options:
            parts = self.options['slice'].split(',')
            if len(parts) not in (1, 4) or not all(p.isdigit() for p in parts):
                raise ListError('slice is N or L,B,R,T in pixels')
            self.slice = [int(p) for p in parts] * (4 if len(parts) == 1 else 1)
        recipe = self.options.get('recipe')
        if recipe is not None and recipe not in RECIPES:
            raise ListError(f'no recipe "{recipe}"; there are {", ".join(sorted(RECIPES))}')

    def icon_names(self):
        names = [layer.name for layer in self.layers] + RECIPE_ICONS.get(self.options.get('recipe'), [])
        if self.options.get('recipe') == 'minimap':
            names += [icon for _, icon, _ in map_pieces(self)[1]]
        return names


def read_list(path):
    entries, errors, seen = [], [], {}
    for no, raw in enumerate(Path(path).read_text(encoding='utf-8').splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        try:
            e = Entry(no, line.split())
            if e.path in seen:
                raise ListError(f'"{e.path}" is already made on line {seen[e.path]}')
            seen[e.path] = no
            entries.append(e)
        except ListError as err:
            errors.append(f'{path}:{no}: {err}')
    if errors:
        sys.exit('\n'.join(errors))
    return entries


# ---- drawing ----------------------------------------------------------------------------------------------

class Drawing:
    """One SVG image being written: its size, gradients and shapes."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.parts = [], []

    def gradient(self, stops, vertical=True, radial=False, centre=(0.5, 0.5), radius=0.5):
        gid = f'g{len(self.defs)}'
        stop_text = ''.join(
            f'<stop offset="{n(o)}" stop-color="{c}"' + (f' stop-opacity="{n(a)}"' if a < 1 else '') + '/>'
            for o, c, a in ((s + (1,))[:3] for s in stops))
        # Over the shape's box, in percentages: the renderer reads plain numbers as user units.
        if radial:
            self.defs.append(f'<radialGradient id="{gid}" cx="{n(centre[0] * 100)}%" cy="{n(centre[1] * 100)}%" '
                             f'r="{n(radius * 100)}%">{stop_text}</radialGradient>')
        else:
            x2, y2 = ('0', '100%') if vertical else ('100%', '0')
            self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
                             f'{stop_text}</linearGradient>')
        return f'url(#{gid})'

    def add(self, svg):
        self.parts.append(svg)

    def text(self, comment):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        defs = f'<defs>{"".join(self.defs)}</defs>' if self.defs else ''
        return f'{head}\n<!-- {comment} -->\n{defs}\n' + '\n'.join(self.parts) + '\n</svg>\n'


def rounded(x, y, w, h, r, **attrs):
    a = ''.join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}"{a}/>'


def circle(cx, cy, r, **attrs):
    a = ''.join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{a}/>'


def icon(d, icons, name, colour, cx, cy, side, degrees=0.0, outline=True, shadow=True, flat=False, opacity=1.0):
    """One icon of the set, centred at (cx, cy) with the given side in pixels."""
    body = icons.body(name)
    k = side / 512
    place = f'translate({n(cx)} {n(cy)})' + (f' rotate({n(degrees)})' if degrees else '') + \
            f' translate({n(-side / 2)} {n(-side / 2)}) scale({n(k) if k >= 0.01 else f"{k:.4f}"})'
    group_opacity = f' opacity="{n(opacity)}"' if opacity < 1 else ''
    if shadow:
        off = max(1.0, side * 0.03)
        d.add(f'<g transform="translate({n(off * 0.6)} {n(off)}) {place}" fill-opacity="0.35"{group_opacity}>'
              f'{body.replace("currentColor", "#000000")}</g>')
    if outline:
        edge = darker(colour, 0.78)
        d.add(f'<g transform="{place}" stroke="{edge}" stroke-width="{n(max(18, 1.6 / k))}" '
              f'stroke-linejoin="round"{group_opacity}>{body.replace("currentColor", edge)}</g>')
    paint = colour if flat else d.gradient([(0, lighter(colour, 0.35)), (1, darker(colour, 0.12))])
    d.add(f'<g transform="{place}"{group_opacity}>{body.replace("currentColor", paint)}</g>')


# Backgrounds: each draws under the icons, over the whole image, in its colours (defaults in the call).

def pick(colours, *defaults):
    """The colours given, the defaults standing in for those left out."""
    return list(colours[:len(defaults)]) + list(defaults[len(colours):])


def bg_disc(d, colours):
    c = pick(colours, '#3A4350')[0]
    w, h = d.width, d.height
    r = min(w, h) / 2 - max(1, min(w, h) * 0.03)
    d.add(circle(w / 2, h / 2, r, fill=d.gradient([(0, lighter(c, 0.25)), (0.75, c), (1, darker(c, 0.35))],
                                                  radial=True, centre=(0.5, 0.35), radius=0.7),
                 stroke=darker(c, 0.6), stroke_width=n(max(1, r * 0.06))))


def plate(d, colour, corner, lift, edge):
    """A rounded plate over the image, a little inside its edge, shaded from top to bottom; its margin."""
    w, h = d.width, d.height
    m = max(1, min(w, h) * 0.04)
    d.add(rounded(m, m, w - 2 * m, h - 2 * m, min(w, h) * corner,
                  fill=d.gradient([(0, lighter(colour, lift)), (1, darker(colour, 0.25))]),
                  stroke=edge, stroke_width=n(m)))
    return m


def bg_tile(d, colours):
    c = pick(colours, '#3A4350')[0]
    plate(d, c, 0.18, 0.18, darker(c, 0.6))


def bg_blueprint(d, colours):
    w, h = d.width, d.height
    m = plate(d, pick(colours, '#21508E')[0], 0.06, 0.1, '#0C2444')
    step = (w - 2 * m) / 8
    lines = ''.join(f'M{n(m + i * step)} {n(m)}V{n(h - m)}M{n(m)} {n(m + i * step)}H{n(w - m)}' for i in range(1, 8))
    d.add(f'<path d="{lines}" stroke="#FFFFFF" stroke-opacity="0.14" stroke-width="{n(max(0.5, m * 0.3))}"/>')
    d.add(rounded(m * 3, m * 3, w - 6 * m, h - 6 * m, min(w, h) * 0.03, fill='none', stroke='#FFFFFF',
                  stroke_opacity='0.35', stroke_width=n(max(0.6, m * 0.4))))


def bg_panel(d, colours):
    """A dialog's panel: dark wood in a broad metal rim with rivets in the corners (for nine slices of at
    least 40 pixels)."""
    fill, edge = pick(colours, '#2E2620', '#A07A45')
    w, h = d.width, d.height
    d.add(rounded(1, 1, w - 2, h - 2, 18, fill=d.gradient([(0, lighter(edge, 0.25)), (0.5, edge),
                                                           (1, darker(edge, 0.45))]),
                  stroke=darker(fill, 0.7), stroke_width='2'))
    d.add(rounded(8, 8, w - 16, h - 16, 11, fill=d.gradient([(0, lighter(fill, 0.1)), (1, darker(fill, 0.2))]),
                  stroke=darker(edge, 0.6), stroke_width='2'))
    d.add(rounded(9.5, 10, w - 19, h - 20, 10, fill='none', stroke='#000000', stroke_opacity='0.3',
                  stroke_width='3'))
    d.add(rounded(14, 14, w - 28, h - 28, 7, fill='none', stroke=lighter(edge, 0.3), stroke_opacity='0.3',
                  stroke_width='1.2'))
    rivet = d.gradient([(0, lighter(edge, 0.6)), (1, darker(edge, 0.4))], radial=True, centre=(0.35, 0.35))
    for x, y in ((4.5, 4.5), (w - 4.5, 4.5), (4.5, h - 4.5), (w - 4.5, h - 4.5)):
        d.add(circle(x + (8 if x < w / 2 else -8), y + (8 if y < h / 2 else -8), 4.5, fill=rivet,
                     stroke=darker(edge, 0.65), stroke_width='1'))


def bg_button(d, colours):
    """A button's plate: raised, with a light edge and a sheen on its upper half (for nine slices)."""
    fill, edge = pick(colours, '#7A4A22', '#E0B060')
    w, h = d.width, d.height
    r = min(14, h / 3)
    d.add(rounded(1, 2, w - 2, h - 3, r, fill='#000000', fill_opacity='0.45'))
    d.add(rounded(1, 1, w - 2, h - 3, r,
                  fill=d.gradient([(0, lighter(fill, 0.3)), (0.5, fill), (1, darker(fill, 0.35))]),
                  stroke=edge, stroke_width='2.5'))
    d.add(rounded(5, 4, w - 10, h / 2 - 4, r - 3, fill='#FFFFFF', fill_opacity='0.12'))


def bg_slot(d, colours):
    """A sunken card or slot (for nine slices)."""
    fill, edge = pick(colours, '#1C1815', '#6E5535')
    w, h = d.width, d.height
    d.add(rounded(1, 1, w - 2, h - 2, 12, fill=d.gradient([(0, darker(fill, 0.3)), (1, lighter(fill, 0.06))]),
                  stroke=edge, stroke_width='2'))
    for i, a in enumerate((0.35, 0.2, 0.1)):
        d.add(rounded(3 + i * 2, 3 + i * 2, w - 6 - i * 4, h - 6 - i * 4, 10, fill='none', stroke='#000000',
                      stroke_opacity=n(a), stroke_width='2'))
    d.add(rounded(1.5, 1.5, w - 3, h - 3, 11.5, fill='none', stroke=lighter(edge, 0.4), stroke_opacity='0.25',
                  stroke_width='1'))


def bg_round(d, colours):
    """A round button."""
    fill, edge = pick(colours, '#7A4A22', '#E0B060')
    w, h = d.width, d.height
    r = min(w, h) / 2 - 2
    d.add(circle(w / 2, h / 2 + 1, r, fill='#000000', fill_opacity='0.45'))
    d.add(circle(w / 2, h / 2, r, fill=d.gradient([(0, lighter(fill, 0.35)), (1, darker(fill, 0.3))]),
                 stroke=edge, stroke_width=n(max(1.5, r * 0.1))))
    d.add(f'<ellipse cx="{n(w / 2)}" cy="{n(h / 2 - r * 0.42)}" rx="{n(r * 0.62)}" ry="{n(r * 0.36)}" '
          f'fill="#FFFFFF" fill-opacity="0.14"/>')


def bg_toast(d, colours):
    """A dark, see-through bubble for short messages (for nine slices)."""
    fill = pick(colours, '#101418')[0]
    w, h = d.width, d.height
    d.add(rounded(1, 1, w - 2, h - 2, min(14, h / 2 - 1), fill=fill, fill_opacity='0.82',
                  stroke='#FFFFFF', stroke_opacity='0.18', stroke_width='1.5'))


def bg_frame(d, colours):
    """A glowing rim round a card, open in the middle: the mark of a selected cell (for nine slices)."""
    edge = pick(colours, '#F2C46A')[0]
    w, h = d.width, d.height
    d.add(rounded(2, 2, w - 4, h - 4, 12, fill='none', stroke=edge, stroke_opacity='0.35', stroke_width='4'))
    d.add(rounded(3.5, 3.5, w - 7, h - 7, 10.5, fill='none', stroke=lighter(edge, 0.35), stroke_width='2.5'))


BACKGROUNDS = {'disc': bg_disc, 'tile': bg_tile, 'blueprint': bg_blueprint, 'panel': bg_panel,
               'button': bg_button, 'slot': bg_slot, 'round': bg_round, 'toast': bg_toast, 'frame': bg_frame}


# ---- recipes: the title screen's compositions -------------------------------------------------------------

_FONT = None


def typeface():
    global _FONT
    if _FONT is None:
        if not TYPEFACE.exists():
            sys.exit(f'make_art: the typeface {TYPEFACE} is missing (Debian package fonts-wqy-microhei)')
        _FONT = Font(TYPEFACE)
    return _FONT


def lettering(d, text, cx, baseline, height, fill, spacing=0.06, edge='#1A0F08', glow=None, max_width=None):
    """The text in the game's typeface, centred at cx, its capitals about height pixels tall (less when it
    would be wider than max_width): a gradient fill over a thick dark edge and a shadow."""
    font = typeface()
    path, advance = font.text_path(text, spacing)
    k = height / (font.units_per_em * 0.72)
    if max_width and advance * k > max_width:
        k = max_width / advance
        height = k * font.units_per_em * 0.72
    place = f'translate({n(cx - advance * k / 2)} {n(baseline)}) scale({k:.5f})'
    unit = 1 / k
    if glow:
        d.add(f'<g transform="{place}" fill="{glow}" stroke="{glow}" stroke-width="{n(unit * height * 0.22)}" '
              f'stroke-linejoin="round" opacity="0.35"><path d="{path}"/></g>')
    d.add(f'<g transform="translate({n(height * 0.04)} {n(height * 0.07)}) {place}" fill="#000000" '
          f'stroke="#000000" stroke-width="{n(unit * height * 0.12)}" stroke-linejoin="round" opacity="0.55">'
          f'<path d="{path}"/></g>')
    d.add(f'<g transform="{place}" fill="{edge}" stroke="{edge}" stroke-width="{n(unit * height * 0.12)}" '
          f'stroke-linejoin="round"><path d="{path}"/></g>')
    paint = d.gradient([(0, lighter(fill, 0.55)), (0.55, fill), (1, darker(fill, 0.3))])
    d.add(f'<g transform="{place}" fill="{paint}" stroke="{lighter(fill, 0.2)}" '
          f'stroke-width="{n(unit * height * 0.025)}"><path d="{path}"/></g>')
    return advance * k


def ridge(rng, width, base, rise, step, jag):
    """Points of a mountain ridge across the width: y = base - height, in pixels."""
    points, x = [], -step
    while x <= width + step:
        t = x / width
        y = base - rise * (0.55 + 0.45 * math.sin(t * 5.1 + 1.3) * math.cos(t * 2.3)) - rng.uniform(0, jag)
        points.append((x, y))
        x += step * rng.uniform(0.6, 1.4)
    return points


def fill_below(points, bottom, colour, **attrs):
    a = ''.join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    d = 'M' + ' L'.join(f'{n(x)} {n(y)}' for x, y in points) + f' L{n(points[-1][0])} {n(bottom)} ' \
        f'L{n(points[0][0])} {n(bottom)}Z'
    return f'<path d="{d}" fill="{colour}"{a}/>'


def height_at(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def recipe_title_background(d, icons, entry):
    """Dusk over a wooded valley: stars, a moon with bats, three ridges of mountains with pines and a deer,
    and a tent by a campfire whose embers rise as ash."""
    w, h = d.width, d.height
    rng = random.Random(7)
    d.add(f'<rect width="{w}" height="{h}" fill="' + d.gradient(
        [(0, '#0B1322'), (0.28, '#1E2548'), (0.42, '#4E3252'), (0.52, '#A8553A'), (0.6, '#E0904A')]) + '"/>')
    for _ in range(70):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.4), rng.uniform(0.5, 1.5)
        d.add(circle(x, y, r, fill='#FFF6E0', fill_opacity=n(rng.uniform(0.25, 0.8))))
    mx, my = w * 0.58, h * 0.2
    d.add(circle(mx, my, 120, fill=d.gradient([(0, '#F6E7C8', 0.4), (1, '#F6E7C8', 0)], radial=True)))
    d.add(circle(mx, my, 44, fill=d.gradient([(0, '#FFF8E6'), (1, '#E8D2A8')], radial=True, centre=(0.4, 0.4))))
    d.add(circle(mx + 14, my - 8, 7, fill='#D9C196', fill_opacity='0.6'))
    d.add(circle(mx - 12, my + 12, 5, fill='#D9C196', fill_opacity='0.5'))
    for bx, by, side, turn in ((0.53, 0.27, 26, -8), (0.64, 0.13, 20, 10), (0.67, 0.24, 16, 4)):
        icon(d, icons, 'bat', '#0E0F1C', w * bx, h * by, side, degrees=turn, outline=False, shadow=False, flat=True)
    layers = [(h * 0.62, h * 0.2, '#3A2A45', 0.55), (h * 0.74, h * 0.15, '#261C30', 0.75),
              (h * 0.88, h * 0.1, '#130E18', 1.0)]
    for i, (base, rise, colour, pine_scale) in enumerate(layers):
        points = ridge(rng, w, base, rise, 38 - i * 6, 18 - i * 4)
        d.add(fill_below(points, h, colour))
        for _ in range(9 + 5 * i):
            x = rng.uniform(0, w)
            side = rng.uniform(46, 80) * pine_scale
            icon(d, icons, 'pine-tree', colour, x, height_at(points, x) - side * 0.42 + 4, side,
                 outline=False, shadow=False, flat=True)
        if i == 1:
            x = w * 0.13
            icon(d, icons, 'deer', colour, x, height_at(points, x) - 24, 56, outline=False, shadow=False, flat=True)
    fx, fy = w * 0.36, h * 0.9
    d.add(circle(fx, fy, 230, fill=d.gradient([(0, '#FF9A3C', 0.55), (0.4, '#FF7A2C', 0.18), (1, '#FF7A2C', 0)],
                                               radial=True)))
    icon(d, icons, 'camping-tent', '#5A4A3A', fx + 92, fy - 26, 92)
    icon(d, icons, 'campfire', '#F08A30', fx, fy - 16, 74)
    for _ in range(40):
        t = rng.random()
        x = fx + rng.uniform(-30, 30) + (t * 160) * rng.uniform(-0.6, 0.9)
        y = fy - 40 - t * h * 0.55
        d.add(circle(x, y, rng.uniform(0.8, 2.2), fill=rng.choice(['#FFB35A', '#FFD27A', '#C8C0B8']),
                     fill_opacity=n(0.85 - t * 0.6)))
    d.add(f'<rect width="{w}" height="{h}" fill="' +
          d.gradient([(0, '#000000', 0), (0.7, '#000000', 0), (1, '#000000', 0.45)], radial=True, radius=0.75) + '"/>')


def recipe_logo(d, icons, entry):
    """The game's name in its typeface over an emblem: an axe and a bow crossed over a sunset disc with
    pines along its foot."""
    w, h = d.width, d.height
    text = entry.options.get('text', 'ASHVALE')
    colour = entry.colour if entry.colour != '-' else '#F2C46A'
    cx, cy = w / 2, h * 0.5
    r = h * 0.37
    d.add(circle(cx, cy, r * 1.3, fill=d.gradient([(0, '#FFB060', 0.35), (1, '#FFB060', 0)], radial=True)))
    d.add(circle(cx, cy, r, fill=d.gradient([(0, '#F5B15A'), (0.55, '#B8502E'), (1, '#3B1E2A')]),
                 stroke='#1A0F08', stroke_width='4'))
    d.add(circle(cx, cy, r - 6, fill='none', stroke='#F2D29A', stroke_opacity='0.6', stroke_width='2'))
    for dx, side in ((-0.55, 0.5), (-0.28, 0.68), (0.05, 0.55), (0.32, 0.7), (0.6, 0.48)):
        icon(d, icons, 'pine-tree', '#24141E', cx + dx * r, cy + r * (0.74 - side * 0.42), r * side,
             outline=False, shadow=False, flat=True)
    icon(d, icons, 'wood-axe', '#9A948A', cx - r * 0.1, cy - r * 0.1, r * 2.25)
    icon(d, icons, 'pocket-bow', '#9A7040', cx + r * 0.1, cy - r * 0.1, r * 2.25, degrees=90)
    wide = len(text) > 3
    height = h * (0.34 if wide else 0.48)
    lettering(d, text, cx, h * (0.64 if wide else 0.62), height, colour,
              spacing=0.08 if wide else 0.2, glow='#FFB060', max_width=w * 0.94)
    sub = entry.options.get('sub')
    if sub:
        lettering(d, sub, cx, h * 0.95, h * 0.11, '#E8D8B8', spacing=0.3)


def recipe_splash(d, icons, entry):
    """The splash: a campfire emblem and the game's name, on black."""
    w, h = d.width, d.height
    cx = h * 0.5
    d.add(circle(cx, h / 2, h * 0.42, fill=d.gradient([(0, '#FF9A3C', 0.4), (1, '#FF9A3C', 0)], radial=True)))
    d.add(circle(cx, h / 2, h * 0.34, fill='none', stroke='#C08A3E', stroke_width='3'))
    icon(d, icons, 'campfire', '#F08A30', cx, h / 2, h * 0.5)
    lettering(d, entry.options.get('text', 'ASHVALE'), h + (w - h) / 2, h / 2 + h * 0.15, h * 0.3,
              entry.colour if entry.colour != '-' else '#E8C89A', spacing=0.12, max_width=w - h - 16)


def map_pieces(entry):
    """What the mini map of entry's map shows: the ground's colour, and for each pictured object (its
    sprite's line has an icon) its place and side in the picture's pixels with its icon and colour."""
    name = entry.options.get('map', '')
    try:
        tmpl = json.loads((ASSETS / 'Prefabs' / 'map' / f'{name}.json').read_text(encoding='utf-8'))
    except (OSError, ValueError) as e:
        raise ListError(f'the map "{name}" cannot be read ({e})')
    script = next((c for c in tmpl.get('components', []) if c.get('type') == 'MapScript'), None)
    if not script or not all(v > 0 for v in script.get('m_mapSize', [0, 0])):
        raise ListError(f'the map "{name}" has no MapScript with a size')
    (cx, cy), (mw, mh) = script.get('m_mapCenter', [0, 0]), script['m_mapSize']
    kx, ky = entry.width / mw, entry.height / mh
    art = {e.path: e for e in read_list(LIST)}
    ground, pieces = '#4A4036', []

    def walk(node, ox, oy):
        nonlocal ground
        if node.get('active', True) is False:
            return
        px, py = ox + node.get('position', [0, 0])[0], oy + node.get('position', [0, 0])[1]
        for c in node.get('components', []):
            line = art.get(c.get('m_sprite', '')) if c.get('type') == 'SpriteRenderer' else None
            if not line:
                continue
            w, h = c.get('m_size', [1, 1])
            if c.get('m_sortingOrder', 0) <= -100:
                if line.background and line.background[1]:
                    ground = line.background[1][0]
            elif line.layers:
                layer = line.layers[0]
                place = ((px - cx) * kx + entry.width / 2, entry.height / 2 - (py - cy) * ky, min(w * kx, h * ky))
                pieces.append((place, layer.name, layer.colour or line.colour))
        for child in node.get('children', []):
            walk(child, px, py)

    walk(tmpl, 0, 0)
    return ground, pieces


def recipe_minimap(d, icons, entry):
    """A map's picture for the mini map, drawn from its template: its ground seen from above with a faint
    grid, and each pictured object as its icon where it stands, framed."""
    w, h = d.width, d.height
    ground, pieces = map_pieces(entry)
    base = lighter(ground, 0.12)
    d.add(f'<rect width="{w}" height="{h}" fill="' + d.gradient([(0, lighter(base, 0.1)), (1, darker(base, 0.15))]) + '"/>')
    step = max(w, h) / 12
    lines = ''.join(f'M{n(x * step)} 0V{n(h)}' for x in range(1, int(w / step) + 1)) + \
        ''.join(f'M0 {n(y * step)}H{n(w)}' for y in range(1, int(h / step) + 1))
    d.add(f'<path d="{lines}" stroke="#FFFFFF" stroke-opacity="0.08" stroke-width="1"/>')
    for (x, y, side), name, colour in pieces:
        icon(d, icons, name, colour, x, y, max(side, 10), shadow=False)
    d.add(rounded(1.5, 1.5, w - 3, h - 3, 6, fill='none', stroke=darker(ground, 0.6), stroke_width='3'))
    d.add(f'<rect width="{w}" height="{h}" fill="' +
          d.gradient([(0, '#000000', 0), (0.75, '#000000', 0), (1, '#000000', 0.35)], radial=True, radius=0.75) + '"/>')


# The world map's ground by the kind of place a map is (its button's picture "ui/common/bigmap/map_<kind>"):
# land colour, and the icons scattered around it.
WORLD_KINDS = {'home': ('#6E6252', ['rock']), 'cave': ('#6E6252', ['rock', 'cave-entrance']),
               'jungle': ('#3E6A34', ['pine-tree', 'oak']), 'town': ('#7A7262', ['house', 'village']),
               'seaside': ('#C8B07A', ['palm-tree']), 'pier': ('#8A765A', ['anchor', 'wooden-pier']),
               'base': ('#5A5E64', ['barracks', 'radar-dish'])}


def world_places(entry):
    """The map buttons of the world map's template (assets/<entry's view>.json): for each, its place in the
    picture's pixels and its kind, in template order."""
    path = ASSETS / (entry.options.get('view', '') + '.json')
    try:
        tmpl = json.loads(path.read_text(encoding='utf-8'))
    except (OSError, ValueError) as e:
        raise ListError(f'the view "{path}" cannot be read ({e})')
    places = []

    def walk(node):
        for c in node.get('components', []):
            sprite = c.get('m_sprite', '') if c.get('type') == 'Image' else ''
            if sprite.startswith('ui/common/bigmap/map_'):
                x, y = node['rect']['anchoredPosition']
                places.append((entry.width / 2 + x, entry.height / 2 - y, sprite.rsplit('_', 1)[1]))
        for child in node.get('children', []):
            walk(child)

    walk(tmpl)
    if not places:
        raise ListError(f'the view "{path}" has no map buttons')
    return places


def recipe_worldmap(d, icons, entry):
    """The world map's picture: a sea with waves and an island whose regions take the colour and the
    landmarks of the maps the template places on them, joined by a dotted road in the template's order."""
    w, h = d.width, d.height
    rng = random.Random(11)
    d.add(f'<rect width="{w}" height="{h}" fill="' + d.gradient([(0, '#1E4A6A'), (1, '#12304A')]) + '"/>')
    for _ in range(40):
        icon(d, icons, 'waves', '#3E7A9A', rng.uniform(0, w), rng.uniform(0, h), rng.uniform(26, 40),
             outline=False, shadow=False, flat=True, opacity=0.5)
    places = world_places(entry)
    for x, y, _ in places:
        d.add(circle(x, y, 175, fill='#D8C490'))
    for x, y, kind in places:
        d.add(circle(x, y, 150, fill=WORLD_KINDS.get(kind, WORLD_KINDS['home'])[0]))
    for x, y, kind in places:
        colour, landmarks = WORLD_KINDS.get(kind, WORLD_KINDS['home'])
        for i in range(6):
            angle, dist = rng.uniform(0, 2 * math.pi), rng.uniform(55, 120)
            icon(d, icons, landmarks[i % len(landmarks)], darker(colour, 0.35), x + math.cos(angle) * dist,
                 y + math.sin(angle) * dist, rng.uniform(26, 38), outline=False, shadow=False, flat=True)
    road = ' L'.join(f'{n(x)} {n(y)}' for x, y, _ in places)
    d.add(f'<path d="M{road}" fill="none" stroke="#F2E2B8" stroke-opacity="0.55" stroke-width="5" '
          f'stroke-dasharray="4 12" stroke-linecap="round"/>')
    d.add(f'<rect width="{w}" height="{h}" fill="' +
          d.gradient([(0, '#000000', 0), (0.8, '#000000', 0), (1, '#000000', 0.35)], radial=True, radius=0.75) + '"/>')


def puff(d, x, y, r, colour, opacity):
    """One soft ball of cloud: opaque in the middle, fading at its rim."""
    d.add(circle(x, y, r, fill=d.gradient([(0, colour, opacity), (0.6, colour, opacity * 0.85), (1, colour, 0)],
                                          radial=True)))


def recipe_cloud(d, icons, entry):
    """A bank of cloud filling the image: overlapping soft puffs, lit from above."""
    w, h = d.width, d.height
    rng = random.Random(3)
    for _ in range(26):
        x, y = rng.uniform(w * 0.18, w * 0.82), rng.uniform(h * 0.25, h * 0.78)
        r = min(rng.uniform(0.22, 0.34) * min(w, h) * 1.3, x, w - x, y, h - y)  # inside the image
        puff(d, x, y + r * 0.12, r * 0.88, '#9AA4B0', 0.55)
        puff(d, x, y, r, '#F2F4F6', 0.9)


def recipe_haze(d, icons, entry):
    """Wisps of cloud along the edges of an image, clear in the middle (tinted and faded by the code)."""
    w, h = d.width, d.height
    rng = random.Random(5)
    for _ in range(60):
        edge = rng.choice('tblr')
        x = rng.uniform(0, w) if edge in 'tb' else rng.uniform(-20, 40) if edge == 'l' else rng.uniform(w - 40, w + 20)
        y = rng.uniform(0, h) if edge in 'lr' else rng.uniform(-20, 40) if edge == 't' else rng.uniform(h - 40, h + 20)
        puff(d, x, y, rng.uniform(40, 80), '#FFFFFF', 0.7)


def recipe_bar(d, icons, entry):
    """A bar with round ends filling the image, in the line's colour (white when the code tints it)."""
    w, h = d.width, d.height
    d.add(rounded(0, 0, w, h, h / 2, fill=entry.colour if entry.colour != '-' else '#FFFFFF'))


def recipe_pack(d, icons, entry):
    """A pack on a back, seen from behind: a rounded body with a flap pocket, in the line's colour."""
    fill = entry.colour if entry.colour != '-' else '#7A5A36'
    w, h = d.width, d.height
    edge = darker(fill, 0.5)
    d.add(rounded(2, 2, w - 4, h - 4, min(6, h / 3), fill=d.gradient([(0, lighter(fill, 0.15)), (1, darker(fill, 0.15))]),
                  stroke=edge, stroke_width='2'))
    d.add(rounded(w * 0.32, h * 0.27, w * 0.36, h * 0.37, 2, fill=lighter(fill, 0.18), stroke=edge,
                  stroke_width='1.5'))


def recipe_rain(d, icons, entry):
    """Rain over the screen: a faint dark veil and slanted streaks, in the line's colour."""
    w, h = d.width, d.height
    colour = entry.colour if entry.colour != '-' else '#C8DCF4'
    rng = random.Random(11)
    d.add(f'<rect width="{w}" height="{h}" fill="#23324A" fill-opacity="0.18"/>')
    streaks = []
    for _ in range(140):
        x, y, length = rng.uniform(-20, w), rng.uniform(-10, h), rng.uniform(18, 34)
        streaks.append(f'<line x1="{n(x)}" y1="{n(y)}" x2="{n(x - length * 0.35)}" y2="{n(y + length)}"/>')
    d.add(f'<g stroke="{colour}" stroke-opacity="0.55" stroke-width="2" stroke-linecap="round">' + ''.join(streaks) +
          '</g>')


def recipe_fog(d, icons, entry):
    """Fog over the screen: a pale veil and soft banks, in the line's colour."""
    w, h = d.width, d.height
    colour = entry.colour if entry.colour != '-' else '#E8ECF0'
    rng = random.Random(13)
    d.add(f'<rect width="{w}" height="{h}" fill="{darker(colour, 0.06)}" fill-opacity="0.22"/>')
    banks = [f'<ellipse cx="{n(rng.uniform(0, w))}" cy="{n(rng.uniform(0, h))}" rx="{n(rx)}" ry="{n(rx * rng.uniform(0.25, 0.4))}"/>'
             for rx in (rng.uniform(120, 250) for _ in range(14))]
    d.add(f'<g fill="{colour}" fill-opacity="0.2">' + ''.join(banks) + '</g>')


def recipe_raindrop(d, icons, entry):
    """A rain drop splashing on the ground, seen from the side: a ring and its centre."""
    w, h = d.width, d.height
    colour = entry.colour if entry.colour != '-' else '#C8DCF4'
    d.add(f'<ellipse cx="{n(w / 2)}" cy="{n(h / 2)}" rx="{n(w / 2 - 2)}" ry="{n(h / 2 - 2)}" fill="none" '
          f'stroke="{colour}" stroke-opacity="0.8" stroke-width="2"/>')
    d.add(f'<ellipse cx="{n(w / 2)}" cy="{n(h / 2)}" rx="{n(w * 0.19)}" ry="{n(h * 0.16)}" fill="{colour}" '
          f'fill-opacity="0.6"/>')


# ---- recipes: the opening cinematic's storm at sea (anim/StartCinema tints each part by its slot) --------

def recipe_storm_clouds(d, icons, entry):
    """A low bank of storm cloud across the whole width, thinning out towards its foot, in greys the slot
    tints."""
    w, h = d.width, d.height
    rng = random.Random(17)
    for _ in range(int(w / 14)):
        x, y = rng.uniform(-h * 0.2, w + h * 0.2), rng.uniform(h * 0.3, h * 0.62)
        r = min(rng.uniform(0.25, 0.5) * h, y, h - y)  # inside the image: no hard edge
        shade = 0.85 - 0.5 * (y / h)
        puff(d, x, y + r * 0.15, r * 0.95, '#7A7A7A', shade * 0.8)
        puff(d, x, y, r, '#FFFFFF', shade)


def recipe_sea_waves(d, icons, entry):
    """A band of rolling sea: a wavy crest line with foam, the water below it shaded down, in light tones
    the slot tints."""
    w, h = d.width, d.height
    rng = random.Random(23)
    crest, x = [], 0.0
    while x <= w + 40:
        crest.append((x, h * 0.28 + math.sin(x / w * math.pi * 14) * h * 0.1 + rng.uniform(-2, 2)))
        x += 12
    d.add(fill_below(crest, h, d.gradient([(0, '#FFFFFF'), (0.5, '#C8C8C8'), (1, '#7A7A7A')])))
    foam = ' L'.join(f'{n(px)} {n(py)}' for px, py in crest)
    d.add(f'<path d="M{foam}" fill="none" stroke="#FFFFFF" stroke-width="{n(h * 0.06)}" stroke-linecap="round"/>')
    for _ in range(int(w / 30)):
        x0, y0 = rng.uniform(0, w), rng.uniform(h * 0.45, h * 0.9)
        length = rng.uniform(20, 60)
        d.add(f'<path d="M{n(x0)} {n(y0)} q{n(length / 2)} {n(-h * 0.05)} {n(length)} 0" fill="none" stroke="#FFFFFF" '
              f'stroke-opacity="0.45" stroke-width="2" stroke-linecap="round"/>')


def recipe_hull(d, icons, entry):
    """A wooden boat's hull from the side: a deck line, a curved keel rising to the bow on the right, planks
    and a dark waterline, in light tones the slot tints."""
    w, h = d.width, d.height
    shape = (f'M{n(w * 0.02)} {n(h * 0.12)} L{n(w * 0.98)} {n(h * 0.02)} '
             f'C{n(w * 0.9)} {n(h * 0.6)} {n(w * 0.75)} {n(h * 0.96)} {n(w * 0.55)} {n(h * 0.96)} '
             f'L{n(w * 0.18)} {n(h * 0.96)} C{n(w * 0.08)} {n(h * 0.9)} {n(w * 0.03)} {n(h * 0.5)} {n(w * 0.02)} '
             f'{n(h * 0.12)}Z')
    d.add(f'<path d="{shape}" fill="' + d.gradient([(0, '#FFFFFF'), (1, '#9A9A9A')]) +
          f'" stroke="#3A3A3A" stroke-width="{n(max(2, h * 0.04))}" stroke-linejoin="round"/>')
    for t in (0.35, 0.55, 0.75):
        d.add(f'<path d="M{n(w * 0.05)} {n(h * (0.12 + t * 0.8))} Q{n(w * 0.5)} {n(h * (0.1 + t * 0.8))} '
              f'{n(w * (0.95 - t * 0.25))} {n(h * (0.05 + t * 0.75))}" fill="none" stroke="#5A5A5A" '
              f'stroke-opacity="0.6" stroke-width="2"/>')
    d.add(rounded(w * 0.02, h * 0.06, w * 0.96, h * 0.1, h * 0.04, fill='#E8E8E8', stroke='#3A3A3A', stroke_width='2'))


def recipe_sail(d, icons, entry):
    """A storm-torn square sail hanging from its yard, bellied by the wind, in light tones the slot tints."""
    w, h = d.width, d.height
    d.add(rounded(w * 0.02, h * 0.02, w * 0.96, h * 0.06, h * 0.03, fill='#6A6A6A'))
    cloth = (f'M{n(w * 0.08)} {n(h * 0.07)} L{n(w * 0.92)} {n(h * 0.07)} '
             f'Q{n(w * 1.0)} {n(h * 0.5)} {n(w * 0.86)} {n(h * 0.9)} L{n(w * 0.72)} {n(h * 0.8)} '
             f'L{n(w * 0.6)} {n(h * 0.96)} L{n(w * 0.46)} {n(h * 0.84)} L{n(w * 0.3)} {n(h * 0.95)} '
             f'L{n(w * 0.14)} {n(h * 0.86)} Q{n(w * 0.02)} {n(h * 0.5)} {n(w * 0.08)} {n(h * 0.07)}Z')
    d.add(f'<path d="{cloth}" fill="' + d.gradient([(0, '#FFFFFF'), (0.6, '#E0E0E0'), (1, '#A0A0A0')], vertical=False) +
          '" stroke="#4A4A4A" stroke-width="2" stroke-linejoin="round"/>')
    for t in (0.35, 0.65):
        d.add(f'<path d="M{n(w * t)} {n(h * 0.08)} Q{n(w * (t + 0.06))} {n(h * 0.5)} {n(w * t)} {n(h * 0.85)}" '
              f'fill="none" stroke="#6A6A6A" stroke-opacity="0.5" stroke-width="1.5"/>')


def recipe_lightning(d, icons, entry):
    """A forked bolt of lightning from the top edge down, white with a soft glow (the slot tints it)."""
    w, h = d.width, d.height
    rng = random.Random(29)
    points, x, y = [], w * 0.55, 0.0
    while y < h * 0.97:
        points.append((x, y))
        y += h * rng.uniform(0.08, 0.14)
        x = min(w * 0.85, max(w * 0.15, x + rng.uniform(-0.28, 0.28) * w))
    points.append((x, h))
    bolt = ' L'.join(f'{n(px)} {n(py)}' for px, py in points)
    fork_at = points[len(points) // 3]
    fork = f'M{n(fork_at[0])} {n(fork_at[1])} L{n(fork_at[0] - w * 0.3)} {n(fork_at[1] + h * 0.12)} ' \
           f'L{n(fork_at[0] - w * 0.2)} {n(fork_at[1] + h * 0.22)}'
    for width, opacity in ((w * 0.32, 0.2), (w * 0.16, 0.45), (w * 0.06, 1)):
        d.add(f'<path d="M{bolt}" fill="none" stroke="#FFFFFF" stroke-opacity="{n(opacity)}" '
              f'stroke-width="{n(width)}" stroke-linejoin="round" stroke-linecap="round"/>')
        d.add(f'<path d="{fork}" fill="none" stroke="#FFFFFF" stroke-opacity="{n(opacity)}" '
              f'stroke-width="{n(width * 0.6)}" stroke-linejoin="round" stroke-linecap="round"/>')


RECIPES = {'title-background': recipe_title_background, 'logo': recipe_logo, 'splash': recipe_splash,
           'minimap': recipe_minimap, 'worldmap': recipe_worldmap, 'haze': recipe_haze, 'cloud': recipe_cloud,
           'bar': recipe_bar, 'pack': recipe_pack, 'rain': recipe_rain, 'fog': recipe_fog,
           'raindrop': recipe_raindrop, 'storm-clouds': recipe_storm_clouds, 'sea-waves': recipe_sea_waves,
           'hull': recipe_hull, 'sail': recipe_sail, 'lightning': recipe_lightning}
# The icons each recipe draws, for the credits.
RECIPE_ICONS = {'title-background': ['bat', 'pine-tree', 'deer', 'camping-tent', 'campfire'],
                'logo': ['pine-tree', 'wood-axe', 'pocket-bow'], 'splash': ['campfire'],
                'worldmap': ['waves'] + sorted({i for _, icons in WORLD_KINDS.values() for i in icons})}


# ---- writing ----------------------------------------------------------------------------------------------

def draw(entry, icons):
    d = Drawing(entry.width, entry.height)
    if entry.background:
        shape, colours = entry.background
        BACKGROUNDS[shape](d, colours)
    recipe = entry.options.get('recipe')
    if recipe:
        RECIPES[recipe](d, icons, entry)
    short = min(entry.width, entry.height)
    for layer in entry.layers:
        x, y, size, degrees = layer.place or (0.5, 0.5, 0.72 if entry.background else 1.0, 0.0)
        icon(d, icons, layer.name, layer.colour or entry.colour, x * entry.width, y * entry.height, size * short,
             degrees)
    names = entry.icon_names()
    made = f'made by tools/art/make_art.py from tools/art/art.list line {entry.line}'
    if names:
        author = icons.info['author']['name']
        licence = icons.info['license']['title']
        comment = f'{made}; icons {", ".join(dict.fromkeys(names))} of Game Icons by {author}, {licence}'
    else:
        comment = made
    return d.text(comment)


def credits(entries, icons):
    info, version = icons.info, icons.package.get('version', '?')
    author, licence = info['author'], info['license']
    rows = '\n'.join(f'| `{e.path}` | {", ".join(dict.fromkeys(e.icon_names())) or "(drawn shapes only)"} |'
                     for e in entries)
    return f'''# Credits

## Icons

The images in this folder (the `.svg` files) are made from icons of the set **{info["name"]}** by
**{author["name"]}** ({author["url"]}), used under the **{licence["title"]}** licence
(Creative Commons Attribution 3.0 Unported, https://creativecommons.org/licenses/by/3.0/; the set's licence:
{licence["url"]}). The icons were taken from the npm package `@iconify-json/game-icons`
{version}.

Changes: the icons are recoloured, outlined, shaded, scaled, turned and combined with one another and with
drawn backgrounds, frames, scenery and lettering. `tools/art/make_art.py` writes every file from its line in
`tools/art/art.list`; the icons each file uses:

| Image | Icons of the set |
|---|---|
{rows}

## Lettering

The letters of the logo and the splash are outlines of the game's typeface, WenQuanYi Micro Hei,
copyright 2008-2009 The WenQuanYi Project Board of Trustees (Debian package `fonts-wqy-microhei`), used
under the Apache License 2.0 (the alternative is GPL 3 or later with the font exception).
'''


def write_credits(text):
    """assets/CREDITS.md with the art's sections, keeping the sounds' section that make_sounds.mjs writes."""
    path = ASSETS / 'CREDITS.md'
    old = path.read_text(encoding='utf-8') if path.exists() else ''
    at = old.find('\n## Sounds\n')
    path.write_text(text + (old[at:] if at >= 0 else ''), encoding='utf-8')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--icons', default=DEFAULT_ICONS, help='folder of the npm package (icons.json, info.json)')
    parser.add_argument('--list', default=LIST, help='the list of art to make')
    parser.add_argument('--only', default='', help='make only the paths that start so')
    args = parser.parse_args()
    entries = read_list(args.list)
    icons = IconSet(args.icons)
    errors, written = [], 0
    for e in entries:
        if not e.path.startswith(args.only):
            continue
        try:
            svg = draw(e, icons)
        except ListError as err:
            errors.append(f'{args.list}:{e.line}: {err}')
            continue
        target = ASSETS / (e.path + '.svg')
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(svg, encoding='utf-8')
        meta = ASSETS / (e.path + '.sprite.json')
        if e.slice:
            meta.write_text(json.dumps({'border': e.slice}) + '\n', encoding='utf-8')
        elif meta.exists():
            meta.unlink()
        written += 1
    if errors:
        sys.exit('\n'.join(errors))
    write_credits(credits(entries, icons))
    listed = {e.path for e in entries}
    for svg in sorted(ASSETS.rglob('*.svg')):
        path = svg.relative_to(ASSETS).with_suffix('').as_posix()
        if path not in listed:
            print(f'make_art: {svg.relative_to(ROOT)} is not in the list; remove it or add its line', file=sys.stderr)
    print(f'make_art: {written} images written')


if __name__ == '__main__':
    main()
