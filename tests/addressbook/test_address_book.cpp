// Address books read in either encoding, their rows matched on a real database
// and written anew with the answers added.

#include "BookFixture.h"
#include "addressbook/AddressBook.h"
#include "addressbook/BookAnswers.h"
#include "addressbook/BookConversion.h"
#include "addressbook/BookData.h"
#include "addressbook/RowCheck.h"
#include "base/AppError.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using BookAnswers::Kind;
using TextCoding::Encoding;

namespace {

// Settings with the columns of the address, and of the code where given.
BookCheck::Settings marked(std::vector<qsizetype> address, std::optional<qsizetype> code = {},
                           bool header = true) {
    // Columns are counted from 0, as everywhere in these tests: marked({3}, 1) reads the address
    // from the fourth item and the code from the second. A code of column 0 still counts, since
    // the test is whether the optional holds a value and not whether it is nonzero.
    BookCheck::Settings s;
    for (const qsizetype c : address)
        s.columns.mark(c, ColumnKind::Address);
    if (code)
        s.columns.mark(*code, ColumnKind::Code);
    s.header = header;
    return s;
}

QByteArray utf8(const char* text) {
    return QByteArray(text);
}
// The source text is UTF-8, so it is decoded first and then encoded anew as code page 932.
QByteArray cp932(const char* text) {
    return Cp932Text::encode(QString::fromUtf8(text));
}

// The message of the error that reading the bytes throws, or "" when none.
QString readError(const QString& path, const QByteArray& bytes) {
    // Only an AppError is turned into its text. Another exception leaves this function and fails
    // the calling test, so it cannot pass for a refusal.
    try {
        AddressBook::fromBytes(path, bytes);
    } catch (const AppError& e) {
        return e.description();
    }
    return QString();
}

// --- Reading -----------------------------------------------------------------

struct ReadCase {
    const char* name;
    QByteArray bytes;
    Encoding encoding;
    // True only where the bytes themselves begin with EF BB BF; UTF-8 without the mark is told
    // from its content and gives false.
    bool bom;
    // Row 2's items joined by "|".
    const char* secondRow;
    // Counts the header and blank lines too: "h\n\n住所" is three rows, the second of them empty.
    size_t rows;
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, TellsTheEncodingAndSplitsTheItems) {
    const ReadCase& c = GetParam();
    // The bytes are handed over in memory and no book.csv is written; the path only gives the book
    // a name.
    const AddressBook book = AddressBook::fromBytes(QStringLiteral("book.csv"), c.bytes);
    EXPECT_EQ(book.encoding(), c.encoding);
    EXPECT_EQ(book.hasBom(), c.bom);
    EXPECT_EQ(book.rowCount(), c.rows);
    // Rows are counted from 0, so items(1) is the second row. A blank row joins to "", whether it
    // holds no item or one empty item.
    EXPECT_EQ(book.items(1).join(u'|'), QString::fromUtf8(c.secondRow));
}

// Text of ASCII alone would read the same in both encodings and is taken as code page 932. In the
// quoted case the CR LF inside the quotes belongs to the item, while the LF outside them ends the
// row, so four line ends give three rows.
INSTANTIATE_TEST_SUITE_P(
    AddressBook, Reading,
    testing::Values(ReadCase{"Cp932CrLf",
                             cp932("氏名,住所\r\n山田,京都府京都市中京区二条油小路町\r\n"),
                             Encoding::Cp932, false, "山田|京都府京都市中京区二条油小路町", 2},
                    ReadCase{"Cp932HalfWidthKanaLf", cp932("ｶﾅ,ﾃｽﾄ\nﾔﾏﾀﾞ,ｷｮｳﾄ\n"), Encoding::Cp932,
                             false, "ﾔﾏﾀﾞ|ｷｮｳﾄ", 2},
                    ReadCase{"Utf8Lf", utf8("氏名,住所\n山田,東京都新宿区西新宿\n"), Encoding::Utf8,
                             false, "山田|東京都新宿区西新宿", 2},
                    ReadCase{"Utf8BomCrLf", utf8("\xef\xbb\xbf氏名,住所\r\n山田,東京都\r\n"),
                             Encoding::Utf8, true, "山田|東京都", 2},
                    ReadCase{"AsciiOnlyIsWrittenAsCp932", utf8("code\n6040983\n"), Encoding::Cp932,
                             false, "6040983", 2},
                    ReadCase{"QuotedWithCommasQuotesAndALineBreak",
                             utf8("a,b,c\n\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\nlast,,\n"),
                             Encoding::Cp932, false, "x,y|say \"hi\"|two\r\nlines", 3},
                    ReadCase{"LastRowWithoutLineEndAndBlankLines", utf8("h\n\n住所"),
                             Encoding::Utf8, false, "", 3}),
    ByCaseName{});

struct BadCase {
    const char* name;
    QByteArray bytes;
    // What the message says besides the file's name.
    const char* says;
};

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsRefusedWithTheFileAndRowNamed) {
    const BadCase& c = GetParam();
    // The path need not exist, since the bytes are given. It is in the message so that a user with
    // several books knows which one was refused.
    const QString message = readError(QStringLiteral("/home/u/住所録.csv"), c.bytes);
    EXPECT_TRUE(message.contains(QStringLiteral("/home/u/住所録.csv"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
}

// The PNG bytes need their length of 16 given, because a QByteArray made from the bare literal
// would end at the first NUL. An unclosed quote is reported at the row where it opens: row 3,
// although the text runs on to the end of the data. In the mixed book two UTF-8 rows stand before
// the odd one and one after it, and it is the odd row, again row 3, that is named.
INSTANTIATE_TEST_SUITE_P(
    AddressBook, BadInput,
    testing::Values(
        BadCase{"Empty", QByteArray(), "空のファイル"},
        BadCase{"OnlyAByteOrderMark", utf8("\xef\xbb\xbf"), "空のファイル"},
        BadCase{"OnlyBlankLines", utf8("\r\n\n"), "空のファイル"},
        BadCase{"NotText", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "テキストではない"},
        BadCase{"UnclosedQuote", utf8("a,b\nc,d\n\"e,f\ng,h\n"), "3 行目: 引用符"},
        BadCase{"NeitherEncoding", utf8("a,b\n\x82\xa0,\xff\xfe\n"),
                "2 行目: Shift_JIS (コードページ 932) としても UTF-8 としても読めない"},
        // UTF-8 rows that code page 932 would read too, and one row
        // of code page 932.
        BadCase{"RowsOfTwoEncodings",
                utf8("氏名,住所\n山田,東京都\n") + cp932("鈴木,京都府\n") + utf8("佐藤,大阪府\n"),
                "3 行目: UTF-8 ではない文字があります。ほかの行は UTF-8 です。"},
        BadCase{"DamagedUtf8AfterAByteOrderMark", utf8("\xef\xbb\xbf住所\n東京\x80\n"),
                "2 行目: UTF-8 として読めない"}),
    ByCaseName{});

TEST(AddressBookFile, TooLargeOrMissingIsRefusedByName) {
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.csv"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize() gives the file its length without the test having to hold or write 200 MB. It lies
    // well above the 100 MB limit that the message states.
    ASSERT_TRUE(file.resize(200 * 1024 * 1024));
    file.close();
    try {
        AddressBook::read(large);
        // FAIL() ends the test when the read returns, so a missing exception cannot slip past the
        // checks in the catch block.
        FAIL() << "read";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(large)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("200 MB あり、100 MB を超える")))
            << e.description().toStdString();
    }
    const QString missing = dir.filePath(QStringLiteral("none.csv"));
    EXPECT_THROW(AddressBook::read(missing), AppError);
}

TEST(BookDataFile, ThatCannotBeReadIsAnError) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    // The file exists but holds plain text, which is a different failure from the missing file
    // below; both have to surface as AppError.
    TestFiles::write(db, "not a database");
    EXPECT_THROW(BookData::load(db), AppError);
    EXPECT_THROW(BookData::load(dir.filePath(QStringLiteral("none.mdb"))), AppError);
}

