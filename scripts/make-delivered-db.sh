#!/usr/bin/env bash
# Makes the delivered database: make-delivered-db.sh BUILD_DIR OUTPUT.mdb
set -euo pipefail
build="$1"
output="$2"
"$build/tools/make_delivered_db" "$output"
