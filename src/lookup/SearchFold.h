#pragma once

#include <QString>
#include <QStringView>

// Text as the lookup compares it: Unicode NFKC (full-width letters and digits
// become ASCII, half-width kana full-width with their voiced marks joined),
// letter case folded, hiragana as katakana, small kana as large ones (ッ as ツ,
// ヶ as ケ), every dash as "-" and the wave dash as "~". The long-vowel mark ー
// stays what it is: in a reading it is a sound, not a dash.
namespace SearchFold {

QString fold(QStringView text);

// The same, through Qt's normalization for every text: what fold() must
// always equal.
QString foldByNormalizing(QStringView text);

// Writes the folded text from `out` on, and returns where it ends, when the
// text consists of the characters that postal names are written in (ASCII,
// kana of either width, kanji, Japanese punctuation) and does not begin with a
// voiced mark, which would join the text before it; otherwise returns nullptr,
// and what it wrote is to be dropped. Such text folds character by character,
// without normalizing, and never into more units than it has: `out` needs room
// for text.size() units.
QChar* foldInto(QStringView text, QChar* out);

} // namespace SearchFold
