#!/usr/bin/env python3
"""Writes src/address/OldMunicipalityTable.inc: the municipalities merged
away, each with its prefecture and the municipality it is part of today.

The list is Japan Post's list of municipal changes (prefecture, the old
municipality with its 郡, the one it became, the date). A municipality that
became one that was itself merged later is given the last one; a row that
keeps its own name adds nothing. A row of two old towns (宗像郡福間町・津屋崎町)
gives each, and a village split between two (上九一色村（分村：…）) gives
both of its successors, whose towns then decide.

    scripts/make-old-municipalities.py [MERGERS_CSV [OUTPUT]]
        (MERGERS_CSV by default ../shared/data/mergers.csv beside the project;
         OUTPUT by default src/address/OldMunicipalityTable.inc)
"""
import csv
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "shared", "data", "mergers.csv")
output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "src", "address", "OldMunicipalityTable.inc")


def old_names(before):
    before = re.sub(r"（.*）$", "", before)
    county = re.match(r"^(.+?郡)", before)
    prefix = county.group(1) if county else ""
    rest = before[len(prefix):]
    return [prefix + name for name in rest.split("・")]


def main():
    became = {}
    with open(source, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            for old in old_names(row["before"]):
                if old != row["after"]:
                    became.setdefault((row["prefecture"], old), []).append(row["after"])

    def today(prefecture, name, depth=0):
        later = became.get((prefecture, name))
        if not later or depth > 8:
            return [name]
        return [n for after in later for n in today(prefecture, after, depth + 1)]

    rows = set()
    for (prefecture, old), _ in became.items():
        for now in today(prefecture, old):
            if now != old:
                rows.add((prefecture, old, now))
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("// Made by scripts/make-old-municipalities.py from Japan Post's list of\n")
        out.write("// municipal changes: prefecture, old municipality, today's municipality.\n")
        for prefecture, old, now in sorted(rows):
            out.write(f'{{u"{prefecture}", u"{old}", u"{now}"}},\n')
    print(f"{len(rows)} old municipalities written to {output}")


main()
