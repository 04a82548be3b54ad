#pragma once

#include "print/TextLine.h"

#include <QString>
#include <QStringView>
#include <vector>

// How the numbers of an address stand in a vertical line.
enum class VerticalNumbers {
    Kanji, // 三丁目十一ー五: kanji numerals, 十 for the tens
    Across // up to two digits side by side in one character's place (縦中横)
};

// What a hyphen between numbers becomes in a vertical line.
enum class VerticalHyphen { Bar, No };

// The kanji numeral of a number: 十一, 二十, 三十五 below a hundred, digit by
// digit (四〇三) above, as room numbers are written.
QString kanjiNumeral(QStringView digits);

// An address for a vertical line: the part up to `townEnd` as written (its
// Latin letters and digits full width, so that they stand upright), the
// numbers after it in kanji or set across and its hyphens as ー or の. Names of
// towns and buildings keep their own numerals.
std::vector<TextSpan> verticalAddress(QStringView address, qsizetype townEnd,
                                      VerticalNumbers numbers, VerticalHyphen hyphen);

// Text for a vertical line with its digits, Latin letters and half-width
// katakana full width, so that they stand upright.
QString uprightText(QStringView text);
