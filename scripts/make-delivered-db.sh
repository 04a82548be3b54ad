#!/usr/bin/env bash
# Makes the delivered database: make-delivered-db.sh BUILD_DIR OUTPUT.mdb
# The Kinki region's data comes from data/KEN_ALL.CSV when a user has put a
# newer download there, else from the national data/ken_all.zip of the project;
# its offices from data/jigyosyo.zip.
set -euo pipefail
build="$1"
output="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$build/tools/make_delivered_db"
zip="$root/data/ken_all.zip"
offices_zip="$root/data/jigyosyo.zip"
if [ -f "$root/data/KEN_ALL.CSV" ]; then
    csv="$root/data/KEN_ALL.CSV"
    source_name="KEN_ALL.CSV"
    date="$(date -r "$csv" +%Y/%m/%d)"
elif [ -f "$zip" ]; then
    # The tool reads the archive itself.
    csv="$zip"
    source_name="ken_all.zip"
    # The date the zip records for KEN_ALL.CSV is the date of the data.
    stamp="$(zipinfo -T "$zip" KEN_ALL.CSV | awk '{print $(NF-1)}')"
    date="${stamp:0:4}/${stamp:4:2}/${stamp:6:2}"
else
    echo "make-delivered-db.sh: neither data/KEN_ALL.CSV nor data/ken_all.zip is there" >&2
    exit 1
fi

offices=()
if [ -f "$offices_zip" ]; then
    offices=("$offices_zip")
    source_name="$source_name and jigyosyo.zip"
fi

echo "Making $output with the Kinki region from $source_name ($date)"
"$tool" "$output" "$csv" "$date" "${offices[@]}"
