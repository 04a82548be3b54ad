// What the text of the search box asks for, and how text is folded for matching.

#include "lookup/LookupQuery.h"
#include "lookup/SearchFold.h"
#include "support/CaseName.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Stands outside the unnamed namespace because GoogleTest finds PrintTo through the namespace of
// its argument, and LookupQuery is a global type.
void PrintTo(const LookupQuery& q, std::ostream* os) {
    *os << static_cast<int>(q.kind) << ' ' << q.codePrefix.toStdString() << ' ';
    PrintTo(q.terms, os);
}

namespace {

// One text of the search box and the query it must give. The input is UTF-8 and is converted
// before it is read.
struct QueryCase {
    const char* name;
    const char* input;
    LookupQuery expected;
};

// The expected query for a code: digits only, without hyphen or postal mark, and no terms.
LookupQuery code(const char* digits) {
    return {LookupQuery::Kind::CodePrefix, QString::fromUtf8(digits), {}};
}

// The expected query for words. They are given as folded, so にじょう is expected as ニジヨウ.
LookupQuery terms(QStringList t) {
    return {LookupQuery::Kind::Terms, QString(), std::move(t)};
}

// A default query, which a text must give when nothing is left to search for: blanks, format
// characters or a postal mark alone.
const LookupQuery nothing{};

// Without this, GoogleTest would show a failing case as the raw bytes of the struct.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class QueryReading : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryReading, ReadsTheText) {
    EXPECT_EQ(readQuery(QString::fromUtf8(GetParam().input)), GetParam().expected);
}

// One to seven digits are a code once width, blanks, hyphens and the postal mark are set aside;
// eight digits are a term. The long vowel mark counts as a hyphen between digits, but stays in
// センター. Format characters vanish without parting a word, so 札 and 幌 with a zero width space
// between them are one term, while a control character or a line separator makes two.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryReading,
    testing::Values(QueryCase{"ThreeDigits", "604", code("604")},
                    QueryCase{"FullWidthWithFullWidthHyphen", "６０４－０９８３", code("6040983")},
                    QueryCase{"PostalMarkAndBlank", "〒604 0983", code("6040983")},
                    QueryCase{"SevenDigits", "6040983", code("6040983")},
                    QueryCase{"IdeographicBlank", "604　0983", code("6040983")},
                    QueryCase{"LongVowelMarkAsHyphen", "〒６０４ー０９８３", code("6040983")},
                    QueryCase{"HalfWidthLongVowelMark", "604ｰ0983", code("6040983")},
                    QueryCase{"Hyphen", "604‐0983", code("6040983")},
                    QueryCase{"NonBreakingHyphen", "604‑0983", code("6040983")},
                    QueryCase{"EnDash", "604–0983", code("6040983")},
                    QueryCase{"EmDash", "604—0983", code("6040983")},
                    QueryCase{"MinusSign", "604−0983", code("6040983")},
                    QueryCase{"OneDigit", "6", code("6")},
                    QueryCase{"TwoDigitsAfterBlanks", "  60 ", code("60")},
                    QueryCase{"EightDigitsAreNoCode", "60409831", terms({"60409831"})},
                    QueryCase{"DigitsAndLetters", "604a", terms({"604a"})},
                    QueryCase{"PostalMarkAlone", "〒", nothing}, QueryCase{"Empty", "", nothing},
                    QueryCase{"BlanksOnly", " 　 ", nothing},
                    QueryCase{"TwoTerms", "京都 二条", terms({"京都", "二条"})},
                    QueryCase{"FullWidthBlankParts", "京都　二条", terms({"京都", "二条"})},
                    QueryCase{"ControlCharacterParts", "京都\x01二条", terms({"京都", "二条"})},
                    QueryCase{"HiraganaAsKatakanaSmallAsLarge", "にじょう", terms({"ニジヨウ"})},
                    QueryCase{"HalfWidthKanaWithVoicedMark", "ﾆｼﾞｮｳ", terms({"ニジヨウ"})},
                    QueryCase{"FullWidthLettersFolded", "ＪＲゲート", terms({"jrゲート"})},
                    QueryCase{"SmallKe", "旭ヶ丘", terms({"旭ケ丘"})},
                    QueryCase{"LongVowelMarkInAWordStays", "センター", terms({"センター"})},
                    QueryCase{"WaveDashes", "１〜３", terms({"1~3"})},
                    QueryCase{"LoneDashIsATerm", "-", terms({"-"})},
                    // Format characters are invisible and never in a name.
                    QueryCase{"DirectionMarksAround", "\u200f札幌\u200e", terms({"札幌"})},
                    QueryCase{"ZeroWidthSpaceInside", "札\u200b幌", terms({"札幌"})},
                    QueryCase{"RightToLeftOverride", "\u202e札幌", terms({"札幌"})},
                    QueryCase{"ZeroWidthJoinerInACode", "604\u200d0983", code("6040983")},
                    QueryCase{"ByteOrderMarkBeforeACode", "\ufeff〒604", code("604")},
                    QueryCase{"FormatCharacterBeyondTheBasicPlane", "京都\U000E0001",
                              terms({"京都"})},
                    QueryCase{"FormatCharactersAlone", "\u200b\u200e", nothing},
                    // A kanji with its variation selector is the kanji.
                    QueryCase{"IdeographicVariationSelector", "葛\U000E0100西", terms({"葛西"})},
                    QueryCase{"VariationSelector", "辻\ufe00堂", terms({"辻堂"})},
                    // A line separator parts terms as a blank does.
                    QueryCase{"LineSeparator", "札幌\u2028中央", terms({"札幌", "中央"})}),
    ByCaseName());

