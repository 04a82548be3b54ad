// Telling Japan Post's files apart by their content, and reading the records
// of utf_ken_all.csv and JIGYOSYO.CSV.

#include "base/AppError.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"
#include "import/StoredText.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A record of quoted items, as Japan Post writes its texts.
QString record(const QStringList& items) {
    // The items are quoted without any escaping, so an item must not hold a quote itself. The line
    // end is two bytes, which UtfLineEnds relies on when it cuts them off.
    QStringList quoted;
    for (const QString& item : items)
        quoted << u'"' + item + u'"';
    return quoted.join(u',') + QStringLiteral("\r\n");
}

// Fifteen items with half-width readings at indexes 3 to 5. The blanks that pad "060  " are part
// of the item and have to survive reading.
const QStringList kenAllRecord{"01101",
                               "060  ",
                               "0600000",
                               "ﾎｯｶｲﾄﾞｳ",
                               "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ",
                               "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ",
                               "北海道",
                               "札幌市中央区",
                               "以下に掲載がない場合",
                               "0",
                               "0",
                               "0",
                               "0",
                               "0",
                               "0"};
// The same record as kenAllRecord but with full-width readings, so once read it must equal
// kenAllRecord item by item.
const QStringList utfRecord{"01101",
                            "060  ",
                            "0600000",
                            "ホッカイドウ",
                            "サッポロシチュウオウク",
                            "イカニケイサイガナイバアイ",
                            "北海道",
                            "札幌市中央区",
                            "以下に掲載がない場合",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0"};
// Thirteen items. The tests change index 7, the postal code, and index 10, the kind of the number.
const QStringList officeRecord{"01101",
                               "(ｶﾌﾞ) ﾆﾎﾝｹｲｻﾞｲｼﾝﾌﾞﾝｼﾔ ｻﾂﾎﾟﾛｼｼﾔ",
                               "株式会社　日本経済新聞社　札幌支社",
                               "北海道",
                               "札幌市中央区",
                               "北一条西",
                               "６丁目１－２アーバンネット札幌ビル２Ｆ",
                               "0608621",
                               "060  ",
                               "札幌中央",
                               "0",
                               "0",
                               "0"};

QByteArray cp932(const QString& text) {
    return Cp932Text::encode(text);
}
QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// The list is taken by value, so the shared records stay as they are. The index counts from zero
// and must exist, while the error texts count items from one.
QStringList with(QStringList items, qsizetype at, const QString& value) {
    items[at] = value;
    return items;
}

// What a file's records read as: its kind and the items of each record as
// stored, or the error.
struct Reading {
    // Empty when the file was refused before its kind was known; still set when a later record
    // fails.
    std::optional<PostalFileKind> kind;
    std::vector<QStringList> records;
    QString error;
};

// The fields go in the order of the file's items, so the result can be compared with kenAllRecord
// directly and an index means the same in both.
QStringList itemsOf(const PostRecord& r) {
    return {r.GovCD,        r.OldPostCD, r.NewPostCD,  r.AdDivKanaName, r.CitiesKanaName,
            r.TownKanaName, r.AdDivName, r.CitiesName, r.TownName,      r.Flag1,
            r.Flag2,        r.Flag3,     r.Flag4,      r.Flag5,         r.Flag6};
}
// Same idea for the thirteen items of an office: index 7 is NewPostCD and index 10 is OfficeKind,
// as in officeRecord.
QStringList itemsOf(const OfficeRecord& r) {
    return {r.GovCD,      r.OfficeKanaName, r.OfficeName,    r.AdDivName, r.CitiesName,
            r.TownName,   r.AddressRest,    r.NewPostCD,     r.OldPostCD, r.PostOfficeName,
            r.OfficeKind, r.MultipleFlag,   r.CorrectionFlag};
}

// Turns an AppError into a value, so a test can look at the kind, the records read so far and the
// error together.
Reading readFile(const QString& path) {
    Reading out;
    try {
        InputChannel channel;
        channel.Open(path, InputChannel::Encoding::FromContent);
        PostalFileReader reader(channel);
        // Taken before the loop, so that an error in a later record does not lose it.
        out.kind = reader.kind();
        // A record is fetched only after next() has said there is one, and from the accessor that
        // fits the kind: office() for Jigyosyo, town() for both forms of KEN_ALL.
        while (reader.next())
            out.records.push_back(reader.kind() == PostalFileKind::Jigyosyo
                                      ? itemsOf(reader.office())
                                      : itemsOf(reader.town()));
    } catch (const AppError& e) {
        out.error = e.description();
    }
    return out;
}

// The name in.csv matters: the tests look for it in the error texts.
Reading read(const QByteArray& bytes) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("in.csv"), bytes);
    return readFile(dir.file("in.csv"));
}