// --- Joining and matching ----------------------------------------------------

TEST(Joining, TakesTheChosenColumnsInOrderWithABlankBetween) {
    // The third item has blanks around it and the fourth is empty. Joining 1 to 4 still puts a
    // single blank between the parts, so items are trimmed and empty ones leave no gap.
    const QStringList items{QStringLiteral("山田"), QStringLiteral("京都府"),
                            QStringLiteral(" 京都市中京区 "), QString(), QStringLiteral("285")};
    EXPECT_EQ(BookAnswers::joined(items, {1, 2, 3, 4}), QStringLiteral("京都府 京都市中京区 285"));
    // The order of the list decides, not the order in the row: {4, 1} gives the last item first.
    EXPECT_EQ(BookAnswers::joined(items, {4, 1}), QStringLiteral("285 京都府"));
    // A column past the end of the row adds nothing, which lets short rows be joined without a
    // check by the caller.
    EXPECT_EQ(BookAnswers::joined(items, {7}), QString());
}

TEST(Matching, AnAddressGivesItsCodeAndACodeItsAddress) {
    const BookData& data = fixtureData();
    struct Case {
        Kind kind;
        const char* text;
        BookAnswers::Verdict verdict;
        // For an address this is the code with its hyphen; for a code it is the address, or
        // several joined by " / ".
        const char* found;
        const char* candidates;
    };
    using V = BookAnswers::Verdict;
    // The digits may be full width, and a code may carry 〒 or lack its hyphen. Code 618-0000
    // belongs to towns in two prefectures, so it needs a look and found lists both. A whole but
    // unknown code and the mere three digits "604" both end as None, as do a greeting and an
    // address of blanks alone.
    const Case cases[] = {
        {Kind::Addresses, "京都府 京都市中京区 二条油小路町２８５", V::Sure, "604-0051",
         "京都府京都市中京区二条油小路町"},
        {Kind::Addresses, "石川県金沢市大桑町", V::Sure, "921-8046", "石川県金沢市大桑町"},
        {Kind::Addresses, "大阪府大阪市北区梅田1-1", V::None, "", ""},
        {Kind::Addresses, "お世話になっております", V::None, "", ""},
        {Kind::Addresses, "  ", V::None, "", ""},
        {Kind::Codes, "604-0983", V::Sure, "京都府京都市中京区笹屋町", ""},
        {Kind::Codes, "〒6180000", V::NeedsLook, "京都府乙訓郡大山崎町 / 大阪府三島郡島本町", ""},
        {Kind::Codes, "9999999", V::None, "", ""},
        {Kind::Codes, "604", V::None, "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Each kind has its own entry point, and both give the same Answer, so one set of checks
        // serves the whole table.
        const BookAnswers::Answer a = c.kind == Kind::Codes
                                          ? BookAnswers::forCode(data.postal(), text)
                                          : BookAnswers::forAddress(data.postal(), text);
        EXPECT_EQ(a.verdict, c.verdict) << c.text;
        EXPECT_EQ(a.found, QString::fromUtf8(c.found)) << c.text;
        EXPECT_EQ(a.candidates, QString::fromUtf8(c.candidates)) << c.text;
    }
}

TEST(Matching, AnAddressThatDoesNotDecideListsItsCandidatesWithTheirCodes) {
    // A city alone: its own code, needing a look.
    const BookAnswers::Answer city =
        BookAnswers::forAddress(fixtureData().postal(), QStringLiteral("京都府京都市中京区"));
    EXPECT_EQ(city.verdict, BookAnswers::Verdict::NeedsLook);
    EXPECT_EQ(city.found, QStringLiteral("604-0000"));
    EXPECT_EQ(city.candidates, QStringLiteral("604-0000 京都府京都市中京区"));
    // The reason is kept apart from the candidates: the city was recognised, but no town within
    // it.
    EXPECT_EQ(city.how, QStringLiteral("町域が見つからない"));
}

TEST(Matching, ColumnsOfCodesAreTold) {
    using T = std::vector<QString>;
    // Empty items do not speak against a column of codes, and full-width digits with 〒 count as a
    // code. One item that is no code makes the column one of addresses. So does a column without a
    // single item, and "604" is too short to count.
    EXPECT_EQ(BookAnswers::guessKind(
                  T{QStringLiteral("604-0983"), QString(), QStringLiteral("〒１６０００２３")}),
              Kind::Codes);
    EXPECT_EQ(BookAnswers::guessKind(T{QStringLiteral("604-0983"), QStringLiteral("京都府")}),
              Kind::Addresses);
    EXPECT_EQ(BookAnswers::guessKind(T{QStringLiteral("604")}), Kind::Addresses);
    EXPECT_EQ(BookAnswers::guessKind(T{}), Kind::Addresses);
}

// --- One row's code and address -------------------------------------------

TEST(RowChecking, GivesWhatTheRowLacksAndChecksWhatItHas) {
    using V = RowCheck::Verdict;
    struct Case {
        const char* code;
        const char* address;
        V verdict;
        // The choice written, as the review lists it; "" for none.
        const char* chosen;
        // Whether taking the chosen answer fills or replaces the row's code; writesAddress says
        // the same of its address. Both stay false when the row already agrees.
        bool writesCode;
        bool writesAddress;
        const char* note;
    };
    // 183132 has six digits, and with its zero back it is 0183132, so 018-3132 is found. Since
    // that replaces what the user wrote, it needs a look although only one town fits. The old code
    // 92181 alone leaves two towns, of which the first is chosen; with an address beside it only
    // the matching town is left, and just the code is written because the address is already
    // there.
    const Case cases[] = {
        {"", "石川県金沢市大桑町", V::Sure, "921-8046 石川県金沢市大桑町", true, false,
         "石川県金沢市大桑町"},
        {"604-0983", "", V::Sure, "604-0983 京都府京都市中京区笹屋町", false, true, ""},
        {"９２１８０４６", "石川県金沢市大桑町", V::Agrees, "921-8046 石川県金沢市大桑町", false,
         false, "石川県金沢市大桑町"},
        // A spreadsheet's number that lost its zero, and old codes.
        {"183132", "", V::NeedsLook, "018-3132 秋田県能代市二ツ井町種", true, true,
         "183132 は先頭の 0 が欠けた番号: 018-3132 秋田県能代市二ツ井町種"},
        {"92181", "", V::NeedsLook, "921-8046 石川県金沢市大桑町", true, true,
         "92181 は旧郵便番号: 921-8046 石川県金沢市大桑町 / 921-8046 石川県金沢市三小牛町"},
        {"1831", "", V::NeedsLook, "018-3132 秋田県能代市二ツ井町種", true, true,
         "1831 は旧郵便番号: 018-3132 秋田県能代市二ツ井町種"},
        {"92181", "石川県金沢市大桑町", V::NeedsLook, "921-8046 石川県金沢市大桑町", true, false,
         "92181 は旧郵便番号: 921-8046 石川県金沢市大桑町"},
        // Disagreeing: never changed but by the user.
        {"604-0983", "石川県金沢市大桑町", V::Differs, "", false, false,
         "住所からは 921-8046 石川県金沢市大桑町、郵便番号からは 京都府京都市中京区笹屋町"},
        {"604-0983", "どこか", V::NeedsLook, "", false, false,
         "住所が見つかりません、郵便番号からは 京都府京都市中京区笹屋町"},
        {"電話 075", "", V::None, "", false, false, "郵便番号として読めません"},
        {"9999999", "", V::None, "", false, false, ""},
        {"", "", V::None, "", false, false, ""},
    };
    for (const Case& c : cases) {
        const RowCheck::Outcome o =
            RowCheck::check(fixtureData(), QString::fromUtf8(c.code), QString::fromUtf8(c.address));
        const std::string what = std::string(c.code) + " / " + c.address;
        EXPECT_EQ(o.verdict, c.verdict) << what;
        EXPECT_EQ(o.note, QString::fromUtf8(c.note)) << what;
        // Null when nothing is chosen. The disagreeing rows are such a case: they do have choices
        // to offer, but none is taken for the user.
        const RowCheck::Choice* chosen = o.choice();
        EXPECT_EQ(chosen ? chosen->label() : QString(), QString::fromUtf8(c.chosen)) << what;
        // The two flags are compared only for rows with a choice, so their false in the other rows
        // of the table is just a filler.
        if (chosen) {
            EXPECT_EQ(chosen->writesCode, c.writesCode) << what;
            EXPECT_EQ(chosen->writesAddress, c.writesAddress) << what;
        }
    }
}

// A disagreeing row offers both: the address's code and the code's address.
TEST(RowChecking, ADisagreementOffersBothSides) {
    const RowCheck::Outcome o = RowCheck::check(fixtureData(), QStringLiteral("604-0983"),
                                                QStringLiteral("石川県金沢市大桑町"));
    // The order matters to whoever lists the choices: the one that keeps the address and writes
    // its code comes first, the one that keeps the code and writes its address second.
    ASSERT_EQ(o.choices.size(), 2u);
    EXPECT_TRUE(o.choices[0].writesCode);
    EXPECT_EQ(o.choices[0].place.code, QStringLiteral("921-8046"));
    EXPECT_TRUE(o.choices[1].writesAddress);
    EXPECT_EQ(o.choices[1].place.address, QStringLiteral("京都府京都市中京区笹屋町"));
    // The same input has no choice taken in the table above, so it has to be marked as open for
    // the user.
    EXPECT_TRUE(o.isDoubtful());
}

// A code's address goes into the book's 都道府県, 市区町村 and 町域 columns;
// what has no column of its own into the 住所 column; the reading and the
// split are added when asked for.
TEST(RowChecking, TheAddressIsWrittenIntoTheColumnsOfItsParts) {
    // The code stands without its hyphen and no address is given, so the outcome writes an address
    // only.
    const RowCheck::Outcome o =
        RowCheck::check(fixtureData(), QStringLiteral("6040983"), QString());
    BookCheck::Settings s;
    s.columns.mark(0, ColumnKind::Code);
    s.columns.mark(1, ColumnKind::Prefecture);
    s.columns.mark(2, ColumnKind::City);
    s.columns.mark(3, ColumnKind::Town);
    s.columns.mark(4, ColumnKind::Building);
    s.kana = true;
    const BookCheck::RowWrites parts = BookCheck::writes(s, o, QString());
    using Cells = std::vector<std::pair<qsizetype, QString>>;
    // Each cell is a pair of column and new text. Column 0 is missing because the row already has
    // its code, and column 4 because a postal code's address names no building.
    EXPECT_EQ(parts.cells, (Cells{{1, QStringLiteral("京都府")},
                                  {2, QStringLiteral("京都市中京区")},
                                  {3, QStringLiteral("笹屋町")}}));
    // The book has columns for the code and the address, so only the verdict, the candidates and
    // the reading are added. The candidates are an empty item and not left out, or the reading
    // would move under the wrong header.
    EXPECT_EQ(parts.added, QStringList({QStringLiteral("確定"), QString(),
                                        QStringLiteral("ｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ ｻｻﾔﾁｮｳ")}));

    BookCheck::Settings two;
    two.columns.mark(0, ColumnKind::Code);
    two.columns.mark(1, ColumnKind::Prefecture);
    two.columns.mark(2, ColumnKind::Address);
    // The prefecture has its own column and is not repeated in the address column, which takes the
    // city and town joined without a blank.
    EXPECT_EQ(BookCheck::writes(two, o, QString()).cells,
              (Cells{{1, QStringLiteral("京都府")}, {2, QStringLiteral("京都市中京区笹屋町")}}));

    const RowCheck::Outcome byAddress = RowCheck::check(
        fixtureData(), QString(), QStringLiteral("京都府 京都市中京区 二条油小路町２８５"));
    BookCheck::Settings split;
    split.columns.mark(0, ColumnKind::Address);
    split.split = true;
    // The book has no code column, so one is added before the verdict and the candidates; the four
    // columns of the split follow them.
    EXPECT_EQ(BookCheck::addedColumns(split), QStringList({"郵便番号", "照合", "候補", "都道府県",
                                                           "市区町村", "町域", "番地以降"}));
    // mid(3) passes over the code, verdict and candidates to reach the split. The last part keeps
    // the full-width "２８５" as the user wrote it, although the matching reads it as a number.
    EXPECT_EQ(BookCheck::writes(split, byAddress,
                                QStringLiteral("京都府 京都市中京区 二条油小路町２８５"))
                  .added.mid(3),
              QStringList({"京都府", "京都市中京区", "二条油小路町", "２８５"}));
}

TEST(Summary, CountsWithTheirThousands) {
    // The counts are, in order: rows, sure, needing a look, differing, without a match, and
    // uneven. The four in the middle add up to the first: 1200 + 30 + 0 + 4 = 1234. The differing
    // rows are mentioned only when there are some, as the second text shows with its 2.
    EXPECT_EQ(BookCheck::summaryText({1234, 1200, 30, 0, 4, 0}),
              QStringLiteral("1,234 件中 1,200 件確定、30 件要確認、4 件該当なし"));
    EXPECT_EQ(BookCheck::summaryText({1234, 1200, 28, 2, 4, 3}),
              QStringLiteral("1,234 件中 1,200 件確定、28 件要確認、2 件不一致、4 件該当なし"));
    EXPECT_EQ(BookCheck::unevenText({1234, 1200, 28, 2, 4, 3}),
              QStringLiteral("3 行は項目の数が見出しと違います"));
    // With no uneven row there is no text at all, not a sentence that counts 0.
    EXPECT_EQ(BookCheck::unevenText({}), QString());
}

// --- Writing -----------------------------------------------------------------

struct WriteCase {
    const char* name;
    QByteArray input;
    BookCheck::Settings settings;
    // The whole file, with its byte order mark and line ends, since it is compared byte for byte.
    QByteArray output;
};

class Writing : public testing::TestWithParam<WriteCase> {};

TEST_P(Writing, RepeatsEveryRowAndAddsTheAnswers) {
    const WriteCase& c = GetParam();
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("住所録.csv"));
    TestFiles::write(in, c.input);
    const AddressBook book = AddressBook::read(in);
    const QString out = BookConversion::proposedOutput(in, c.settings.columns);
    // The proposed name is built from the book's own, so the new file is easily found beside it
    // and differs from it by what follows the hyphen.
    EXPECT_TRUE(QFileInfo(out).fileName().startsWith(QStringLiteral("住所録-")));
    // The result is empty after a cancel, and reading the file further down would then make no
    // sense, hence ASSERT.
    ASSERT_TRUE(BookConversion::convert(book, c.settings, fixtureData(), out));
    // Compared as text first, because a failure then prints readable rows. The bytes are compared
    // as well: code page 932 decoded as UTF-8 turns different bytes into the same replacement
    // character, which could hide a difference.
    EXPECT_EQ(QString::fromUtf8(TestFiles::read(out)), QString::fromUtf8(c.output));
    EXPECT_EQ(TestFiles::read(out), c.output);
    EXPECT_EQ(TestFiles::read(in), c.input);
    // The book and the new file only; a temporary file left behind would make it three.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// The prefecture and the rest of the address stand in two columns, which are joined before
// matching. Where the prefecture is empty the rest is matched alone.
const BookCheck::Settings addressColumns = marked({1, 2});

// The user's items are repeated as written, with their quotes, line ends, blank lines and a
// missing last line end. UTF-8 output starts with one byte order mark whether or not the input had
// it, and code page 932 stays as it is. Without a header the first row is answered like the
// others. Of the two towns of 6180000 the first is written and both are listed. In the uneven book
// the short row is filled with an empty item to keep the answers under their headers.
INSTANTIATE_TEST_SUITE_P(
    AddressBook, Writing,
    testing::Values(WriteCase{"Cp932CrLf",
                              cp932("氏名,都道府県,住所\r\n"
                                    "山田,京都府,京都市中京区二条油小路町285\r\n"
                                    "\"鈴木, 一郎\",石川県,\"金沢市大桑町\"\r\n"
                                    "佐藤,大阪府,大阪市北区梅田1-1\r\n"),
                              addressColumns,
                              cp932("氏名,都道府県,住所,郵便番号,照合,候補\r\n"
                                    "山田,京都府,京都市中京区二条油小路町285,604-0051,確定,"
                                    "京都府京都市中京区二条油小路町\r\n"
                                    "\"鈴木, 一郎\",石川県,\"金沢市大桑町\",921-8046,確定,"
                                    "石川県金沢市大桑町\r\n"
                                    "佐藤,大阪府,大阪市北区梅田1-1,,該当なし,\r\n")},
                    WriteCase{"Utf8LfGetsAByteOrderMark",
                              utf8("氏名,都道府県,住所\n山田,京都府,京都市中京区二条油小路町285\n\n"
                                   "佐藤,,\"金沢市\n大桑町\""),
                              addressColumns,
                              utf8("\xef\xbb\xbf氏名,都道府県,住所,郵便番号,照合,候補\n"
                                   "山田,京都府,京都市中京区二条油小路町285,604-0051,確定,"
                                   "京都府京都市中京区二条油小路町\n\n"
                                   "佐藤,,\"金沢市\n大桑町\",921-8046,確定,石川県金沢市大桑町")},
                    WriteCase{"Utf8BomKeptOnce", utf8("\xef\xbb\xbf住所\r\n石川県金沢市大桑町\r\n"),
                              marked({0}),
                              utf8("\xef\xbb\xbf住所,郵便番号,照合,候補\r\n"
                                   "石川県金沢市大桑町,921-8046,確定,石川県金沢市大桑町\r\n")},
                    WriteCase{"CodesWithoutAHeader",
                              utf8("山田,604-0983\n鈴木,6180000\n佐藤,0000000\n"),
                              marked({}, 1, false),
                              utf8("\xef\xbb\xbf山田,604-0983,京都府京都市中京区笹屋町,確定,\n"
                                   "鈴木,6180000,京都府乙訓郡大山崎町,要確認,"
                                   "京都府乙訓郡大山崎町 / 大阪府三島郡島本町\n"
                                   "佐藤,0000000,,該当なし,\n")},
                    // The code goes into the book's own column, the address
                    // into its own columns, and a row with both is checked.
                    WriteCase{"EachRowGetsWhatItLacks",
                              utf8("氏名,郵便番号,都道府県,住所\n"
                                   "山田,,京都府,京都市中京区二条油小路町285\n"
                                   "鈴木,604-0983,,\n"
                                   "佐藤,921-8046,石川県,金沢市大桑町\n"
                                   "田中,604-0983,石川県,金沢市大桑町\n"),
                              [] {
                                  // Column 2 is marked separately as the prefecture, so an address
                                  // found from a code is divided between columns 2 and 3, while
                                  // for matching both are read as one address.
                                  BookCheck::Settings s = marked({3}, 1);
                                  s.columns.mark(2, ColumnKind::Prefecture);
                                  return s;
                              }(),
                              utf8("\xef\xbb\xbf氏名,郵便番号,都道府県,住所,照合,候補\n"
                                   "山田,604-0051,京都府,京都市中京区二条油小路町285,確定,"
                                   "京都府京都市中京区二条油小路町\n"
                                   "鈴木,604-0983,京都府,京都市中京区笹屋町,確定,\n"
                                   "佐藤,921-8046,石川県,金沢市大桑町,一致,石川県金沢市大桑町\n"
                                   "田中,604-0983,石川県,金沢市大桑町,不一致,"
                                   "住所からは 921-8046 石川県金沢市大桑町、"
                                   "郵便番号からは 京都府京都市中京区笹屋町\n")},
                    // Missing items are empty, extra items kept after the
                    // added ones, which stand under their header on every row.
                    WriteCase{"UnevenRowsAreReadAsTheyAre",
                              utf8("氏名,住所,電話\r\n"
                                   "山田,石川県金沢市大桑町\r\n"
                                   "鈴木,京都府京都市中京区二条油小路町285,1,x,y\r\n"),
                              marked({1}),
                              utf8("\xef\xbb\xbf氏名,住所,電話,郵便番号,照合,候補\r\n"
                                   "山田,石川県金沢市大桑町,,921-8046,確定,石川県金沢市大桑町\r\n"
                                   "鈴木,京都府京都市中京区二条油小路町285,1,604-0051,確定,"
                                   "京都府京都市中京区二条油小路町,x,y\r\n")}),
    ByCaseName{});

TEST(Writing, CountsTheRowsAndTellsTheProgress) {
    const AddressBook book =
        AddressBook::fromBytes(QStringLiteral("book.csv"),
                               utf8("住所\n石川県金沢市大桑町\n\n京都府京都市中京区\nどこか\n"));
    QTemporaryDir dir;
    size_t lastDone = 0, lastTotal = 0;
    // The last argument joins the progress callback with a pointer to the cancel flag; a null
    // pointer means that this run cannot be cancelled.
    const auto counts = BookConversion::convert(book, marked({0}), fixtureData(),
                                                dir.filePath(QStringLiteral("o.csv")),
                                                {[&](size_t done, size_t total) {
                                                     lastDone = done;
                                                     lastTotal = total;
                                                 },
                                                 nullptr});
    ASSERT_TRUE(counts);
    EXPECT_EQ(BookCheck::summaryText(*counts),
              QStringLiteral("3 件中 1 件確定、1 件要確認、1 件該当なし"));
    // The last report has to reach the total, or a progress bar would stop short of its end.
    EXPECT_EQ(lastDone, 3u);
    EXPECT_EQ(lastTotal, 3u);
}

// Neither a cancel nor a failure leaves a file, nor changes one already there.
TEST(Writing, LeavesNothingWhenCancelledOrFailing) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    QByteArray rows = "住所\n";
    for (int i = 0; i < 1000; ++i)
        rows += "石川県金沢市大桑町\n";
    TestFiles::write(in, rows);
    const AddressBook book = AddressBook::read(in);
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    // An earlier result at the target path, so that the checks below can tell an untouched file
    // from one that was emptied or partly replaced.
    TestFiles::write(out, "earlier");

    // Atomic because the flag may be set from another thread than the one converting. Here the
    // callback sets it in the middle of the work: 1000 rows are to be done and the cancel comes at
    // the first report of 300 or more.
    std::atomic<bool> cancelled = false;
    const auto counts = BookConversion::convert(
        book, marked({0}), fixtureData(), out,
        {[&](size_t done, size_t) { cancelled = done >= 300; }, &cancelled});
    // A cancel is no error: it returns an empty result instead of throwing.
    EXPECT_FALSE(counts);
    EXPECT_EQ(TestFiles::read(out), "earlier");

    try {
        // Without a marked column there is nothing to match. The message names the book here,
        // since the choice of its columns is at fault, while the failure below names the output.
        BookConversion::convert(book, marked({}), fixtureData(), out);
        FAIL() << "no column";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(in)) << e.description().toStdString();
        EXPECT_TRUE(
            e.description().contains(QStringLiteral("住所の列も郵便番号の列も選ばれていません")))
            << e.description().toStdString();
    }
    // The folder "none" is never made, so the new file cannot be created there.
    const QString nowhere = dir.filePath(QStringLiteral("none/out.csv"));
    try {
        BookConversion::convert(book, marked({0}), fixtureData(), nowhere);
        FAIL() << "no folder";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(nowhere)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("書き込めません")))
            << e.description().toStdString();
    }
    EXPECT_EQ(TestFiles::read(out), "earlier");
    // Hidden files are listed too, as a temporary file may have a name starting with a dot. The
    // two expected are in.csv and out.csv.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

