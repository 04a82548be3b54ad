// The customer barcode: the 住所表示番号 read from an address, the codes with
// their check digit, and the bars, checked against zint's encoder.

#include "print/CustomerBarcode.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

namespace {

// afterTown is what follows the town, building included; number is the 住所表示番号 it must be reduced
// to, empty where nothing in it counts.
struct NumberCase {
    const char* name;
    const char* afterTown;
    const char* number;
};

class AddressNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(AddressNumber, IsReadFromTheAddressAfterItsTown) {
    EXPECT_EQ(CustomerBarcode::addressNumber(QString::fromUtf8(GetParam().afterTown)),
              QString::fromUtf8(GetParam().number));
}

// Other characters between numbers become one hyphen, so 3丁目30-8 郵便ビル403号 gives 3-30-8-403. Marks
// such as ・ and & are deleted first, which joins their neighbours: 2・3 gives 23, and A&b becomes
// two letters in a row, which are dropped. A single letter stays, in upper case and without
// hyphens beside it, so 1-2 B棟-101 gives 1-2B101. The F of a floor is not kept as a letter: 5F501
// gives 5-501.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddressNumber,
    testing::Values(
        NumberCase{"manual example", "3丁目30-8 郵便ビル403号", "3-30-8-403"},
        NumberCase{"manual chome ban go and a room", "1丁目3番2号 郵便プラザ503室", "1-3-2-503"},
        NumberCase{"manual marks letters and a lower case", "東3丁目-20-5 郵便・A&bコーポB604号",
                   "3-20-5B604"},
        NumberCase{"manual floor", "6丁目7-14 ABCビル2F", "6-7-14-2"},
        NumberCase{"manual long number", "29丁目1524-23 第2郵便ハウス501", "29-1524-23-2-501"},
        NumberCase{"manual letters in a building", "3丁目80-25 J1ビル2-B", "3-80-25J1-2B"},
        NumberCase{"hyphens as written", "3-16-4-205", "3-16-4-205"},
        NumberCase{"full width digits and dashes", "３－１６－４－２０５", "3-16-4-205"},
        NumberCase{"kanji before units as digits", "三丁目五番地十一号", "3-5-11"},
        NumberCase{"kanji before no and chome", "二十三の四丁", "23-4"},
        NumberCase{"other kanji numerals dropped", "第一ビル2号室", "2"},
        NumberCase{"deleted marks join", "1-2・3&4/5.6", "1-23456"},
        NumberCase{"floor at the end dropped", "2-5 ABビル5F", "2-5-5"},
        NumberCase{"floor before a room parts it", "1-1 5F501", "1-1-5-501"},
        NumberCase{"single letter kept without hyphens", "1-2 B棟-101", "1-2B101"},
        NumberCase{"lower case letter", "１－２ｂ", "1-2B"},
        NumberCase{"two letters in a row dropped", "12 ＡＢＣマンション 3", "12-3"},
        NumberCase{"letters between numbers part them", "12AB34", "12-34"},
        NumberCase{"runs of other characters one hyphen", "4番地の1 グランド・ハイツ 201号室",
                   "4-1-201"},
        NumberCase{"leading and trailing trimmed", "　―3―　", "3"},
        NumberCase{"nothing but a name", "郵便ビル", ""}),
    ByCaseName());

// Writes codes as names parted by spaces, so that a failed comparison shows 3 - CC4 and not bare
// numbers.
QString names(const std::vector<int>& codes) {
    QStringList out;
    for (int c : codes)
        out << CustomerBarcode::codeName(c);
    return out.join(u' ');
}

// codes lists all 21 names: seven for the postal code, thirteen for the number, filled up with CC4
// or cut, and the check digit last.
struct CodesCase {
    const char* name;
    const char* postalCode;
    const char* number;
    const char* codes;
};

class BarcodeCodes : public testing::TestWithParam<CodesCase> {};

TEST_P(BarcodeCodes, HoldTheCodeTheNumberAndTheCheckDigit) {
    const std::vector<int> codes = CustomerBarcode::codes(QString::fromUtf8(GetParam().postalCode),
                                                          QString::fromUtf8(GetParam().number));
    EXPECT_EQ(names(codes), QString::fromUtf8(GetParam().codes));
    // An empty result has no check digit to add up. The comparison above has already failed then,
    // as no case expects empty codes.
    if (!codes.empty()) {
        ASSERT_EQ(codes.size(), size_t(CustomerBarcode::codeCount));
        int sum = 0;
        for (int c : codes)
            sum += c;
        // A code's value is its place in 0–9, -, CC1–CC8, so the hyphen counts 10 and CC4 counts
        // 14. For 263-0023 with 3-30-8-403 the postal code adds 16, the number 51 and three CC4
        // 42. That makes 109, and the check digit 5 brings it to 114, which is 6 × 19.
        EXPECT_EQ(sum % 19, 0);
    }
}

