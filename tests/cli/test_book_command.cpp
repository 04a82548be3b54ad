// zanfirel-lookup --book: an address book completed from a terminal, its
// columns guessed or given, the counts on standard error and the exit status
// of what the rows got. On a copy of the delivered database.

#include "CommandRun.h"
#include "addressbook/TextCoding.h"
#include "support/Cp932Text.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// Each test works on its own copy of the delivered database, in a temporary directory that also
// serves as the command's home.
class BookCommand : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a database.
        ASSERT_TRUE(QFile::copy(ZANFIREL_DELIVERED_DB, database));
        env = commandEnvironment(dir.path());
    }
    CommandRun run(const QStringList& arguments) {
        return runCommand(QStringList{"--db", database} + arguments, {}, env);
    }
    // Hidden files are included so that a half-written output under a dotted name would show too.
    // The database is left out by the name filters.
    QStringList files() const {
        return QDir(dir.path())
            .entryList({QStringLiteral("*.csv"), QStringLiteral("*.xlsx")},
                       QDir::Files | QDir::Hidden);
    }

    // Must stay the first member, since database and book are initialized from its path.
    QTemporaryDir dir;
    const QString database = dir.filePath("Zanfirel.mdb");
    const QString book = dir.filePath("住所録.csv");
    QProcessEnvironment env;
};

TEST_F(BookCommand, GivesEachRowWhatItLacksAndSaysHowItWent) {
    // 山田 lacks a code, 鈴木 lacks an address, and 佐藤 has a Kyoto code with an Osaka address. That
    // makes two rows decided and one in conflict, and the conflict alone turns the exit status to
    // 1.
    TestFiles::write(book, Cp932Text::encode("氏名,郵便番号,住所\r\n"
                                             "山田,,京都府京都市中京区二条油小路町\r\n"
                                             "鈴木,6048580,\r\n"
                                             "佐藤,604-0051,大阪府大阪市中央区本町\r\n"));
    const CommandRun r = run({"--book", book});
    EXPECT_EQ(r.status, 1) << r.errors.toStdString();
    const QString errors = QString::fromUtf8(r.errors);
    EXPECT_TRUE(errors.contains("3 件中 2 件確定、0 件要確認、1 件不一致、0 件該当なし"))
        << errors.toStdString();
    // Without --out the result goes beside the book, with -照合 added to its name.
    const QString out = dir.filePath("住所録-照合.csv");
    EXPECT_TRUE(errors.contains("書き出したファイル: " + out)) << errors.toStdString();
    // The result is read as CP932 because the book was written in it.
    const QString written = TextCoding::decode(TestFiles::read(out), TextCoding::Encoding::Cp932);
    EXPECT_TRUE(written.startsWith("氏名,郵便番号,住所,照合,候補\r\n山田,604-0051,"
                                   "京都府京都市中京区二条油小路町,確定,"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("\r\n佐藤,604-0051,大阪府大阪市中央区本町,不一致,"))
        << written.toStdString();
}

TEST_F(BookCommand, TakesTheColumnsGivenAndExitsZeroWhenEveryRowIsDecided) {
    // There is no heading row to guess from, so the columns are given, counted from 1: the address
    // is 2 and the empty code column 3. The two options also cover both ways of writing a value,
    // after a space and after "=".
    TestFiles::write(book, "山田,京都府京都市中京区二条油小路町,\n");
    const QString out = dir.filePath("out.csv");
    const CommandRun r =
        run({"--book", book, "--out", out, "--address-columns", "2", "--code-column=3"});
    EXPECT_EQ(r.status, 0) << r.errors.toStdString();
    // The whole file is compared: a byte order mark is put in front, the line feed stays as it
    // was, and no heading row is invented.
    EXPECT_EQ(TestFiles::read(out).toStdString(),
              "\ufeff山田,京都府京都市中京区二条油小路町,604-0051,確定,"
              "京都府京都市中京区二条油小路町\n"s);
}

// Bad input exits 2 with its reason, and writes nothing.
TEST_F(BookCommand, RefusesBadInputAndWritesNothing) {
    TestFiles::write(dir.filePath("名簿.xlsx"), "not a workbook");
    TestFiles::write(dir.filePath("電話帳.csv"), "氏名,電話\nA,1\n");
    struct Case {
        QStringList arguments;
        const char* says;
    };
    // The cases run from an absent file and a false workbook to a book without usable columns, a
    // column that is no number, an option without its value, and an output that is the book
    // itself.
    const Case cases[] = {
        {{"--book", dir.filePath("none.csv")}, "開けません"},
        {{"--book", dir.filePath("名簿.xlsx")}, "のブックではありません"},
        {{"--book", dir.filePath("電話帳.csv")}, "住所の列も郵便番号の列も選ばれていません"},
        {{"--book", dir.filePath("電話帳.csv"), "--code-column", "x"}, "--code-column"},
        {{"--book"}, "--book"},
        {{"--book", dir.filePath("電話帳.csv"), "--out", dir.filePath("電話帳.csv"),
          "--address-columns", "1"},
         "元の住所録には書き込めません"},
    };
    for (const Case& c : cases) {
        const CommandRun r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.errors).contains(QString::fromUtf8(c.says)))
            << r.errors.toStdString();
    }
    // Only the two books written above may remain.
    EXPECT_EQ(files(), QStringList({"名簿.xlsx", "電話帳.csv"}));
}

} // namespace
