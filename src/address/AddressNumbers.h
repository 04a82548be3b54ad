#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The numbers of an address after its town, read from folded text
// (AddressFold): "3-1-1", "3丁目1番1号", "3番地ノ1", "1ノ189", "第9地割12",
// with what stands before them (a part of the town that the address names)
// and after them (a building, a floor, a room, a name).
struct AddressNumbers {
    // Text before the first number.
    QString before;
    // Every number in order, and the unit written after each, as its mark
    // (AddressWords: 丁 for 丁目), or 0.
    std::vector<int> numbers;
    std::vector<char16_t> units;
    // Text after the numbers.
    QString after;
    // A note in parentheses right after the town or right after the
    // numbers, as people copy it from the data or add it (駒込（蛍沢）１２３,
    // 金山７６－２－２（沢）); it is no part of the numbers, and stays in
    // `after` where it follows them.
    QString note;

    // Where 丁目 was written: the number before it, else -1.
    int writtenChome() const;
    // The number before the unit, or -1.
    int numberBefore(char16_t unit) const;
    // The numbers after the last area they lie in where one was written
    // (3丁目1-2, 第9地割12, 西5線100), else all of them.
    std::vector<int> banchi() const;

    // A floor named after the numbers: 9F, 9階, 地下1階 and B1 (basement),
    // or none; `at`, where its text begins in `after`.
    enum class Floor { None, Above, Basement };
    Floor floor(int& number, qsizetype* at = nullptr) const;

    static AddressNumbers read(QStringView folded);
};

// Whether two runs of an address's numbers agree as far as both are written:
// 3-1 and 3-1-5 do, 3-1 and 3-2 do not; none agree with an empty run.
bool agreeAsFarAsWritten(const std::vector<int>& a, const std::vector<int>& b);
