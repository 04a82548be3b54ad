#!/usr/bin/env bash
# Makes the table of a kanji's other forms again from Unicode's Unihan data
# and the postal data of data/, and compares it with the table in the source,
# so that neither a newer Unihan nor new postal data leaves it stale unseen.
# Skipped (77) where the Unihan data is not installed; failed so under CI.
#   kanji_variant_table.sh SOURCE_DIR
set -euo pipefail
root="$1"
unihan=/usr/share/unicode
if [ ! -f "$unihan/Unihan_Variants.txt.bz2" ]; then
    echo "Unicode's Unihan data is not installed in $unihan (Debian's unicode-data)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi
made="$(mktemp -d)"
trap 'rm -rf "$made"' EXIT
python3 "$root/scripts/make-kanji-variants.py" "$unihan" "$made/KanjiVariantTable.inc" >/dev/null
if ! diff -u "$root/src/address/KanjiVariantTable.inc" "$made/KanjiVariantTable.inc"; then
    echo "src/address/KanjiVariantTable.inc is not what scripts/make-kanji-variants.py makes:"
    echo "run it and commit the table"
    exit 1
fi
