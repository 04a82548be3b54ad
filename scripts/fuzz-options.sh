# The options of every fuzz target's runs, sourced by the fuzz scripts.

# The longest input a target is given: a query is a line typed into a box, and
# 256 bytes hold 128 characters read as UTF-16, 85 kanji read as UTF-8, more
# than any name with its reading; a CSV item may hold up to 4096 bytes, so the
# item reader gets inputs longer than that. What the import does beyond
# reading (a town split over records, the counts of cities) shows within a few
# records, and each record more only costs another row's inserts; what the RTF
# reader does (groups nested to their bound, the font and colour tables, code
# pages, \uN) shows within 2048 bytes. A workbook of a few sheets and
# strings, zipped as spreadsheets write it, takes some kilobytes.
fuzz_max_len() {
    case "$1" in
    lookup_query) echo 256 ;;
    import) echo 1024 ;;
    rtf) echo 2048 ;;
    csv_items) echo 8192 ;;
    workbook) echo 16384 ;;
    *) echo 4096 ;;
    esac
}

# What AddressSanitizer is given. A quarantine of 16 MiB still holds what
# thousands of inputs freed, so a use after free is caught as before, without
# 256 MiB held. Two frames of the stack of each allocation are kept instead of
# 30: the sanitizer keeps every distinct stack it sees for good, and at 30
# frames new ones keep coming (through the libraries built without frame
# pointers), so its memory grows for as long as the run lasts, past 1 GB in a
# long run; at two it stays flat. A finding's input run again without these
# options gives whole stacks.
# Leaks are looked for once, when the run ends, not after every input.
fuzz_asan_options=quarantine_size_mb=16:malloc_context_size=2:detect_leaks=1

# Runs one target on its corpus in the repository, new inputs going to the
# scratch folder: fuzz_run NAME SECONDS SCRATCH [LIBFUZZER OPTION...]
fuzz_run() {
    local name="$1" seconds="$2" scratch="$3"
    shift 3
    ASAN_OPTIONS="$fuzz_asan_options" "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" \
        -max_len="$(fuzz_max_len "$name")" -timeout=10 -detect_leaks=0 "$@" \
        "$scratch" "fuzz/corpus/$name"
}
