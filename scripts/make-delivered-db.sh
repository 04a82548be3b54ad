#!/usr/bin/env bash
# Makes the delivered database: make-delivered-db.sh BUILD_DIR OUTPUT.mdb
# The Kinki region's data comes from a KEN_ALL.CSV or ken_all.zip in data/,
# else from the national file kept beside the project; without either the
# data tables stay empty.
set -euo pipefail
build="$1"
output="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$build/tools/make_delivered_db"

csv=""
date=""
zip=""
for candidate in "$root"/data/ken_all.zip "$root"/data/KEN_ALL.zip "$root"/../shared/data/ken_all-2026-05.zip; do
    [ -f "$candidate" ] && { zip="$candidate"; break; }
done
if [ -f "$root/data/KEN_ALL.CSV" ]; then
    csv="$root/data/KEN_ALL.CSV"
    date="$(date -r "$csv" +%Y/%m/%d)"
elif [ -n "$zip" ]; then
    csv="$build/KEN_ALL.CSV"
    unzip -p "$zip" KEN_ALL.CSV >"$csv"
    # The date the zip records for KEN_ALL.CSV is the date of the data.
    stamp="$(zipinfo -T "$zip" KEN_ALL.CSV | awk '{print $(NF-1)}')"
    date="${stamp:0:4}/${stamp:4:2}/${stamp:6:2}"
fi

if [ -n "$csv" ]; then
    echo "Making $output with the Kinki region from $(basename "${zip:-$csv}") ($date)"
    "$tool" "$output" "$csv" "$date"
else
    echo "No KEN_ALL.CSV or ken_all.zip found: $output has empty data tables (see README)."
    "$tool" "$output"
fi
