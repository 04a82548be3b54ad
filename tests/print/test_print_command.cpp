// zanfirel-lookup --print run as scripts run it: the built command on the
// delivered database, its exit status, its messages and the PDF file.

#include "support/QtPrinters.h"
#include "support/TestFiles.h"
#include "workbook/XlsxFixture.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// status is the command's exit status: 0 when all went well, 1 when rows were left out or nothing
// was printed, 2 for bad use. errors is its standard error, where the messages about rows go.
struct Outcome {
    int status = -1;
    QString errors;
};

// Runs the built command to its end. The messages are compared as Japanese text, so the language
// is set here and not left to the machine, and QT_QPA_PLATFORM is removed so that the command has
// to manage without it.
Outcome lookup(QStringList arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    // Prepended in reverse: the path goes in first and --db before it, so the command sees --db,
    // the path, then the test's own arguments.
    arguments.prepend(QStringLiteral(DELIVERED_DB));
    arguments.prepend(QStringLiteral("--db"));
    p.start(QStringLiteral(LOOKUP), arguments);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Counts pages with the pdfinfo tool, which has to be installed. If it can't run or prints no
// Pages line, the capture is empty and the result is 0, so a test that expects pages fails.
int pages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    static const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)"));
    return count.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

class PrintCommand : public testing::Test {
protected:
    // Each call writes the same book.csv, so a second book in a test replaces the first, and the
    // path returned earlier then leads to the new text.
    QString book(const char* csv) {
        const QString path = dir.filePath(QStringLiteral("book.csv"));
        TestFiles::write(path, QByteArray(csv));
        return path;
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // GoogleTest makes a new fixture for each test, so each starts with an empty folder, which is
    // removed with its files afterwards.
    QTemporaryDir dir;
};

TEST_F(PrintCommand, PrintsTheConfirmedRowsAndNamesTheOthers) {
    const QString b = book("氏名,郵便番号,住所\n"
                           "山田 太郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1\n"
                           "佐藤 花子,,京都市中京区二条油小路町２８５\n");
    Outcome r =
        lookup({QStringLiteral("--book"), b, QStringLiteral("--print"), QStringLiteral("postcard"),
                QStringLiteral("--pdf"), pdf(), QStringLiteral("--sender"),
                QStringLiteral("604-0983 / 京都市中京区 / 山田 一郎")});
    EXPECT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_EQ(pages(pdf()), 2);

    const QString mixed = book("氏名,郵便番号,住所\n"
                               "山田 太郎,657-0012,兵庫県神戸市灘区鶴甲3-11-1\n"
                               "佐藤 花子,,京都市中京区二条油小路町２８５\n"
                               "田中 四郎,,どこか遠く\n");
    r = lookup({QStringLiteral("--book"), mixed, QStringLiteral("--print"),
                QStringLiteral("label12"), QStringLiteral("--pdf"), pdf(),
                QStringLiteral("--numbers"), QStringLiteral("tcy")});
    // One row was printed, but two were left out, and that alone makes the status 1.
    EXPECT_EQ(r.status, 1);
    // Rows are numbered as in the file, the header being row 1. The note in brackets names the
    // code found for the address.
    EXPECT_TRUE(r.errors.contains(u"2 行目: 印刷しません (住所の郵便番号は 657-0011)"))
        << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(u"4 行目: 印刷しません")) << r.errors.toStdString();
    // Row 3 has no code written, but its address gives one. It is printed without a word.
    EXPECT_FALSE(r.errors.contains(u"3 行目"));
    // The path still held the two pages of the first run, so a count of 1 also shows that the file
    // was replaced.
    EXPECT_EQ(pages(pdf()), 1);
}

TEST_F(PrintCommand, RowsThatNeedALookAreLeftOutPrintedOrListedFirst) {
    // Row 2's code is not its address's: it needs a look. Row 4 has no code at all.
    const QString b = book("氏名,郵便番号,住所\n"
                           "山田 太郎,657-0012,兵庫県神戸市灘区鶴甲3-11-1\n"
                           "佐藤 花子,,京都市中京区二条油小路町２８５\n"
                           "田中 四郎,,どこか遠く\n");
    // look holds the extra arguments, row2 the message expected for the row that needs a look, and
    // pages the length of the PDF.
    struct Case {
        QStringList look;
        const char16_t* row2;
        int pages; // 0: no file
    };
    // Without --look the command does as with skip. Skip prints row 3 alone, print adds row 2 and
    // makes two pages, and list prints nothing while any row needs a look.
    const std::vector<Case> cases{
        {{}, u"2 行目: 印刷しません (住所の郵便番号は 657-0011)", 1},
        {{QStringLiteral("--look"), QStringLiteral("skip")}, u"2 行目: 印刷しません", 1},
        {{QStringLiteral("--look"), QStringLiteral("print")},
         u"2 行目: 要確認のまま印刷します (住所の郵便番号は 657-0011)",
         2},
        {{QStringLiteral("--look"), QStringLiteral("list")},
         u"2 行目: 要確認 (住所の郵便番号は 657-0011)",
         0},
    };
    for (const Case& c : cases) {
        // The cases share one path. A file left by the case before would make list, which must
        // write none, look as if it had.
        QFile::remove(pdf());
        const Outcome r =
            lookup(QStringList{QStringLiteral("--book"), b, QStringLiteral("--print"),
                               QStringLiteral("postcard"), QStringLiteral("--pdf"), pdf()} +
                   c.look);
        const std::string what = c.look.join(u' ').toStdString() + "\n" + r.errors.toStdString();
        // The status is 1 even with print, because row 4 has no code and is left out under any
        // choice.
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_TRUE(r.errors.contains(QStringView(c.row2))) << what;
        EXPECT_TRUE(r.errors.contains(u"4 行目: 印刷しません")) << what;
        EXPECT_FALSE(r.errors.contains(u"3 行目")) << what;
        // This sentence explains why nothing was printed, so it must come with list and with no
        // other choice.
        EXPECT_EQ(r.errors.contains(u"要確認の行があるので印刷しません"), c.pages == 0) << what;
        EXPECT_EQ(QFile::exists(pdf()), c.pages > 0) << what;
        if (c.pages > 0) {
            EXPECT_EQ(pages(pdf()), c.pages) << what;
        }
    }

    // With nothing to look at, listing first prints.
    const QString sure =
        book("氏名,郵便番号,住所\n山田 太郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1\n");
    QFile::remove(pdf());
    const Outcome r = lookup({QStringLiteral("--book"), sure, QStringLiteral("--print"),
                              QStringLiteral("postcard"), QStringLiteral("--pdf"), pdf(),
                              QStringLiteral("--look"), QStringLiteral("list")});
    EXPECT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_EQ(pages(pdf()), 1);
}

