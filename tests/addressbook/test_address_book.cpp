// Address books read in either encoding, their rows matched on a real database
// and written anew with the answers added.

#include "addressbook/AddressBook.h"
#include "addressbook/BookAnswers.h"
#include "addressbook/BookConversion.h"
#include "answer/PostalData.h"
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

QString realRecords() {
    return QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS)));
}

// The fixture's towns in a real database, built once.
const PostalData& fixtureData() {
    static const std::unique_ptr<PostalData> data = [] {
        static QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
        TestDatabase::createDelivered(db);
        TestDatabase::importCsv(db, realRecords());
        return BookConversion::readData(db);
    }();
    return *data;
}

QByteArray utf8(const char* text) {
    return QByteArray(text);
}
QByteArray cp932(const char* text) {
    return Cp932Text::encode(QString::fromUtf8(text));
}

// The message of the error that reading the bytes throws, or "" when none.
QString readError(const QString& path, const QByteArray& bytes) {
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
    bool bom;
    // Row 2's items joined by "|".
    const char* secondRow;
    size_t rows;
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, TellsTheEncodingAndSplitsTheItems) {
    const ReadCase& c = GetParam();
    const AddressBook book = AddressBook::fromBytes(QStringLiteral("book.csv"), c.bytes);
    EXPECT_EQ(book.encoding(), c.encoding);
    EXPECT_EQ(book.hasBom(), c.bom);
    EXPECT_EQ(book.rowCount(), c.rows);
    EXPECT_EQ(book.items(1).join(u'|'), QString::fromUtf8(c.secondRow));
}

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
    const QString message = readError(QStringLiteral("/home/u/住所録.csv"), c.bytes);
    EXPECT_TRUE(message.contains(QStringLiteral("/home/u/住所録.csv"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AddressBook, BadInput,
    testing::Values(BadCase{"Empty", QByteArray(), "空のファイル"},
                    BadCase{"OnlyAByteOrderMark", utf8("\xef\xbb\xbf"), "空のファイル"},
                    BadCase{"OnlyBlankLines", utf8("\r\n\n"), "空のファイル"},
                    BadCase{"NotText", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                            "テキストではない"},
                    BadCase{"UnclosedQuote", utf8("a,b\nc,d\n\"e,f\ng,h\n"), "3 行目: 引用符"},
                    BadCase{"NeitherEncoding", utf8("a,b\n\x82\xa0,\xff\xfe\n"),
                            "2 行目: Shift_JIS (コードページ 932) としても UTF-8 としても読めない"},
                    BadCase{"DamagedUtf8AfterAByteOrderMark", utf8("\xef\xbb\xbf住所\n東京\x80\n"),
                            "2 行目: UTF-8 として読めない"}),
    ByCaseName{});

TEST(AddressBookFile, TooLargeOrMissingIsRefusedByName) {
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.csv"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(200 * 1024 * 1024));
    file.close();
    try {
        AddressBook::read(large);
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
    TestFiles::write(db, "not a database");
    EXPECT_THROW(BookConversion::readData(db), AppError);
    EXPECT_THROW(BookConversion::readData(dir.filePath(QStringLiteral("none.mdb"))), AppError);
}

// --- Joining and matching ----------------------------------------------------

TEST(Joining, TakesTheChosenColumnsInOrderWithABlankBetween) {
    const QStringList items{QStringLiteral("山田"), QStringLiteral("京都府"),
                            QStringLiteral(" 京都市中京区 "), QString(), QStringLiteral("285")};
    EXPECT_EQ(BookAnswers::joined(items, {1, 2, 3, 4}), QStringLiteral("京都府 京都市中京区 285"));
    EXPECT_EQ(BookAnswers::joined(items, {4, 1}), QStringLiteral("285 京都府"));
    EXPECT_EQ(BookAnswers::joined(items, {7}), QString());
}

TEST(Matching, AnAddressGivesItsCodeAndACodeItsAddress) {
    const PostalData& data = fixtureData();
    struct Case {
        Kind kind;
        const char* text;
        BookAnswers::Verdict verdict;
        const char* found;
        const char* candidates;
    };
    using V = BookAnswers::Verdict;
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
        const BookAnswers::Answer a = BookAnswers::answer(data, c.kind, QString::fromUtf8(c.text));
        EXPECT_EQ(a.verdict, c.verdict) << c.text;
        EXPECT_EQ(a.found, QString::fromUtf8(c.found)) << c.text;
        EXPECT_EQ(a.candidates, QString::fromUtf8(c.candidates)) << c.text;
    }
}

TEST(Matching, AnAddressThatDoesNotDecideListsItsCandidatesWithTheirCodes) {
    // A city alone: its own code, needing a look.
    const BookAnswers::Answer city =
        BookAnswers::forAddress(fixtureData(), QStringLiteral("京都府京都市中京区"));
    EXPECT_EQ(city.verdict, BookAnswers::Verdict::NeedsLook);
    EXPECT_EQ(city.found, QStringLiteral("604-0000"));
    EXPECT_EQ(city.candidates, QStringLiteral("604-0000 京都府京都市中京区"));
}

TEST(Matching, ColumnsOfCodesAreTold) {
    using T = std::vector<QString>;
    EXPECT_EQ(BookAnswers::guessKind(
                  T{QStringLiteral("604-0983"), QString(), QStringLiteral("〒１６０００２３")}),
              Kind::Codes);
    EXPECT_EQ(BookAnswers::guessKind(T{QStringLiteral("604-0983"), QStringLiteral("京都府")}),
              Kind::Addresses);
    EXPECT_EQ(BookAnswers::guessKind(T{QStringLiteral("604")}), Kind::Addresses);
    EXPECT_EQ(BookAnswers::guessKind(T{}), Kind::Addresses);
}

TEST(Summary, CountsWithTheirThousands) {
    EXPECT_EQ(BookConversion::summaryText({1234, 1200, 30, 4}),
              QStringLiteral("1,234 件中 1,200 件確定、30 件要確認、4 件該当なし"));
}

// --- Writing -----------------------------------------------------------------

struct WriteCase {
    const char* name;
    QByteArray input;
    BookConversion::Settings settings;
    QByteArray output;
};

class Writing : public testing::TestWithParam<WriteCase> {};

TEST_P(Writing, RepeatsEveryRowAndAddsTheAnswers) {
    const WriteCase& c = GetParam();
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("住所録.csv"));
    TestFiles::write(in, c.input);
    const AddressBook book = AddressBook::read(in);
    const QString out = BookConversion::proposedOutput(in);
    EXPECT_EQ(QFileInfo(out).fileName(), QStringLiteral("住所録-郵便番号.csv"));
    ASSERT_TRUE(BookConversion::convert(book, c.settings, fixtureData(), out));
    EXPECT_EQ(TestFiles::read(out), c.output);
    EXPECT_EQ(TestFiles::read(in), c.input);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

const BookConversion::Settings addressColumns{{1, 2}, true, Kind::Addresses};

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
                    WriteCase{"Utf8BomKeptOnce",
                              utf8("\xef\xbb\xbf住所\r\n石川県金沢市大桑町\r\n"),
                              {{0}, true, Kind::Addresses},
                              utf8("\xef\xbb\xbf住所,郵便番号,照合,候補\r\n"
                                   "石川県金沢市大桑町,921-8046,確定,石川県金沢市大桑町\r\n")},
                    WriteCase{"CodesWithoutAHeader",
                              utf8("山田,604-0983\n鈴木,6180000\n佐藤,0000000\n"),
                              {{1}, false, Kind::Codes},
                              utf8("\xef\xbb\xbf山田,604-0983,京都府京都市中京区笹屋町,確定\n"
                                   "鈴木,6180000,京都府乙訓郡大山崎町 / 大阪府三島郡島本町,要確認\n"
                                   "佐藤,0000000,,該当なし\n")}),
    ByCaseName{});

