#!/usr/bin/env bash
# Makes the table of old municipalities again from the shared list of
# municipal changes and compares it with the table in the source, so that a
# newer list does not leave it stale unseen. Skipped (77) where the shared
# file is not there; failed so under CI.
#   old_municipality_table.sh SOURCE_DIR
set -euo pipefail
root="$1"
mergers="$root/../shared/data/mergers.csv"
if [ ! -f "$mergers" ]; then
    echo "the list of municipal changes $mergers is not there"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi
made="$(mktemp -d)"
trap 'rm -rf "$made"' EXIT
python3 "$root/scripts/make-old-municipalities.py" "$mergers" "$made/OldMunicipalityTable.inc" >/dev/null
if ! diff -u "$root/src/address/OldMunicipalityTable.inc" "$made/OldMunicipalityTable.inc"; then
    echo "src/address/OldMunicipalityTable.inc is not what scripts/make-old-municipalities.py makes:"
    echo "run it and commit the table"
    exit 1
fi