struct KindCase {
    const char* name;
    QByteArray bytes;
    std::optional<PostalFileKind> kind;
    // Said by the error when there is no kind.
    const char* saying;
};

// The kind follows from the encoding, the number of items and the width of the readings together.
// Fifteen items with half-width readings in code page 932 are KenAll, and with full-width readings
// in UTF-8 they are UtfKenAll; swapping the widths fits no kind. Thirteen items are offices only
// in code page 932. A line of plain ASCII has no kana to judge by and counts as KenAll.
const KindCase kindCases[] = {
    {"KenAll", cp932(record(kenAllRecord)), PostalFileKind::KenAll, ""},
    {"KenAllUnquotedAsciiOnly", "01101,060,0600000,A,B,C,X,Y,Z,0,0,0,0,0,0\n",
     PostalFileKind::KenAll, ""},
    {"UtfKenAll", utf8(record(utfRecord)), PostalFileKind::UtfKenAll, ""},
    {"UtfKenAllWithByteOrderMark", "\xef\xbb\xbf" + utf8(record(utfRecord)),
     PostalFileKind::UtfKenAll, ""},
    {"Jigyosyo", cp932(record(officeRecord)), PostalFileKind::Jigyosyo, ""},
    {"Empty", "", std::nullopt, "レコードがありません"},
    {"OnlyBlankLines", "\r\n  \r\n", std::nullopt, "レコードがありません"},
    {"FourteenItems", cp932(record(kenAllRecord.mid(0, 14))), std::nullopt, "項目が 14 個"},
    {"MoreThanFifteenItems", cp932(record(kenAllRecord + kenAllRecord)), std::nullopt,
     "15 を超える"},
    {"OfficeItemsInUtf8", utf8(record(officeRecord)), std::nullopt, "UTF-8 で項目が 13 個"},
    {"FullWidthReadingsInCodePage932", cp932(record(utfRecord)), std::nullopt, "どれの形でも"},
    {"HalfWidthReadingsInUtf8", utf8(record(kenAllRecord)), std::nullopt, "どれの形でも"},
};

class Kinds : public testing::TestWithParam<KindCase> {};

