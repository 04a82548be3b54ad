// Address books kept in workbooks: read, checked on a real database, written
// as a copy of the workbook, and the copy opened in a real spreadsheet program
// (LibreOffice, headless) that finds the codes where they were written.

#include "BookFixture.h"
#include "addressbook/BookCheck.h"
#include "addressbook/BookConversion.h"
#include "addressbook/BookFile.h"
#include "addressbook/BookHeader.h"
#include "addressbook/BookRows.h"
#include "base/AppError.h"
#include "support/TestFiles.h"
#include "workbook/XlsxFixture.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Carries small workbooks along the path of an address book: BookFile opens the file, the first
// row settles the columns, BookCheck checks the rows, and BookFile writes them out with the
// answers added. Each stage needs the one before it, as write takes both the settings and the
// checked rows. Written books are read back, by the program's own reader and by LibreOffice in the
// first test, so that a mistake shared by reader and writer still shows. The last two tests cover
// failures, which must arrive as AppError and leave no stray file.
BookCheck::Settings guessed(const BookRows& rows) {
    BookCheck::Settings s;
    s.columns = BookHeader::guessColumns(rows.items(0));
    return s;
}

// Each sheet of the workbook as LibreOffice writes it to CSV, by its name.
std::map<QString, QString> asLibreOfficeSees(const QString& workbook, const QString& dir) {
    QProcess office;
    office.setProgram(QStandardPaths::findExecutable(QStringLiteral("soffice")));
    office.setArguments(
        {QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("-env:UserInstallation=file://") + dir + QStringLiteral("/profile"),
         QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,"
                        "false,-1"),
         QStringLiteral("--outdir"), dir + QStringLiteral("/csv"), workbook});
    office.start();
    // A failed start or a timeout is not reported here: it shows as sheets lacking from the map,
    // so check its size before looking anything up.
    office.waitForFinished(120000);
    std::map<QString, QString> sheets;
    const QDir out(dir + QStringLiteral("/csv"));
    for (const QString& name : out.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        // 顧客-照合-顧客.csv loses its four-character ending, then everything up to the last hyphen,
        // which leaves 顧客. The book's own name holds a hyphen too, so cutting at the first would
        // not do; a sheet name with a hyphen would be cut short.
        QString sheet = name.chopped(4);
        sheet = sheet.mid(sheet.lastIndexOf(u'-') + 1);
        sheets[sheet] = QString::fromUtf8(TestFiles::read(out.filePath(name)));
    }
    return sheets;
}

TEST(WorkbookBook, IsReadAsItsSheetAndWrittenAsACopyLibreOfficeOpens) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("顧客.xlsx"));
    XlsxFixture::write(in, XlsxFixture::customers());
    const QByteArray before = TestFiles::read(in);
    const std::unique_ptr<BookFile> book = BookFile::open(in);
    EXPECT_EQ(book->sheets(), QStringList({QStringLiteral("顧客"), QStringLiteral("メモ")}));
    EXPECT_EQ(book->outputExtension(), QStringLiteral("xlsx"));
    const BookCheck::Settings settings = guessed(book->rows());
    EXPECT_EQ(settings.columns.code(), 1);
    const auto checked = BookCheck::check(book->rows(), settings, fixtureData());
    ASSERT_TRUE(checked);
    // The heading row is not counted: of the two customers, 鈴木 is certain and 山田 needs a look.
    EXPECT_EQ(BookCheck::summaryText(checked->counts),
              QStringLiteral("2 件中 1 件確定、1 件要確認、0 件該当なし"));
    // 山田's row ends at its address, as a sheet stores no empty cells after it.
    EXPECT_EQ(checked->counts.uneven, 0u);
    const QString out =
        BookConversion::proposedOutput(in, settings.columns, book->outputExtension());
    EXPECT_EQ(QFileInfo(out).fileName(), QStringLiteral("顧客-照合.xlsx"));
    book->write(settings, *checked, out);
    EXPECT_EQ(TestFiles::read(in), before);

    // Read again by the program: the codes are text now, in their own column.
    const std::unique_ptr<BookFile> written = BookFile::open(out);
    EXPECT_EQ(written->rows().items(0),
              QStringList({"氏名", "郵便番号", "住所", "備考", "照合", "候補"}));
    // The code has its leading zero and hyphen, and the missing 備考 cell is filled with an empty
    // one so that 要確認 stands under 照合. The sixth item, the candidate, is left open here.
    EXPECT_EQ(written->rows().items(1).mid(0, 5),
              QStringList({"山田", "018-3132", "秋田県能代市二ツ井町種", "", "要確認"}));
    EXPECT_EQ(written->rows().items(2), QStringList({"鈴木", "921-8046", "石川県金沢市大桑町", "xy",
                                                     "確定", "石川県金沢市大桑町"}));

    // Placed after the program's own checks, so those have run even where the rest is skipped. On
    // CI a missing LibreOffice is a failure instead, or this half could go unrun unnoticed.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "LibreOffice (soffice) is not installed";
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/packages.sh installs it";
    }
    const std::map<QString, QString> sheets = asLibreOfficeSees(out, dir.path());
    // ASSERT, since at() below throws for a sheet that is not there.
    ASSERT_EQ(sheets.size(), 2u);
    const QString customersSeen = sheets.at(QStringLiteral("顧客"));
    EXPECT_TRUE(customersSeen.startsWith(QStringLiteral("氏名,郵便番号,住所,備考,照合,候補\n")))
        << customersSeen.toStdString();
    EXPECT_TRUE(
        customersSeen.contains(QStringLiteral("\n山田,018-3132,秋田県能代市二ツ井町種,,要確認,")))
        << customersSeen.toStdString();
    EXPECT_TRUE(customersSeen.contains(
        QStringLiteral("\n鈴木,921-8046,石川県金沢市大桑町,xy,確定,石川県金沢市大桑町")))
        << customersSeen.toStdString();
    EXPECT_EQ(sheets.at(QStringLiteral("メモ")), QStringLiteral("そのまま\n"));
}

