#!/usr/bin/env bash
# Makes the table of the country's cities: make-country-cities.sh KEN_ALL.ZIP OUTPUT
# Each city of Japan Post's national file once, as a line "prefecture<TAB>city"
# inside a C++ raw string literal, in the file's order.
set -euo pipefail
zip="$1"
output="$2"
{
    echo 'R"cities('
    unzip -p "$zip" KEN_ALL.CSV | iconv -f CP932 -t UTF-8 |
        awk -F, '{ gsub(/"/, "", $7); gsub(/"/, "", $8); line = $7 "\t" $8; if (!seen[line]++) print line }'
    echo ')cities"'
} >"$output.part"
mv "$output.part" "$output"
