// The scan that finds a term in the keys of all entries.

#include "lookup/TermScan.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// The texts are std::u16string made with the s suffix, because one holds U+0000 and a plain
// pointer would end there.
struct ScanCase {
    const char* name;
    std::u16string text;
    std::u16string term;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class TermScanning : public testing::TestWithParam<ScanCase> {};

// Whichever two units of the term are compared first, from every place on,
// the scan finds what a plain search finds.
TEST_P(TermScanning, FindsWhatAPlainSearchFinds) {
    // The views point into the parameter, which lives as long as the test.
    const QStringView text(GetParam().text);
    const QStringView term(GetParam().term);
    // All pairs of positions are tried, the same one twice included. The start runs to one past
    // the end of the text, where the expected result is -1.
    for (qsizetype first = 0; first < term.size(); ++first)
        for (qsizetype second = 0; second < term.size(); ++second)
            for (qsizetype from = 0; from <= text.size() + 1; ++from)
                ASSERT_EQ(TermScan::next(text, from, term, first, second),
                          from > text.size() ? -1 : text.indexOf(term, from))
                    << "first " << first << " second " << second << " from " << from;
}

// In RepeatedUnits the term lies at units 3 and 9, so starts 4 to 9 must give 9 and later ones -1.
// In AcrossTheEightLanes it covers units 6 to 17 and so crosses two multiples of eight. In
// NearlyThere the try at 0 fails only on the twelfth unit and the match is at 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermScanning,
    testing::Values(
        ScanCase{"Nowhere", u"キョウトフキョウトシナカギョウク\u0000ニジョウ"s, u"ンン"s},
        ScanCase{"AtTheStart", u"京都府京都市中京区二条油小路町\u0001キョウトフ"s, u"京都"s},
        ScanCase{"AtTheEnd", u"京都府京都市中京区二条油小路町\u0001キョウトフ"s, u"ウトフ"s},
        ScanCase{"WholeText", u"中京区"s, u"中京区"s},
        ScanCase{"LongerThanTheText", u"中京"s, u"中京区"s},
        ScanCase{"OneUnit", u"アイウエオカキクケコサシスセソタチツテトナ"s, u"ナ"s},
        ScanCase{"RepeatedUnits", u"ンンアンンンアンアンンン"s, u"ンンン"s},
        ScanCase{"OnlyTheSecondPlaceMatches", u"二条二条二条二条二条二条二条二条二条二条二条"s,
                 u"二条二"s},
        ScanCase{"AcrossTheEightLanes", u"0123456789abcdefghijklmnopqrstuvwxyz"s, u"6789abcdefgh"s},
        ScanCase{"NearlyThere", u"ニジョウアブラノコウジニジョウアブラノコウジチ"s,
                 u"ニジョウアブラノコウジチ"s}),
    [](const testing::TestParamInfo<ScanCase>& p) { return std::string(p.param.name); });

} // namespace