// One text and its folded form, which both ways of folding must give.
struct FoldCase {
    const char* name;
    const char* input;
    const char* folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class Folding : public testing::TestWithParam<FoldCase> {};

// Both ways of folding give the same text: the one that goes character by
// character and the one that normalizes.
TEST_P(Folding, FoldsAsNormalizationDoes) {
    const QString input = QString::fromUtf8(GetParam().input);
    // Each way is held against the written result and not just against the other, so a mistake
    // that both share still shows.
    EXPECT_EQ(SearchFold::fold(input), QString::fromUtf8(GetParam().folded));
    EXPECT_EQ(SearchFold::foldByNormalizing(input), QString::fromUtf8(GetParam().folded));
}

// A voiced mark can change the length. ｶﾞ is two characters and folds to the single ガ, but ｱﾞ has
// no joined form and stays two, with the mark as the combining U+3099. A mark at the very start
// has nothing before it to join and is kept too. In かﾞ the mark joins although the kana before it
// is hiragana. Small kana become large and hiragana become katakana, including the iteration marks
// ゝ and ゞ.
INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    testing::Values(
        FoldCase{"VoicedHalfWidth", "ｶﾞｷﾞｸﾞ", "ガギグ"},
        FoldCase{"SemiVoicedHalfWidth", "ﾊﾟﾋﾟﾌﾟ", "パピプ"}, FoldCase{"VoicedU", "ｳﾞ", "ヴ"},
        FoldCase{"VoicedMarkThatJoinsNothing", "ｱﾞ", "ア\u3099"},
        FoldCase{"VoicedMarkAfterFullWidthKana", "かﾞ", "ガ"},
        FoldCase{"VoicedMarkFirst", "ﾞｱ", "\u3099ア"},
        FoldCase{"HalfWidthPunctuation", "ｵｵｸﾜﾏﾁ(ｱ､ｲ)･ｰ", "オオクワマチ(ア、イ)・ー"},
        FoldCase{"SmallKana", "ァィゥェォッャュョヮヵヶ", "アイウエオツヤユヨワカケ"},
        FoldCase{"PhoneticExtension", "ㇰㇿ", "クロ"}, FoldCase{"Hiragana", "ゝゞゔ", "ヽヾヴ"},
        FoldCase{"CompatibilityIdeograph", "\uF91D", "欄"}, FoldCase{"CircledDigit", "①", "1"},
        FoldCase{"Dashes", "‐‑–—−", "-----"}, FoldCase{"IdeographicSpace", "　", " "}),
    ByCaseName());

} // namespace
