// Lines of printed text drawn with the real fonts: vertical forms, characters
// turned on their side, fallbacks for what the main font lacks, lines
// compressed to fit; and the numbers of a vertical address.

#include "print/PrintFont.h"
#include "print/TextLine.h"
#include "print/VerticalAddress.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

std::string rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

using Direction = TextLine::Direction;

// The ink of a line drawn at 10 px an mm, an em of 10 mm, from (50, 10) mm.
QRect inkOf(const TextLine& line, double maxLength = 0) {
    QImage image(1000, 3000, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(10, 10);
    line.draw(painter, {50, 10}, 10, maxLength);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect verticalInk(const char16_t* text) {
    return inkOf(TextLine::shape(QStringView(text), Direction::Vertical));
}

TEST(VerticalText, IsShapedInTheMainFontWithVerticalForms) {
    ASSERT_TRUE(PrintFonts::instance().hasMain());
    EXPECT_EQ(PrintFonts::instance().mainFamily(), u"IPAexMincho");
    // ー has a vertical form: a stroke down the line, where 一 stays across.
    const QRect bar = verticalInk(u"ー");
    const QRect one = verticalInk(u"一");
    EXPECT_GT(bar.height(), 3 * bar.width()) << rectText(bar);
    EXPECT_GT(one.width(), 3 * one.height()) << rectText(one);
    // 、 stands at the top right of its place in vertical writing.
    const QRect comma = verticalInk(u"、");
    EXPECT_GT(comma.left(), 500) << rectText(comma);
    EXPECT_LT(comma.bottom(), 150) << rectText(comma);
}

TEST(VerticalText, TurnsWhatHasNoVerticalForm) {
    // Hyphens, minus signs, parentheses and angle brackets lie on their side:
    // a hyphen becomes a stroke down the line, brackets open downwards.
    for (const char16_t* text : {u"-", u"－", u"−"}) {
        const QRect ink = verticalInk(text);
        EXPECT_GT(ink.height(), 2 * ink.width())
            << QString::fromUtf16(text).toStdString() << rectText(ink);
    }
    for (const char16_t* text : {u"(", u"＜", u"ABC"}) {
        const QRect ink = verticalInk(text);
        EXPECT_GT(ink.width(), ink.height() / 3) << QString::fromUtf16(text).toStdString();
    }
    // A Latin word is turned as one run: its length along the line is its width.
    const TextLine word = TextLine::shape(u"ABC", Direction::Vertical);
    EXPECT_NEAR(word.length(), TextLine::shape(u"ABC", Direction::Horizontal).length(), 1e-9);
    const QRect across = inkOf(TextLine::shape(u"ABC", Direction::Horizontal));
    const QRect down = verticalInk(u"ABC");
    EXPECT_NEAR(down.height(), across.width(), 3);
    EXPECT_NEAR(down.width(), across.height(), 3);
}

TEST(VerticalText, DrawsWhatTheMainFontLacksInAnotherFont) {
    for (const char16_t* text : {u"髙", u"﨑"}) {
        const TextLine line = TextLine::shape(QStringView(text), Direction::Vertical);
        EXPECT_TRUE(line.missing().isEmpty());
        EXPECT_FALSE(verticalInk(text).isEmpty());
    }
    // The main font has no emoji; an installed one does.
    const char32_t smile = U'\U0001F600';
    ASSERT_FALSE(PrintFonts::instance().main().supports(smile));
    ASSERT_TRUE(PrintFonts::instance().canDraw(smile));
    EXPECT_NE(&PrintFonts::instance().fontFor(smile), &PrintFonts::instance().main());
    EXPECT_TRUE(TextLine::shape(u"山\U0001F600", Direction::Vertical).missing().isEmpty());
    // A character no font has is named, to be listed before printing.
    EXPECT_EQ(TextLine::shape(u"山\U0010FFFD田", Direction::Vertical).missing(), u"\U0010FFFD");
}

TEST(VerticalText, IsCompressedToFitAndNeverCut) {
    const TextLine line = TextLine::shape(u"京都府京都市中京区二条油小路町", Direction::Vertical);
    const QRect full = inkOf(line);
    const QRect squeezed = inkOf(line, 60);
    EXPECT_GT(full.height(), 1300);
    // All of it within 60 mm, its last character at the end.
    EXPECT_LE(squeezed.bottom(), 100 + 600);
    EXPECT_GT(squeezed.bottom(), 100 + 570);
    EXPECT_NEAR(squeezed.width(), full.width(), 3);
    // Where it fits it is drawn as it is.
    EXPECT_EQ(rectText(inkOf(line, 200)), rectText(full));
}

TEST(VerticalText, SetsTwoDigitsAcrossInOnePlace) {
    const TextLine line =
        TextLine::shape(std::vector<TextSpan>{{QStringLiteral("12"), true}}, Direction::Vertical);
    EXPECT_DOUBLE_EQ(line.length(), 1.0);
    const QRect ink = inkOf(line);
    EXPECT_LT(ink.height(), 100);
    EXPECT_GT(ink.width(), ink.height());
    EXPECT_LE(ink.width(), 100);
}

struct NumeralCase {
    const char* digits;
    const char* kanji;
};

class KanjiNumeral : public testing::TestWithParam<NumeralCase> {};

TEST_P(KanjiNumeral, CountsTensBelowAHundred) {
    EXPECT_EQ(kanjiNumeral(QString::fromUtf8(GetParam().digits)),
              QString::fromUtf8(GetParam().kanji));
}

INSTANTIATE_TEST_SUITE_P(Cases, KanjiNumeral,
                         testing::Values(NumeralCase{"1", "一"}, NumeralCase{"10", "十"},
                                         NumeralCase{"11", "十一"}, NumeralCase{"20", "二十"},
                                         NumeralCase{"35", "三十五"}, NumeralCase{"99", "九十九"},
                                         NumeralCase{"0", "〇"}, NumeralCase{"05", "〇五"},
                                         NumeralCase{"403", "四〇三"},
                                         NumeralCase{"1001", "一〇〇一"}));

QString joinedText(const std::vector<TextSpan>& spans) {
    QString out;
    for (const TextSpan& s : spans)
        out += s.across ? u'[' + s.text + u']' : s.text;
    return out;
}

struct AddressCase {
    const char* name;
    const char* address;
    const char* town; // the address up to the end of its town
    VerticalNumbers numbers;
    VerticalHyphen hyphen;
    const char* vertical;
};

class VerticalAddressText : public testing::TestWithParam<AddressCase> {};

TEST_P(VerticalAddressText, HasItsNumbersAfterTheTownInKanjiOrAcross) {
    const AddressCase& c = GetParam();
    const QString address = QString::fromUtf8(c.address);
    EXPECT_EQ(
        joinedText(verticalAddress(address, QString::fromUtf8(c.town).size(), c.numbers, c.hyphen)),
        QString::fromUtf8(c.vertical));
}

constexpr auto kanji = VerticalNumbers::Kanji;
constexpr auto across = VerticalNumbers::Across;
constexpr auto bar = VerticalHyphen::Bar;
constexpr auto no = VerticalHyphen::No;

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalAddressText,
    testing::Values(
        AddressCase{"kanji with bars", "神戸市灘区鶴甲3-11-1", "神戸市灘区鶴甲", kanji, bar,
                    "神戸市灘区鶴甲三ー十一ー一"},
        AddressCase{"kanji with no", "神戸市灘区鶴甲３－１１－１", "神戸市灘区鶴甲", kanji, no,
                    "神戸市灘区鶴甲三の十一の一"},
        AddressCase{"across", "神戸市灘区鶴甲3-11-1", "神戸市灘区鶴甲", across, bar,
                    "神戸市灘区鶴甲[3]ー[11]ー[1]"},
        AddressCase{"three digits across stand upright", "尾張町225", "尾張町", across, bar,
                    "尾張町２２５"},
        AddressCase{"units kept", "緑町3丁目30番8号", "緑町", kanji, bar, "緑町三丁目三十番八号"},
        AddressCase{"town names keep their numerals", "堺市北区三国ヶ丘御幸通1-2",
                    "堺市北区三国ヶ丘御幸通", kanji, bar, "堺市北区三国ヶ丘御幸通一ー二"},
        AddressCase{"digits in the town stand upright", "札幌市中央区北1条西2-3",
                    "札幌市中央区北1条西", kanji, bar, "札幌市中央区北１条西二ー三"},
        AddressCase{"a room", "一の坂町5-1 ハイツ403号", "一の坂町", kanji, bar,
                    "一の坂町五ー一　ハイツ四〇三号"},
        AddressCase{"half width katakana stand upright", "ｶﾞｰﾃﾞﾝ町1 ﾊｲﾂA", "ｶﾞｰﾃﾞﾝ町", kanji, bar,
                    "ガーデン町一　ハイツＡ"}),
    ByCaseName());

} // namespace
