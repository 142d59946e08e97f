#!/usr/bin/python3
"""Writes a JSON array of records as another program would: Python's own encoder, raw non-ASCII text
(ensure_ascii off), escaped quotes, tabs, newlines and backslashes in most texts, doubles printed with
their 15 to 17 significant digits. A fixed seed makes every run the same bytes.

Usage: json_escaped_array.py OUTPUT [MEGABYTES]
"""
import json
import random
import sys

out = sys.argv[1]
target = int(float(sys.argv[2] if len(sys.argv) > 2 else "40") * 1_000_000)
rng = random.Random(4711)

words = ["Straße", "Grüße", "Köln", "Zürich", "façade", "naïve", "Ærøskøbing", "Łódź", "İstanbul",
         "東京", "北京", "서울", "Москва", "Αθήνα", "עברית", "emoji 😀", "dash – dash", "plain", "text",
         "window", "wall", "roof", "beam", "slab", "door", "stair"]
specials = ['"', '\t', '\n', '\\', '/', '\r', "\u0007", '"quoted"', 'tab\there', 'line\nbreak']


def text(n):
    parts = []
    for _ in range(n):
        parts.append(rng.choice(words))
        if rng.random() < 0.35:
            parts.append(rng.choice(specials))
    return " ".join(parts)


def double(scale):
    # repr gives the shortest text that reads back exactly: 15 to 17 digits for random doubles.
    return rng.uniform(-scale, scale)


def record(i):
    return {
        "id": i,
        "uuid": "%08x-%04x-%04x-%04x-%012x" % (rng.getrandbits(32), rng.getrandbits(16),
                                              rng.getrandbits(16), rng.getrandbits(16),
                                              rng.getrandbits(48)),
        "title": text(rng.randint(2, 5)),
        "description": text(rng.randint(6, 14)),
        "author": {"name": text(2), "email": "user%d@example.org" % i, "verified": rng.random() < 0.5},
        "position": {"x": double(50000.0), "y": double(50000.0), "z": double(100.0)},
        "weight": double(1000.0),
        "ratio": rng.random(),
        "samples": [double(10.0) for _ in range(rng.randint(3, 8))],
        "labels": [rng.choice(words) for _ in range(rng.randint(1, 4))],
        "comment": None if i % 4 == 0 else text(rng.randint(1, 6)),
        "count": rng.randint(0, 10**9),
        "active": i % 3 != 0,
    }


with open(out, "w", encoding="utf-8") as f:
    f.write("[")
    written = 1
    i = 0
    while written < target:
        piece = ("," if i else "") + json.dumps(record(i), ensure_ascii=False, separators=(",", ":"))
        f.write(piece)
        written += len(piece.encode("utf-8"))
        i += 1
    f.write("]")