TEST(Writing, CountsTheRowsAndTellsTheProgress) {
    const AddressBook book =
        AddressBook::fromBytes(QStringLiteral("book.csv"),
                               utf8("住所\n石川県金沢市大桑町\n\n京都府京都市中京区\nどこか\n"));
    QTemporaryDir dir;
    size_t lastDone = 0, lastTotal = 0;
    const auto counts = BookConversion::convert(book, {{0}, true, Kind::Addresses}, fixtureData(),
                                                dir.filePath(QStringLiteral("o.csv")),
                                                {[&](size_t done, size_t total) {
                                                     lastDone = done;
                                                     lastTotal = total;
                                                 },
                                                 nullptr});
    ASSERT_TRUE(counts);
    EXPECT_EQ(BookConversion::summaryText(*counts),
              QStringLiteral("3 件中 1 件確定、1 件要確認、1 件該当なし"));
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
    TestFiles::write(out, "earlier");

    std::atomic<bool> cancelled = false;
    const auto counts = BookConversion::convert(
        book, {{0}, true, Kind::Addresses}, fixtureData(), out,
        {[&](size_t done, size_t) { cancelled = done >= 300; }, &cancelled});
    EXPECT_FALSE(counts);
    EXPECT_EQ(TestFiles::read(out), "earlier");

    try {
        BookConversion::convert(book, {{0, 1}, true, Kind::Addresses}, fixtureData(), out);
        FAIL() << "a missing column";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(in)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("1 行目: 項目が 1 個しかなく、選んだ 2 列目がありません。")))
            << e.description().toStdString();
    }
    EXPECT_EQ(TestFiles::read(out), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

TEST(Writing, NeverWritesOverTheBook) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    TestFiles::write(in, "住所\n石川県金沢市大桑町\n");
    const AddressBook book = AddressBook::read(in);
    EXPECT_THROW(BookConversion::convert(book, {{0}, true, Kind::Addresses}, fixtureData(),
                                         dir.filePath(QStringLiteral("./in.csv"))),
                 AppError);
    EXPECT_EQ(TestFiles::read(in), "住所\n石川県金沢市大桑町\n");
}

