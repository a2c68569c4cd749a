#!/usr/bin/env python3
"""Writes the two default canvas textures: a grey-blue background and a
warm paper, each a small seamless tile of gentle deterministic grain."""

import random
import struct
import sys
import zlib

SIZE = 64
TEXTURES = {
    "background1.png": ((118, 132, 150), 10, 1),
    "paper5.png": ((246, 241, 228), 6, 5),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def tile(base, spread, seed):
    rng = random.Random(seed)
    rows = []
    for _ in range(SIZE):
        row = bytearray([0])  # filter: none
        for _ in range(SIZE):
            d = rng.randint(-spread, spread)
            row += bytes(max(0, min(255, c + d)) for c in base)
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1]
    for name, (base, spread, seed) in TEXTURES.items():
        with open(f"{folder}/{name}", "wb") as f:
            f.write(tile(base, spread, seed))


if __name__ == "__main__":
    main()
