#!/usr/bin/env python3
"""Independent PNG reader for the render tests (standard library only).

Usage: png_check.py FILE WIDTH HEIGHT [X,Y ...]
Checks the signature, every chunk's CRC, IHDR (WIDTH x HEIGHT, 8-bit, colour type 2,
no interlace) and the decompressed size, undoes the row filters, then prints one line
"X,Y R G B" per requested pixel. Exits non-zero with a reason on any fault.
"""
import struct
import sys
import zlib


def fail(msg):
    print("png_check: " + msg)
    sys.exit(1)


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("bad signature")
    pos, ihdr, idat, seen_end = 8, None, b"", False
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            fail("bad CRC in " + kind.decode("latin1"))
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            seen_end = True
        pos += 12 + length
    if ihdr is None or not seen_end:
        fail("missing IHDR or IEND")
    w, h, depth, ctype, _, _, interlace = ihdr
    if (w, h) != (want_w, want_h):
        fail("size %dx%d, wanted %dx%d" % (w, h, want_w, want_h))
    if depth != 8 or ctype != 2 or interlace != 0:
        fail("depth %d colour type %d interlace %d, wanted 8/2/0" % (depth, ctype, interlace))
    raw = zlib.decompress(idat)
    stride = w * 3
    if len(raw) != h * (stride + 1):
        fail("image data is %d bytes, wanted %d" % (len(raw), h * (stride + 1)))
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
            elif f != 0:
                fail("unknown filter %d" % f)
        rows.append(line)
        prev = line
    for spec in sys.argv[4:]:
        x, y = (int(v) for v in spec.split(","))
        px = rows[y][x * 3:x * 3 + 3]
        print("%d,%d %d %d %d" % (x, y, px[0], px[1], px[2]))


if __name__ == "__main__":
    main()
