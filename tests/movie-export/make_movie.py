#!/usr/bin/env python3
"""Makes a long movie from a recorded header, for the exporter's checks and benchmark.

Usage: make_movie.py HEADER.mov STEM pages|marks COUNT [BOARD_TOP]

pages: COUNT commentary pages of five full lines (99 characters), 537 bytes a record.
marks: COUNT pointer marks walking the board's cells and parts, 32 bytes a record.
BOARD_TOP puts that value in the header's boardTop word.
"""
import struct
import sys


def record(kind, a1, a2=0, a3=0):
    return b"%05d %04d %04d %04d %04d %04d\r\n" % (0, kind, a1, a2, a3, 0)


def main():
    header_path, stem, kind, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    header = bytearray(open(header_path, "rb").read())
    if len(sys.argv) > 5:
        struct.pack_into("<i", header, 404, int(sys.argv[5]))
    events = bytearray()
    for i in range(count):
        if kind == "pages":
            lines = [(("page %d line %d " % (i, j)) * 20)[:99].encode() for j in range(5)]
            text = b"".join(line + b"\r\n" for line in lines)
            events += record(4, len(text)) + text
        elif kind == "marks":
            events += record(2, i % 4, (i // 4) % 4, [0, 1, 2, 3, 5][i % 5])
        else:
            sys.exit("kind must be pages or marks")
    with open(stem + ".mov", "wb") as f:
        f.write(header)
    with open(stem + ".cap", "wb") as f:
        f.write(events)


if __name__ == "__main__":
    main()