// An OpenDocument book, made by LibreOffice from the workbook, is read alike
// and written as CSV in UTF-8.
TEST(WorkbookBook, AnOpenDocumentBookIsWrittenAsCsv) {
    // Checked first here, as LibreOffice has to make the input itself.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "LibreOffice (soffice) is not installed";
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/packages.sh installs it";
    }
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("顧客.xlsx"));
    XlsxFixture::write(xlsx, XlsxFixture::customers());
    QProcess office;
    office.start(
        QStandardPaths::findExecutable(QStringLiteral("soffice")),
        {QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("-env:UserInstallation=file://") + dir.path() + QStringLiteral("/profile"),
         QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"),
         dir.path(), xlsx});
    office.waitForFinished(120000);
    const QString ods = dir.filePath(QStringLiteral("顧客.ods"));
    // Also catches a conversion that failed or ran out of time.
    ASSERT_TRUE(QFile::exists(ods));
    const std::unique_ptr<BookFile> book = BookFile::open(ods);
    EXPECT_EQ(book->outputExtension(), QStringLiteral("csv"));
    // The code is read without its leading zero, as six digits; the CSV below must have it as
    // 018-3132.
    EXPECT_EQ(book->rows().items(1).mid(0, 3),
              QStringList({"山田", "183132", "秋田県能代市二ツ井町種"}));
    const BookCheck::Settings settings = guessed(book->rows());
    const auto checked = BookCheck::check(book->rows(), settings, fixtureData());
    ASSERT_TRUE(checked);
    const QString out = dir.filePath(QStringLiteral("顧客-照合.csv"));
    book->write(settings, *checked, out);
    const QByteArray bytes = TestFiles::read(out);
    // These three bytes are the UTF-8 byte order mark; mid(3) takes them off before the text is
    // compared.
    EXPECT_TRUE(bytes.startsWith("\xef\xbb\xbf"));
    const QString csv = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(csv.startsWith(QStringLiteral("氏名,郵便番号,住所,備考,照合,候補\r\n")))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n山田,018-3132,秋田県能代市二ツ井町種,,要確認,")))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n鈴木,921-8046,石川県金沢市大桑町,")))
        << csv.toStdString();
}

// A copy of the workbook onto a full disk is said so, with the file, and
// leaves nothing behind.
TEST(WorkbookBook, OntoAFullDiskSaysSoAndLeavesNothing) {
    QTemporaryDir dir;
    const SmallDisk small(QStringLiteral("8k"));
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString in = dir.filePath(QStringLiteral("顧客.xlsx"));
    XlsxFixture::Parts parts = XlsxFixture::customers();
    // Enough that the copy does not fit.
    parts[QStringLiteral("xl/media/image1.bin")] = QByteArray(16384, '\0') + QByteArray::number(7);
    // Zeros alone would pack to almost nothing; these numbers add some 30 KB of varied digits,
    // which shrink far less.
    for (int i = 0; i < 4000; ++i)
        parts[QStringLiteral("xl/media/image1.bin")] += QByteArray::number(i * 7919);
    XlsxFixture::write(in, parts);
    const std::unique_ptr<BookFile> book = BookFile::open(in);
    const BookCheck::Settings settings = guessed(book->rows());
    const auto checked = BookCheck::check(book->rows(), settings, fixtureData());
    // Only the copy goes to the small disk, so preparing and reading the input does not use up its
    // room.
    const QString out = small.file(QStringLiteral("out.xlsx"));
    try {
        book->write(settings, *checked, out);
        // Reached only if write returns without throwing.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("ディスクがいっぱいです")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(out)) << e.description().toStdString();
    }
    // Hidden files are listed as well, so a half-written file under a dotted name would count too.
    EXPECT_TRUE(QDir(small.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(small.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

// Bad workbooks are refused by name, and nothing is written.
TEST(WorkbookBook, ABadWorkbookIsRefusedByName) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("名簿.xlsx"));
    // The ending says workbook but the content is plain CSV text, so open has to refuse it by what
    // it holds.
    TestFiles::write(in, "氏名,住所\n");
    try {
        BookFile::open(in);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(in)) << e.description().toStdString();
    }
    // The one file is the bad input itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
