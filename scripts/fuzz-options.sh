# The options of every fuzz target's runs, sourced by the fuzz scripts.

# The longest input a target is given: a query is a line typed into a box; a
# CSV item may hold up to 4096 bytes, so the item reader gets inputs longer
# than that.
fuzz_max_len() {
    case "$1" in
    lookup_query) echo 512 ;;
    csv_items) echo 8192 ;;
    *) echo 4096 ;;
    esac
}

# Runs one target on its corpus in the repository, new inputs going to the
# scratch folder: fuzz_run NAME SECONDS SCRATCH [LIBFUZZER OPTION...]
fuzz_run() {
    local name="$1" seconds="$2" scratch="$3"
    shift 3
    ASAN_OPTIONS=detect_leaks=0 "build/fuzz/bench/fuzz/fuzz_$name" -max_total_time="$seconds" \
        -max_len="$(fuzz_max_len "$name")" -timeout=10 -detect_leaks=0 "$@" \
        "$scratch" "bench/fuzz/corpus/$name"
}