TEST_F(PrintCommand, PrintsAWorkbooksSheet) {
    const QString xlsx = dir.filePath(QStringLiteral("book.xlsx"));
    // A cell with t="s" holds an index into the list of shared strings at the end, counted from 0:
    // A2 holds 3, the fourth string. B2 has no such mark, so the postal code is read from a plain
    // number, 6570011.
    XlsxFixture::write(
        xlsx, XlsxFixture::workbook(
                  {{1,
                    {QStringLiteral("宛先"),
                     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                     "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
                     "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\"><v>6570011</v></c>"
                     "<c r=\"C2\" t=\"s\"><v>4</v></c></row>"}}},
                  {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所"),
                   QStringLiteral("山田 太郎"), QStringLiteral("兵庫県神戸市灘区鶴甲3-11-1")}));
    const Outcome r = lookup({QStringLiteral("--book"), xlsx, QStringLiteral("--print"),
                              QStringLiteral("label12"), QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_EQ(pages(pdf()), 1);
}

// A good command with no row to print ends with 1, not 2, and leaves no empty PDF behind.
TEST_F(PrintCommand, WritesNoFileWithNothingToPrint) {
    const QString b = book("氏名,郵便番号,住所\n田中 四郎,,どこか遠く\n");
    const Outcome r = lookup({QStringLiteral("--book"), b, QStringLiteral("--print"),
                              QStringLiteral("postcard"), QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.errors.contains(u"印刷する行がありません")) << r.errors.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintCommand, RefusesBadUseWithStatusTwo) {
    const QString b = book("氏名,郵便番号,住所\n山田 太郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1\n");
    // says is a part of the message that tells the user what was wrong: the choices allowed, the
    // option needed or the path that failed.
    struct Case {
        QStringList arguments;
        const char16_t* says;
    };
    const QString out = pdf();
    // Each case departs from a working command in one point. An unknown format is answered with
    // the list of formats. The last two pass good options but fail on files: a book that does not
    // exist, and a PDF in a folder that does not exist and is not made.
    const std::vector<Case> cases{
        {{QStringLiteral("--book"), b, QStringLiteral("--print"), QStringLiteral("a5"),
          QStringLiteral("--pdf"), out},
         u"postcard, chou3, chou4, kaku2, you4, label12"},
        {{QStringLiteral("--book"), b, QStringLiteral("--print"), QStringLiteral("postcard")},
         u"--pdf"},
        {{QStringLiteral("--print"), QStringLiteral("postcard"), QStringLiteral("--pdf"), out},
         u"--book"},
        {{QStringLiteral("--book"), b, QStringLiteral("--print"), QStringLiteral("postcard"),
          QStringLiteral("--pdf"), out, QStringLiteral("--numbers"), QStringLiteral("roman")},
         u"kanji か tcy"},
        {{QStringLiteral("--book"), b, QStringLiteral("--print"), QStringLiteral("postcard"),
          QStringLiteral("--pdf"), out, QStringLiteral("--look"), QStringLiteral("maybe")},
         u"skip か print か list"},
        {{QStringLiteral("--book"), dir.filePath(QStringLiteral("none.csv")),
          QStringLiteral("--print"), QStringLiteral("postcard"), QStringLiteral("--pdf"), out},
         u"none.csv"},
        {{QStringLiteral("--book"), b, QStringLiteral("--print"), QStringLiteral("postcard"),
          QStringLiteral("--pdf"), dir.filePath(QStringLiteral("no/dir.pdf"))},
         u"no/dir.pdf"},
    };
    for (const Case& c : cases) {
        const Outcome r = lookup(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.errors.contains(QStringView(c.says))) << r.errors.toStdString();
        // Refused use must leave no PDF at the usual path. As the cases share it, a file written
        // by one would fail the later ones too.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