// A row shorter than a chosen column is named by its row, a spreadsheet's.
TEST(Writing, NamesTheRowThatLacksAChosenColumn) {
    const AddressBook book = AddressBook::fromBytes(
        QStringLiteral("/tmp/b.csv"), utf8("名前,住所,電話\n山田,京都府,1\n\n鈴木\n"));
    try {
        BookConversion::checkColumns(book, {{1}, true, Kind::Addresses});
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("ファイル /tmp/b.csv: 4 行目: 項目が 1 "
                                                  "個しかなく、選んだ 2 列目がありません。"));
    }
}

// The whole chain on the delivered database of the build, its towns and
// offices of the Kinki region.
TEST(Writing, OnTheDeliveredDatabase) {
    const std::unique_ptr<PostalData> data = BookConversion::readData(QStringLiteral(DELIVERED_DB));
    const AddressBook book =
        AddressBook::fromBytes(QStringLiteral("book.csv"),
                               cp932("住所\r\n京都市中京区油小路通二条下る二条油小路町２８５\r\n"
                                     "大阪府大阪市中央区本町\r\n京都市中京区笹屋町\r\n"));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("o.csv"));
    const auto counts = BookConversion::convert(book, {{0}, true, Kind::Addresses}, *data, out);
    ASSERT_TRUE(counts);
    EXPECT_EQ(BookConversion::summaryText(*counts),
              QStringLiteral("3 件中 2 件確定、1 件要確認、0 件該当なし"));
    const AddressBook written = AddressBook::read(out);
    EXPECT_EQ(written.encoding(), Encoding::Cp932);
    EXPECT_EQ(written.items(1).mid(1),
              QStringList({QStringLiteral("604-0051"), QStringLiteral("確定"),
                           QStringLiteral("京都府京都市中京区二条油小路町")}));
    EXPECT_EQ(written.items(2).mid(1),
              QStringList({QStringLiteral("541-0053"), QStringLiteral("確定"),
                           QStringLiteral("大阪府大阪市中央区本町")}));
    // Two towns of one name, at two codes: both are given.
    EXPECT_EQ(written.items(3).mid(1),
              QStringList({QStringLiteral("604-0983"), QStringLiteral("要確認"),
                           QStringLiteral("604-0983 京都府京都市中京区笹屋町 / "
                                          "604-8187 京都府京都市中京区笹屋町")}));
}

} // namespace
