#pragma once

#include <gtest/gtest.h>
#include <string>

// Names each row of a table of cases by its name field, so that ctest and a
// failure say which case it is.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