// The check digit can be any of the nineteen codes, not just a digit. For 6048580 without a number
// the digits add 31 and thirteen CC4 add 182. From 213 to the next multiple of 19, 228, is 15,
// which is CC5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarcodeCodes,
    testing::Values(CodesCase{"manual example", "263-0023", "3-30-8-403",
                              "2 6 3 0 0 2 3 3 - 3 0 - 8 - 4 0 3 CC4 CC4 CC4 5"},
                    CodesCase{"manual check digit example", "100-0013", "1-3-2-503",
                              "1 0 0 0 0 1 3 1 - 3 - 2 - 5 0 3 CC4 CC4 CC4 CC4 9"},
                    CodesCase{"manual cut after a hyphen on place 13", "064-0804",
                              "29-1524-23-2-501", "0 6 4 0 8 0 4 2 9 - 1 5 2 4 - 2 3 - 2 - 3"},
                    CodesCase{"manual letter cut to its control code", "910-0067", "3-80-25J1-2B",
                              "9 1 0 0 0 6 7 3 - 8 0 - 2 5 CC1 9 1 - 2 CC1 9"},
                    CodesCase{"zint example", "1540023", "3-16-4-205",
                              "1 5 4 0 0 2 3 3 - 1 6 - 4 - 2 0 5 CC4 CC4 CC4 6"},
                    CodesCase{"letters", "1000001", "A1J",
                              "1 0 0 0 0 0 1 CC1 0 1 CC1 9 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 6"},
                    CodesCase{
                        "check digit a control code", "6048580", "",
                        "6 0 4 8 5 8 0 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC4 CC5"},
                    CodesCase{"check digit a hyphen", "3000000", "9",
                              "3 0 0 0 0 0 0 9 CC4 CC4 CC4 CC4 CC4 "
                              "CC4 CC4 CC4 CC4 CC4 CC4 CC4 -"}),
    ByCaseName());

TEST(BarcodeCodes, LettersTakeAControlCodeAndADigit) {
    const std::vector<int> codes = CustomerBarcode::codes(u"1000001", u"AJKTUZ");
    // Places 7 to 18 are the first twelve after the postal code. Six letters of two codes each
    // fill them, so the thirteenth place, index 19, is padding.
    const std::vector<int> places(codes.begin() + 7, codes.begin() + 19);
    using namespace CustomerBarcode;
    // Each control code covers ten letters and the digit counts within them: A to J are CC1 with 0
    // to 9, K to T CC2, and U to Z CC3 with 0 to 5.
    EXPECT_EQ(places, (std::vector<int>{cc1, 0, cc1, 9, cc2, 0, cc2, 9, cc3, 0, cc3, 5}));
    EXPECT_EQ(codes[19], cc4);
}

// zint's own cases of each kind of check digit, its input's codes padded with CC4.
TEST(BarcodeCodes, CheckDigitsOfZintsCases) {
    struct Case {
        const char* codes;
        const char* check;
    };
    const Case cases[] = {{"1 2 3", "3"},
                          {"1 2 3 4 5 6 - CC1 0 CC1 1", "-"},
                          {"1 2 3 4 5 6", "CC1"},
                          {"9 9 9 9 8 0 - CC2 0 CC3 5", "CC8"},
                          {"9 8 7 6 5 4 - CC2 9 CC3 0", "0"}};
    for (const Case& c : cases) {
        std::vector<int> codes;
        // Names are turned back into codes by trying all nineteen values against codeName, so the
        // cases can be written as names.
        for (const QString& name : QString::fromUtf8(c.codes).split(u' '))
            for (int code = 0; code < 19; ++code) // 0–9, -, CC1–CC8
                if (CustomerBarcode::codeName(code) == name)
                    codes.push_back(code);
        // checkDigit takes the twenty codes before the check digit. For 1 2 3 the seventeen CC4
        // added here make 6 + 238 = 244, and 3 more reach 247, which is 13 × 19.
        codes.resize(20, CustomerBarcode::cc4);
        EXPECT_EQ(CustomerBarcode::codeName(CustomerBarcode::checkDigit(codes)),
                  QString::fromUtf8(c.check))
            << c.codes;
    }
}

TEST(BarcodeCodes, AreCutAfterThirteenPlaces) {
    // Twelve places, then a letter: only its control code is left.
    const std::vector<int> letter = CustomerBarcode::codes(u"1000001", u"1-2-3-4-5-67A8");
    // The slice leaves out the seven digits of the postal code and the check digit. The 0 that
    // belongs to CC1 and the 8 after it fall beyond the thirteenth place.
    EXPECT_EQ(names({letter.begin() + 7, letter.end() - 1}), u"1 - 2 - 3 - 4 - 5 - 6 7 CC1");
    const std::vector<int> cut = CustomerBarcode::codes(u"1000001", u"12345678901234567");
    EXPECT_EQ(names({cut.begin() + 7, cut.end() - 1}), u"1 2 3 4 5 6 7 8 9 0 1 2 3");
}