// A full disk is said so, with the file, and leaves nothing behind.
TEST(Writing, OntoAFullDiskSaysSoAndLeavesNothing) {
    QTemporaryDir dir;
    const SmallDisk small(QStringLiteral("64k"));
    // Mounting needs rights that a usual test run lacks, so the test is skipped there and does not
    // fail.
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    QByteArray rows = "住所\n";
    // Each row is 9 characters of 3 bytes and a line end, 28 bytes, so 4000 rows take 112,000
    // bytes before any answer is added. That is more than the 65,536 bytes of the disk.
    for (int i = 0; i < 4000; ++i)
        rows += "石川県金沢市大桑町\n";
    // The book comes from memory and its path lies outside the small disk, so the only thing that
    // fills the disk is the output.
    const AddressBook book = AddressBook::fromBytes(dir.filePath(QStringLiteral("in.csv")), rows);
    const QString out = small.file(QStringLiteral("out.csv"));
    try {
        BookConversion::convert(book, marked({0}), fixtureData(), out);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("ディスクがいっぱいです")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(out)) << e.description().toStdString();
    }
    // Looked at while the disk is still mounted; the destructor of small unmounts it at the end of
    // the test.
    EXPECT_TRUE(QDir(small.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(Writing, NeverWritesOverTheBook) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    TestFiles::write(in, "住所\n石川県金沢市大桑町\n");
    const AddressBook book = AddressBook::read(in);
    // The path is spelled with "./" on purpose: compared as plain text it differs from the book's,
    // yet it names the same file, so the refusal has to go by the file meant.
    EXPECT_THROW(BookConversion::convert(book, marked({0}), fixtureData(),
                                         dir.filePath(QStringLiteral("./in.csv"))),
                 AppError);
    EXPECT_EQ(TestFiles::read(in), "住所\n石川県金沢市大桑町\n");
}

// Rows shorter or longer than the header are matched as they are and counted;
// a row without the address's column is one without an address.
TEST(Writing, CountsTheRowsWhoseItemsDifferFromTheHeader) {
    // The header has three items. 山田 has three as well, 鈴木 one and 佐藤 four, which makes two uneven
    // rows; the blank line is not counted as a third.
    const AddressBook book = AddressBook::fromBytes(
        QStringLiteral("/tmp/b.csv"), utf8("名前,住所,電話\n山田,石川県金沢市大桑町,1\n\n鈴木\n"
                                           "佐藤,石川県金沢市大桑町,1,2\n"));
    // check() does the matching without an output file and gives the same counts as a conversion
    // would.
    const auto checked = BookCheck::check(book, marked({1}), fixtureData());
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->counts.uneven, 2u);
    // 佐藤 is sure in spite of the extra item. 鈴木 has no item in column 1, is read as having no
    // address and counts as one without a match.
    EXPECT_EQ(BookCheck::summaryText(checked->counts),
              QStringLiteral("3 件中 2 件確定、0 件要確認、1 件該当なし"));
}

