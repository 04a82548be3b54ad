#!/usr/bin/env python3
"""Writes src/address/KanjiVariantTable.inc: the kanji that people write for a
kanji of the postal data, each with the data's form.

The pairs come from Unicode's Unihan database. Close pairs, the old forms of
the Joyo and Jinmeiyo kanji and the z-variants (the same character drawn
differently), are one character: each is mapped to the form the data writes
most. A semantic variant, which may be another character of like meaning, is
mapped only where the data never writes it and exactly one of its variants is
written there, so that no two characters the data tells apart are merged by it.

    scripts/make-kanji-variants.py [UNIHAN_DIR [OUTPUT]]
        (UNIHAN_DIR by default /usr/share/unicode, Debian's unicode-data;
         OUTPUT by default src/address/KanjiVariantTable.inc)
"""
import bz2
import io
import os
import re
import sys
import zipfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
unihan = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"


def data_characters():
    chars = {}
    for name, member in (("ken_all.zip", "KEN_ALL.CSV"), ("jigyosyo.zip", "JIGYOSYO.CSV")):
        with zipfile.ZipFile(os.path.join(root, "data", name)) as z:
            text = z.read(member).decode("cp932")
        for c in text:
            if ord(c) >= 0x3400:
                chars[c] = chars.get(c, 0) + 1
    return chars


def unihan_lines(name):
    path = os.path.join(unihan, name + ".txt.bz2")
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("U+"):
                yield line.rstrip("\n").split("\t")


def code(text):
    return chr(int(text[2:], 16))


def variant_pairs():
    close, loose = set(), set()
    for char, field, value in unihan_lines("Unihan_Variants"):
        if field in ("kZVariant", "kSemanticVariant", "kSpecializedSemanticVariant"):
            for v, source in re.findall(r"(U\+[0-9A-F]+)(<\S*)?", value):
                pair = (code(char), code(v))
                if field == "kZVariant" or ":Z" in source:
                    close.add(pair)
                elif field == "kSemanticVariant":
                    loose.add(pair)
    for char, field, value in unihan_lines("Unihan_OtherMappings"):
        if field in ("kJoyoKanji", "kJinmeiyoKanji"):
            for v in re.findall(r"U\+[0-9A-F]+", value):
                close.add((code(char), code(v)))
    return close, loose


def main():
    data = data_characters()
    close, loose = variant_pairs()
    # Close pairs joined into groups, each written as its most frequent member.
    group = {}

    def find(c):
        while group.get(c, c) != c:
            c = group[c]
        return c

    for a, b in close:
        ra, rb = find(a), find(b)
        if ra != rb:
            group[ra] = rb
    members = {}
    for c in set(group) | set(group.values()):
        members.setdefault(find(c), set()).add(c)
    table = {}
    for chars in members.values():
        written = [c for c in chars if c in data]
        if not written:
            continue
        target = max(written, key=lambda c: (data[c], -ord(c)))
        for c in chars:
            if c != target:
                table[c] = target
    variants = {}
    for a, b in loose:
        for x, y in ((a, b), (b, a)):
            variants.setdefault(x, set()).add(y)
    for char, linked in variants.items():
        if char in data or char in table:
            continue
        written = sorted(c for c in linked if c in data)
        if len(written) == 1:
            table[char] = written[0]
    # A target is never itself mapped: follow the chain to its end.
    for char in list(table):
        seen = {char}
        while table[char] in table and table[char] not in seen:
            seen.add(table[char])
            table[char] = table[table[char]]
        if table[char] == char:
            del table[char]
    out = (sys.argv[2] if len(sys.argv) > 2
           else os.path.join(root, "src", "address", "KanjiVariantTable.inc"))
    with io.open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Made by scripts/make-kanji-variants.py from Unicode's Unihan database and\n")
        f.write("// the postal data of data/: a kanji as people write it, and the form of it\n")
        f.write("// that the data writes. Sorted by the first code point.\n")
        for char in sorted(table):
            f.write("{0x%04X, 0x%04X}, // %s %s\n" % (ord(char), ord(table[char]), char, table[char]))
    print("%d variants written to %s" % (len(table), out))


main()
