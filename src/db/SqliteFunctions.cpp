#include "db/SqliteFunctions.h"

#include "db/JapaneseCollation.h"

#include <initializer_list>
#include <sqlite3.h>

namespace sqlite {

namespace {

int collateJapaneseUtf16(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareJapanese16(static_cast<const char16_t*>(a), lengthA / 2,
                             static_cast<const char16_t*>(b), lengthB / 2);
}

int collateJapanese(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareJapanese(static_cast<const char*>(a), lengthA, static_cast<const char*>(b),
                           lengthB);
}

// First(value[, order]): the value of the first row of the group as the table is
// read. With the row id as second argument the lowest row id wins, whatever
// order the engine feeds the group in.
struct FirstState {
    bool seen;
    sqlite3_int64 order;
    sqlite3_value* value;
};

void firstStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(context, sizeof(FirstState)));
    if (!state)
        return sqlite3_result_error_nomem(context);
    const sqlite3_int64 order = argc > 1 ? sqlite3_value_int64(argv[1]) : 0;
    if (state->seen && (argc < 2 || order >= state->order))
        return;
    sqlite3_value* copy = sqlite3_value_dup(argv[0]);
    if (!copy)
        return sqlite3_result_error_nomem(context);
    sqlite3_value_free(state->value);
    *state = {true, order, copy};
}

void firstFinal(sqlite3_context* context) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->seen)
        return sqlite3_result_null(context);
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

} // namespace

// The collation is a pure comparison, harmless wherever a file's schema names
// it. Its UTF-16 form is handed aligned text: stored text may start at an odd
// address, and the engine copies it then.
// First() may run only in the program's own statements, never in a view or a
// trigger of the file.
void registerFunctions(sqlite3* db) {
    sqlite3_create_collation_v2(db, "ja", SQLITE_UTF8, nullptr, collateJapanese, nullptr);
    sqlite3_create_collation_v2(db, "ja", SQLITE_UTF16_ALIGNED, nullptr, collateJapaneseUtf16,
                                nullptr);
    for (int argc : {1, 2})
        sqlite3_create_function_v2(db, "First", argc, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                   nullptr, firstStep, firstFinal, nullptr);
}

} // namespace sqlite