TEST(BarcodeCodes, OfAnOfficeAreItsCodeAndControlCodes) {
    const std::vector<int> codes = CustomerBarcode::officeCodes(u"604-8580");
    EXPECT_EQ(names(codes), names(CustomerBarcode::codes(u"6048580", u"")));
    // The last code is worked out again from the twenty before it, so the check digit covers the
    // filling as well.
    EXPECT_EQ(codes.back(), CustomerBarcode::checkDigit({codes.begin(), codes.end() - 1}));
}

// Counting digits is not enough: 263--0023 has seven but two hyphens, and is refused. Full-width
// digits with a full-width hyphen are accepted. A refused code gives an empty list, not an error.
TEST(BarcodeCodes, NeedSevenDigits) {
    for (const char16_t* bad : {u"263-002", u"26300234", u"", u"abc-defg", u"263--0023"})
        EXPECT_TRUE(CustomerBarcode::codes(QStringView(bad), u"1").empty())
            << QStringView(bad).toString().toStdString();
    EXPECT_FALSE(CustomerBarcode::codes(u"２６３－００２３", u"1").empty());
}

// The bars zint draws for the text, read from its three rows of modules
// (ascender, timing, descender; a bar every other column).
QString zintBars(const QByteArray& text) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_JAPANPOST;
    const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                                      int(text.size()));
    QString out;
    // Values below ZINT_ERROR are success or warnings, and the symbol is still drawn. On an error
    // the text stays empty and the comparison with our bars fails.
    if (error < ZINT_ERROR) {
        auto set = [&](int row, int column) {
            // zint packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte
            // 1.
            return (symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
        };
        for (int column = 0; column < symbol->width; column += 2) {
            const bool top = set(0, column);
            const bool bottom = set(2, column);
            // The timing row is set for every bar and tells nothing. Ascender and descender
            // together are a long bar 1, the ascender alone 2, the descender alone 3, and neither
            // 4.
            out += top && bottom ? u'1' : top ? u'2' : bottom ? u'3' : u'4';
        }
    }
    ZBarcode_Delete(symbol);
    return out;
}

TEST(BarcodeBars, AreThoseZintDraws) {
    for (const char* text : {"2630023 3-30-8-403", "1540023 3-16-4-205", "1000001 A1J",
                             "0600906 1-2B101", "9999999 1-2-3-4-5-6-7", "1000000 AJKTUZ",
                             "1000013 1-3-2-503", "3170055 6-7-14-2", "2730102 3-20-5B604"}) {
        const QString t = QString::fromUtf8(text);
        const QString code = t.section(u' ', 0, 0);
        const QString number = t.section(u' ', 1);
        const QString bars = CustomerBarcode::bars(CustomerBarcode::codes(code, number));
        // Checked apart from zint, since two empty texts would be equal.
        EXPECT_EQ(bars.size(), CustomerBarcode::barCount);
        // zint gets the code and the number run together, without the space that parts them in the
        // cases.
        EXPECT_EQ(bars, zintBars((code + number).toLatin1())) << text;
    }
}

TEST(BarcodeBars, MeasureAsTheSizeSays) {
    const auto m = CustomerBarcode::Measures::atPoints(10);
    // The pitch at 10 points is 1.2 and a bar is 0.6 wide. The last of 67 bars starts at 66 × 1.2
    // = 79.2, and its width makes 79.8.
    EXPECT_NEAR(m.length(), 79.8, 1e-9);
    const auto rects = CustomerBarcode::barRects(QStringLiteral("1234"), {10, 20}, m);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], QRectF(10, 20, 0.6, 3.6));   // long
    EXPECT_EQ(rects[1], QRectF(11.2, 20, 0.6, 2.4)); // upper semi-long
    EXPECT_NEAR(rects[2].top(), 21.2, 1e-9);         // lower semi-long
    EXPECT_NEAR(rects[2].bottom(), 23.6, 1e-9);
    EXPECT_NEAR(rects[3].top(), 21.2, 1e-9); // timing
    EXPECT_NEAR(rects[3].height(), 1.2, 1e-9);
    EXPECT_NEAR(CustomerBarcode::Measures::atPoints(8).length(), 63.84, 1e-9);
    // The size has an upper limit: 20 points would give a pitch of 2.4 if it grew in step, but it
    // stops at 1.38.
    EXPECT_NEAR(CustomerBarcode::Measures::atPoints(20).pitch, 1.38, 1e-9);
}

} // namespace
