#pragma once

#include <QString>
#include <QStringView>

// Text as the address matching compares it, the same for the data's names and
// for an address as a person writes it: folded as the lookup folds (full-width
// digits and letters as ASCII, kana as full-width katakana, small kana as large,
// every dash as "-"), and then
// - kanji numerals that count something as digits (二十三丁目 as 23丁目,
//   第二 as 第2), so that 南九条 and 南９条 agree while 八戸 stays a name;
// - a kanji's other forms as the one the postal data writes (髙 as 高);
// - ガ as ケ, for 緑ケ丘, 緑ヶ丘 and 緑が丘 alike;
// - 大字 and ノ left out (ノ stays between numbers, where it parts them, and
//   after a name right before its number, 中ノ２０２, where it is the
//   name's), as people write them or leave them out; 字 stays, since it parts a town from
//   the 小字 after it (新井田字西平 is 新井田, not 新井田西), and the matching
//   passes over it where it parts nothing;
// - ー between digits as "-";
// - blanks left out, except one after a digit or a letter, where it ends a
//   number (3-1-1 1F).
namespace AddressFold {

QString fold(QStringView text);

// Folded text without the ケ and 之 between kanji that people write or leave
// out (東百合ヶ丘 for 東百合丘, 三之谷 for 三ノ谷): names that differ only by
// them may be two towns (榴岡 and 榴ケ岡), so this is for a second look.
QString withoutLinks(QStringView folded);
bool isKanji(char16_t c);

// An ASCII digit, as folding writes every digit.
inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The value of a run of kanji numerals (十, 二十三, 二〇五), or -1.
int kanjiNumber(QStringView run);
bool isKanjiNumeral(char16_t c);

} // namespace AddressFold
