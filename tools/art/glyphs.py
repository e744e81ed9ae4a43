"""Outlines of text in a TrueType font (a .ttf, or the first face of a .ttc), as SVG path data.

The logo's letters are drawn as paths, since the game's SVG renderer draws no text. Only what a logo
needs is read: the character map (formats 4 and 12), advance widths, and simple and composite glyphs.
"""

import struct


class Font:
    def __init__(self, path, face=0):
        self.data = open(path, 'rb').read()
        base = 0
        if self.data[:4] == b'ttcf':
            base = self._u32(12 + 4 * face)
        count = self._u16(base + 4)
        self.tables = {}
        for i in range(count):
            rec = base + 12 + 16 * i
            tag = self.data[rec:rec + 4].decode('latin-1')
            self.tables[tag] = (self._u32(rec + 8), self._u32(rec + 12))
        head = self.tables['head'][0]
        self.units_per_em = self._u16(head + 18)
        long_loca = self._i16(head + 50) == 1
        glyphs = self._u16(self.tables['maxp'][0] + 4)
        hhea = self.tables['hhea'][0]
        self.ascent = self._i16(hhea + 4)
        self.descent = self._i16(hhea + 6)
        metrics = self._u16(hhea + 34)
        hmtx = self.tables['hmtx'][0]
        self.advances = [self._u16(hmtx + 4 * min(i, metrics - 1)) for i in range(glyphs)]
        loca = self.tables['loca'][0]
        if long_loca:
            self.loca = [self._u32(loca + 4 * i) for i in range(glyphs + 1)]
        else:
            self.loca = [2 * self._u16(loca + 2 * i) for i in range(glyphs + 1)]
        self.cmap = self._read_cmap()

    def _u16(self, at):
        return struct.unpack_from('>H', self.data, at)[0]

    def _i16(self, at):
        return struct.unpack_from('>h', self.data, at)[0]

    def _u32(self, at):
        return struct.unpack_from('>I', self.data, at)[0]

    def _read_cmap(self):
        cmap = self.tables['cmap'][0]
        best = None
        for i in range(self._u16(cmap + 2)):
            rec = cmap + 4 + 8 * i
            platform, encoding, offset = self._u16(rec), self._u16(rec + 2), self._u32(rec + 4)
            fmt = self._u16(cmap + offset)
            if platform == 3 and ((encoding == 10 and fmt == 12) or (encoding == 1 and fmt == 4)):
                if best is None or fmt == 12:
                    best = (fmt, cmap + offset)
        if best is None:
            raise ValueError('the font has no Unicode character map')
        fmt, at = best
        table = {}
        if fmt == 12:
            for g in range(self._u32(at + 12)):
                start, end, first = struct.unpack_from('>III', self.data, at + 16 + 12 * g)
                for c in range(start, end + 1):
                    table[c] = first + c - start
            return table
        segments = self._u16(at + 6) // 2
        ends, starts = at + 14, at + 16 + 2 * segments
        deltas, ranges = starts + 2 * segments, starts + 4 * segments
        for s in range(segments):
            end, start = self._u16(ends + 2 * s), self._u16(starts + 2 * s)
            delta, offset = self._i16(deltas + 2 * s), self._u16(ranges + 2 * s)
            for c in range(start, end + 1):
                if c == 0xFFFF:
                    continue
                if offset == 0:
                    g = (c + delta) & 0xFFFF
                else:
                    g = self._u16(ranges + 2 * s + offset + 2 * (c - start))
                    g = (g + delta) & 0xFFFF if g else 0
                table[c] = g
        return table

    def contours(self, glyph):
        """The glyph's contours: lists of (x, y, on_curve) in font units, y up."""
        start, end = self.loca[glyph], self.loca[glyph + 1]
        if start == end:
            return []
        at = self.tables['glyf'][0] + start
        count = self._i16(at)
        if count < 0:
            return self._composite(at + 10)
        end_points = [self._u16(at + 10 + 2 * i) for i in range(count)]
        points = end_points[-1] + 1 if end_points else 0
        p = at + 10 + 2 * count
        p += 2 + self._u16(p)  # instructions
        flags = []
        while len(flags) < points:
            f = self.data[p]
            p += 1
            flags.append(f)
            if f & 8:
                flags.extend([f] * self.data[p])
                p += 1
        flags = flags[:points]

        def coordinates(short_bit, same_bit):
            nonlocal p
            values, v = [], 0
            for f in flags:
                if f & short_bit:
                    d = self.data[p]
                    p += 1
                    v += d if f & same_bit else -d
                elif not f & same_bit:
                    v += self._i16(p)
                    p += 2
                values.append(v)
            return values

        xs = coordinates(2, 16)
        ys = coordinates(4, 32)
        result, first = [], 0
        for last in end_points:
            result.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(first, last + 1)])
            first = last + 1
        return result

    def _composite(self, p):
        result = []
        while True:
            flags, glyph = self._u16(p), self._u16(p + 2)
            p += 4
            if flags & 1:
                dx, dy = struct.unpack_from('>hh', self.data, p)
                p += 4
            else:
                dx, dy = struct.unpack_from('>bb', self.data, p)
                p += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = self._i16(p) / 16384
                p += 2
            elif flags & 0x40:
                a, d = self._i16(p) / 16384, self._i16(p + 2) / 16384
                p += 4
            elif flags & 0x80:
                a, b, c, d = (self._i16(p + 2 * i) / 16384 for i in range(4))
                p += 8
            for contour in self.contours(glyph):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result

    def text_path(self, text, spacing=0.0):
        """SVG path data of one line of text with its baseline at y = 0 (y down, font units), and its
        advance width. spacing: extra room between letters, in em."""
        parts, pen = [], 0.0
        for i, ch in enumerate(text):
            glyph = self.cmap.get(ord(ch), 0)
            for contour in self.contours(glyph):
                parts.append(_contour_path(contour, pen))
            pen += self.advances[glyph]
            if i + 1 < len(text):
                pen += spacing * self.units_per_em
        return ''.join(parts), pen


def _contour_path(contour, dx):
    def pt(x, y):
        return f'{x + dx:.0f} {-y:.0f}'

    n = len(contour)
    if n == 0:
        return ''
    # Start on a point on the curve (or between two control points when none is).
    start = next((i for i, c in enumerate(contour) if c[2]), None)
    if start is None:
        (x0, y0, _), (x1, y1, _) = contour[0], contour[1 % n]
        first = ((x0 + x1) / 2, (y0 + y1) / 2)
        ordered = contour[1:] + contour[:1]
    else:
        first = contour[start][:2]
        ordered = contour[start + 1:] + contour[:start]
    out = ['M' + pt(*first)]
    control = None
    for x, y, on in ordered + [(first[0], first[1], True)]:
        if on:
            out.append(('Q' + pt(*control) + ' ' if control else 'L') + pt(x, y))
            control = None
        elif control:
            mid = ((control[0] + x) / 2, (control[1] + y) / 2)
            out.append('Q' + pt(*control) + ' ' + pt(*mid))
            control = (x, y)
        else:
            control = (x, y)
    return ''.join(out) + 'Z'
