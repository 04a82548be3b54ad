#pragma once

// The bytes that separate the items and lines of a CSV file, for every reader
// of one: the postal files and the address books.
namespace CsvSyntax {

constexpr bool isBlank(int c) {
    return c == ' ' || c == '\t';
}
constexpr bool isLineEnd(int c) {
    return c == '\r' || c == '\n';
}

} // namespace CsvSyntax