// The whole chain on the delivered database of the build, its towns and
// offices of the Kinki region.
TEST(Writing, OnTheDeliveredDatabase) {
    // Loaded here and not taken from fixtureData(), because this test needs the towns of the built
    // database. The path comes from the build as a macro.
    const std::unique_ptr<BookData> data = BookData::load(QStringLiteral(DELIVERED_DB));
    const AddressBook book =
        AddressBook::fromBytes(QStringLiteral("book.csv"),
                               cp932("住所\r\n京都市中京区油小路通二条下る二条油小路町２８５\r\n"
                                     "大阪府大阪市中央区本町\r\n京都市中京区笹屋町\r\n"));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("o.csv"));
    const auto counts = BookConversion::convert(book, marked({0}), *data, out);
    ASSERT_TRUE(counts);
    EXPECT_EQ(BookCheck::summaryText(*counts),
              QStringLiteral("3 件中 2 件確定、1 件要確認、0 件該当なし"));
    // Reading the output back checks that it is itself a valid book, in the encoding of the input.
    const AddressBook written = AddressBook::read(out);
    EXPECT_EQ(written.encoding(), Encoding::Cp932);
    // mid(1) leaves out the address, the book's only column, and keeps the three added items. The
    // street directions in the first address do not appear in the town found.
    EXPECT_EQ(written.items(1).mid(1),
              QStringList({QStringLiteral("604-0051"), QStringLiteral("確定"),
                           QStringLiteral("京都府京都市中京区二条油小路町")}));
    EXPECT_EQ(written.items(2).mid(1),
              QStringList({QStringLiteral("541-0053"), QStringLiteral("確定"),
                           QStringLiteral("大阪府大阪市中央区本町")}));
    // Two towns of one name, at two codes: both are given.
    EXPECT_EQ(written.items(3).mid(1),
              QStringList({QStringLiteral("604-0983"), QStringLiteral("要確認"),
                           QStringLiteral("通り名が必要: 604-0983 京都府京都市中京区笹屋町 / "
                                          "604-8187 京都府京都市中京区笹屋町")}));
}

} // namespace
