#pragma once

#include "address/AddressReading.h"

#include <QStringView>
#include <vector>

class AddressIndex;

// The prefecture an address names at `at` of its folded text, and where its
// name and the blanks after it end; prefecture -1 where it names none.
struct PrefectureAt {
    int32_t prefecture = -1;
    qsizetype end = 0;
};
PrefectureAt readPrefecture(const AddressIndex& index, QStringView key, qsizetype at);

// Every reading of the text from `at` on, in each city of the prefecture
// (of any where it is -1) whose name, with or without its 郡, stands there:
// its town read after it (TownReader). A designated city without its ward,
// with one the data no longer has (浜松市中区, now 中央区), or with another
// ward than its town's has its towns looked for in every ward, needing a
// look.
std::vector<Reading> readCities(const AddressIndex& index, QStringView key, qsizetype at,
                                int32_t prefecture);
