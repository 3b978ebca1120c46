#!/usr/bin/env python3
"""Draws the sample feed's three thumbnails (128x128 PNG) with the standard library only."""
import struct
import zlib
from pathlib import Path

def png(path, pixel):
    size = 128
    rows = b"".join(b"\x00" + bytes(c for x in range(size) for c in pixel(x, y)) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

here = Path(__file__).parent
# Snakes: green with a diagonal band; Blocks: a checkerboard; Cards: a red circle on cream.
png(here / "snakes.png", lambda x, y: (40, 160, 70) if abs(x - y) > 14 else (240, 210, 60))
png(here / "blocks.png", lambda x, y: (60, 90, 200) if (x // 32 + y // 32) % 2 else (240, 240, 250))
png(here / "cards.png", lambda x, y: (200, 40, 50) if (x - 64) ** 2 + (y - 64) ** 2 < 45 ** 2 else (250, 240, 220))
