#pragma once

#include <gtest/gtest.h>
#include <string>
#include <string_view>

// The case's words as a valid test name: each word begun with a capital and
// run together, all but ASCII letters and digits dropped ("the font's end" →
// "TheFontsEnd"); a name that is one word already stays as it is.
inline std::string caseName(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        if (c == '\'')
            continue; // "font's" is one word
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return name;
}

// The name generator of a table of cases: each row is named by its `name`.
struct ByCaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& row) const {
        return caseName(row.param.name);
    }
};
