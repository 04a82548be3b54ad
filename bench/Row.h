#pragma once

#include <cmath>
#include <cstdio>
#include <optional>

// One row of the table bench/run prints, written as a line it collects:
//   ROW <name> <value> <unit> <reference> <ratio> <goal>
// separated by tabs, "-" where a row has no reference or no goal. A goal is
// "<=N" for the value in the row's unit or "<=Nx" for the ratio.
namespace Row {

inline void printNumber(double value) {
    std::printf(std::fabs(value) < 10 ? "%.2f" : "%.1f", value);
}

inline void print(const char* name, double value, const char* unit,
                  std::optional<double> reference = std::nullopt, const char* goal = nullptr) {
    std::printf("ROW\t%s\t", name);
    printNumber(value);
    std::printf("\t%s\t", unit);
    if (reference && *reference > 0) {
        printNumber(*reference);
        std::printf("\t%.2f\t", value / *reference);
    } else {
        std::printf("-\t-\t");
    }
    std::printf("%s\n", goal ? goal : "-");
    std::fflush(stdout);
}

} // namespace Row