TEST_P(Kinds, AreToldByTheContent) {
    const Reading out = read(GetParam().bytes);
    EXPECT_EQ(out.kind, GetParam().kind) << out.error.toStdString();
    // The error text is checked only for the files that must be refused; for the others the kind
    // alone decides.
    if (!GetParam().kind) {
        EXPECT_TRUE(out.error.contains("in.csv")) << out.error.toStdString();
        EXPECT_TRUE(out.error.contains(QString::fromUtf8(GetParam().saying)))
            << out.error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(PostalFile, Kinds, testing::ValuesIn(kindCases), ByCaseName());

struct MidwayCase {
    const char* name;
    QByteArray bytes;
    const char* saying;
};

// The first record settles the kind and the later ones are held to it, even when they would be
// valid in a file of their own. Records count from one, so an office after two KEN_ALL records is
// record 3. In UtfThenCodePage932 the error names item 4, because the first three items are ASCII
// digits and blanks that read alike in both encodings.
const MidwayCase midwayCases[] = {
    {"KenAllThenAnOffice",
     cp932(record(kenAllRecord) + record(kenAllRecord) + record(officeRecord)),
     "レコード 3 は KEN_ALL.CSV の形ではありません"},
    {"OfficeThenKenAll", cp932(record(officeRecord) + record(kenAllRecord)),
     "レコード 2 は JIGYOSYO.CSV の形ではありません"},
    {"KenAllThenFullWidthReadings", cp932(record(kenAllRecord) + record(utfRecord)),
     "レコード 2 は KEN_ALL.CSV の形ではありません"},
    {"UtfThenHalfWidthReadings", utf8(record(utfRecord) + record(kenAllRecord)),
     "レコード 2 は utf_ken_all.csv の形ではありません"},
    {"UtfThenMixedReadings", utf8(record(utfRecord) + record(with(utfRecord, 5, "イカﾆｹｲｻｲ"))),
     "レコード 2 は utf_ken_all.csv の形ではありません (UTF-8 で項目が 15 個、読みに全角と半角の"
     "カナ)"},
    {"UtfThenCodePage932", utf8(record(utfRecord)) + cp932(record(kenAllRecord)),
     "レコード 2 の 4 番目の項目): UTF-8 として読めない"},
    {"KenAllThenAShortLine", cp932(record(kenAllRecord) + record(kenAllRecord.mid(0, 9))),
     "項目が 9 個"},
};

class KindChangedMidway : public testing::TestWithParam<MidwayCase> {};

TEST_P(KindChangedMidway, IsAnErrorNamingTheFileAndTheRecord) {
    const Reading out = read(GetParam().bytes);
    EXPECT_TRUE(out.error.contains("in.csv")) << out.error.toStdString();
    EXPECT_TRUE(out.error.contains(QString::fromUtf8(GetParam().saying)))
        << out.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PostalFile, KindChangedMidway, testing::ValuesIn(midwayCases),
                         ByCaseName());

TEST(PostalFile, KenAllRecordsAreKeptAsTheyAre) {
    const Reading out =
        read(cp932(record(kenAllRecord) + record(with(kenAllRecord, 2, "0640941"))));
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    // A fatal check, since the lines below index into the records.
    ASSERT_EQ(out.records.size(), 2U);
    EXPECT_EQ(out.records[0], kenAllRecord);
    EXPECT_EQ(out.records[1][2], "0640941");
}

TEST(PostalFile, UtfKenAllRecordsAreStoredAsKenAllHasThem) {
    // Changes a reading and a name in one record, because the two are stored differently: the
    // reading turns half width throughout, digits and minus included, while the name keeps its
    // width and only has its minus sign and wave dash replaced.
    const QStringList tilde = with(with(utfRecord, 5, "ダイ１−２チワリ"), 8,
                                   QStringLiteral("第１\u2212２地割〜第３地割"));
    const Reading out = read(utf8(record(utfRecord) + record(tilde)));
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    ASSERT_EQ(out.records.size(), 2U);
    EXPECT_EQ(out.records[0], kenAllRecord);
    EXPECT_EQ(out.records[1][5], "ﾀﾞｲ1-2ﾁﾜﾘ");
    EXPECT_EQ(out.records[1][8], "第１－２地割～第３地割");
}

struct ReadingCase {
    const char* name;
    QString text;
    QString stored;
};

// A voiced kana becomes two characters, the kana and its mark, so ガ is stored as ｶﾞ and a stored
// reading can be longer than its source. Kana without a half-width form, such as ヰ, stay as they
// are, and text that is already half width is not changed.
const ReadingCase readingCases[] = {
    {"PlainKana", "ホッカイドウ", "ﾎｯｶｲﾄﾞｳ"},
    {"VoicedKana", "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ",
     "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞｳﾞ"},
    {"SemiVoicedKana", "パピプペポ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
    {"SmallKana", "ァィゥェォッャュョ", "ｧｨｩｪｫｯｬｭｮ"},
    {"SignsOfKana", "ー・、。「」", "ｰ･､｡｢｣"},
    {"FullWidthAscii", "（１２３）ＡＢＣ＜＞．", "(123)ABC<>."},
    {"MinusSign", QStringLiteral("\u2212"), "-"},
    {"KanaWithoutAHalfWidthForm", "ヵヶヮヰヱ", "ヵヶヮヰヱ"},
    {"AlreadyHalfWidth", "ｱｲｳ(1)", "ｱｲｳ(1)"},
    {"Empty", "", ""},
};

// Two tests use this fixture, one calling StoredText directly and one reading through
// InputChannel, so a row added to readingCases is checked both ways.
class Readings : public testing::TestWithParam<ReadingCase> {};

TEST_P(Readings, AreStoredHalfWidth) {
    EXPECT_EQ(StoredText::reading(GetParam().text), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(StoredText, Readings, testing::ValuesIn(readingCases), ByCaseName());

struct NameCase {
    const char* name;
    QString text;
    QString stored;
};

// Only signs change here: U+301C becomes U+FF5E and U+2212 becomes U+FF0D. Kana and full-width
// letters stay, unlike in a reading.
const NameCase nameCases[] = {
    {"WaveDash", QStringLiteral("１\u301c３丁目"), QStringLiteral("１\uff5e３丁目")},
    {"MinusSign", QStringLiteral("第１\u2212２地割"), QStringLiteral("第１\uff0d２地割")},
    {"KanaStayFullWidth", "ガーデン", "ガーデン"},
    {"OtherTextStays", "以下に掲載がない場合（Ａ）", "以下に掲載がない場合（Ａ）"},
};

// Like Readings, shared by the direct test and the one through InputChannel, which must agree.
class Names : public testing::TestWithParam<NameCase> {};

TEST_P(Names, TakeTheCharactersOfCodePage932) {
    EXPECT_EQ(StoredText::name(GetParam().text), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(StoredText, Names, testing::ValuesIn(nameCases), ByCaseName());

// The one item of the UTF-8 bytes, read in the form, and the widths of its
// kana that the channel tells.
struct ReadInForm {
    // The text as converted to the form asked for, not as it stands in the file.
    QString value;
    // Flags that can be combined: a reading with both widths has both bits set.
    unsigned kana = InputChannel::NoKana;
};
// The encoding is given as UTF-8 instead of being judged from the content, so a single item is
// enough and need not be part of a valid postal record.
ReadInForm readInForm(const QByteArray& bytes, InputChannel::Form form) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("in.csv"), bytes);
    InputChannel channel;
    channel.Open(dir.file("in.csv"), InputChannel::Encoding::Utf8);
    ReadInForm out;
    out.kana = channel.ReadItem(out.value, {1, 1}, form);
    return out;
}

TEST_P(Readings, TakeTheSameFormAsTheyAreRead) {
    const QByteArray bytes = utf8(GetParam().text);
    // The item is ended by a comma here and by its closing quote below. Neither the delimiters nor
    // the x after the comma may show up in the value.
    EXPECT_EQ(readInForm(bytes + ",x", InputChannel::Form::Reading).value, GetParam().stored);
    EXPECT_EQ(readInForm('"' + bytes + '"', InputChannel::Form::Reading).value, GetParam().stored);
}

TEST_P(Names, TakeTheSameFormAsTheyAreRead) {
    // A line end closes the item here, and must not become part of the name.
    EXPECT_EQ(readInForm(utf8(GetParam().text) + "\r\n", InputChannel::Form::Name).value,
              GetParam().stored);
}

struct KanaCase {
    const char* name;
    QString text;
    unsigned kana;
};

// Hiragana count as full-width kana. Full-width digits and brackets are not kana, so （１） gives no
// flag.
const KanaCase kanaCases[] = {
    {"FullWidth", "ホッカイドウ", InputChannel::FullWidthKana},
    {"Hiragana", "ほっかいどう", InputChannel::FullWidthKana},
    {"HalfWidth", "ﾎｯｶｲﾄﾞｳ", InputChannel::HalfWidthKana},
    {"Both", "ホッｶｲ", InputChannel::FullWidthKana | InputChannel::HalfWidthKana},
    {"None", "（１）", InputChannel::NoKana},
    {"Empty", "", InputChannel::NoKana},
};

class ReadingKana : public testing::TestWithParam<KanaCase> {};

TEST_P(ReadingKana, AreToldAsTheyWereRead) {
    const QByteArray quoted = '"' + utf8(GetParam().text) + '"';
    // The flags describe the text before conversion: ホッカイドウ is stored half width but still tells
    // FullWidthKana. Without that, the two widths could no longer be told apart after reading.
    EXPECT_EQ(readInForm(quoted, InputChannel::Form::Reading).kana, GetParam().kana);
    EXPECT_EQ(readInForm(quoted, InputChannel::Form::Name).kana, InputChannel::NoKana)
        << "only a reading tells them";
}

INSTANTIATE_TEST_SUITE_P(InputChannel, ReadingKana, testing::ValuesIn(kanaCases), ByCaseName());

TEST(InputChannel, AReadingKeepsTheBlankItsIdeographicSpaceBecomes) {
    // U+3000 is turned into an ordinary blank, which must not be taken for padding at the end of
    // an unquoted item.
    EXPECT_EQ(readInForm(utf8("ア\u3000") + ",x", InputChannel::Form::Reading).value, "ｱ ");
    // Of blank, U+3000, blank, only the last is dropped as padding. The first is kept because the
    // converted one follows it, which leaves two blanks.
    EXPECT_EQ(readInForm(utf8("ア \u3000 ") + ",x", InputChannel::Form::Reading).value, "ｱ  ")
        << "only the blanks of the file before the comma are dropped";
}

TEST(InputChannel, AReadingAsLongAsAnItemMayBeIsReadWhole) {
    // 1,365 voiced kana of three bytes that become two units, and one byte.
    const QByteArray longest = QByteArray("\xe3\x82\xac").repeated(1365) + 'a';
    // 1365 * 3 + 1 = 4096 bytes, so the item fills the limit exactly. If maxItemBytes changes, the
    // counts of this test must change with it.
    ASSERT_EQ(longest.size(), qsizetype(InputChannel::maxItemBytes));
    EXPECT_EQ(readInForm(longest, InputChannel::Form::Reading).value,
              QStringLiteral("ｶﾞ").repeated(1365) + u'a');
    try {
        // The last character begins on the final byte allowed and ends two bytes past the limit,
        // so the item must be refused and not cut in the middle of a character.
        readInForm(QByteArray(InputChannel::maxItemBytes - 1, 'a') + "\xe3\x82\xac",
                   InputChannel::Form::Reading);
        // Reached only if the item was accepted; the AppError expected here skips it.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains("長すぎ")) << e.description().toStdString();
    }
}

// How the lines of a file end, and whether a byte order mark comes before the first.
struct LineEndCase {
    const char* name;
    QByteArray lineEnd;
    bool byteOrderMark;
};

const LineEndCase lineEndCases[] = {
    {"CrLf", "\r\n", false},      {"Lf", "\n", false},      {"Cr", "\r", false},
    {"CrLfMarked", "\r\n", true}, {"LfMarked", "\n", true},
};

class UtfLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(UtfLineEnds, ReadTheSameRecords) {
    QByteArray line = utf8(record(utfRecord));
    // Takes off the two bytes of "\r\n" that record() adds, so that the line end of the case can
    // be put in their place.
    line.chop(2);
    // Three lines but only two line ends: the last record is closed by the end of the file and
    // must still be counted.
    const QByteArray bytes = (GetParam().byteOrderMark ? "\xef\xbb\xbf" : "") + line +
                             GetParam().lineEnd + line + GetParam().lineEnd + line;
    const Reading out = read(bytes);
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(out.kind, PostalFileKind::UtfKenAll);
    // Comparing with kenAllRecord also shows that the byte order mark did not get into the first
    // item.
    EXPECT_EQ(out.records, std::vector<QStringList>(3, kenAllRecord))
        << "the last line without its end too";
}

INSTANTIATE_TEST_SUITE_P(PostalFile, UtfLineEnds, testing::ValuesIn(lineEndCases), ByCaseName());

TEST(PostalFile, AByteOrderMarkIsNoTextOfCodePage932) {
    WorkingTempDir dir;
    // The literal is split because a hex escape takes every hex digit after it: "\xbfa" would be
    // read as one escape, not as a byte and the letter a.
    TestFiles::write(dir.file("in.csv"), "\xef\xbb\xbf"
                                         "a\r\n");
    InputChannel channel;
    // No encoding is given, so the channel falls back on code page 932 and does not look for a
    // byte order mark.
    channel.Open(dir.file("in.csv"));
    QString value;
    try {
        channel.ReadItem(value, {1, 1});
        FAIL() << "as before, a file opened in code page 932 is read as it is";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains("932")) << e.description().toStdString();
    }
}

TEST(PostalFile, OfficeRecordsKeepTheirThirteenItems) {
    // The second record has kind "1" where the first has "0", so both values are shown to be
    // accepted.
    const QStringList box = with(with(officeRecord, 10, "1"), 7, "0608799");
    const Reading out = read(cp932(record(officeRecord) + record(box)));
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    ASSERT_EQ(out.records.size(), 2U);
    EXPECT_EQ(out.records[0], officeRecord);
    EXPECT_EQ(out.records[1][10], "1");
}

struct BadOfficeCase {
    const char* name;
    // Counts from zero, while the error texts count from one: 7 here is "8 番目の項目" there.
    qsizetype item;
    QString value;
    const char* saying;
};

// A postal code must be seven digits, and the kind must be 0 or 1; an empty kind is an error and
// is not taken as 0.
const BadOfficeCase badOfficeCases[] = {
    {"ShortCode", 7, "060862", "8 番目の項目"},
    {"CodeWithALetter", 7, "060862X", "個別番号"},
    {"KindTwo", 10, "2", "11 番目の項目"},
    {"KindEmpty", 10, "", "種別"},
};

class BadOffices : public testing::TestWithParam<BadOfficeCase> {};

TEST_P(BadOffices, AreAnErrorNamingTheRecord) {
    // A good record comes first, so the file is already known as one of offices and the error
    // concerns the bad item in record 2, not the kind of the file.
    const Reading out = read(cp932(record(officeRecord) +
                                   record(with(officeRecord, GetParam().item, GetParam().value))));
    EXPECT_TRUE(out.error.contains("in.csv のレコード 2")) << out.error.toStdString();
    EXPECT_TRUE(out.error.contains(QString::fromUtf8(GetParam().saying)))
        << out.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PostalFile, BadOffices, testing::ValuesIn(badOfficeCases), ByCaseName());

} // namespace
