// Workbooks read with liborcus and copied with cells written, on real
// archives in a temporary directory.

#include "XlsxFixture.h"
#include "base/AppError.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "workbook/WorkbookReader.h"
#include "workbook/XlsxCopy.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A customer list as Excel keeps it: shared strings, a code kept as a number
// that lost its leading zero, a formula's value, an inline string, and a
// second sheet.
XlsxFixture::Parts customers() {
    // A cell of type s holds an index into the string list below, counted from 0: A2's 4 is 山田 and
    // C3's 6 the address in 石川県. The list has nine strings, 0 to 8, and XlsxCopying counts on that
    // when it expects the next one at 9. Row 4 and cell B3 are left out on purpose, so that
    // reading has gaps to fill.
    return XlsxFixture::workbook(
        {{1,
          {QStringLiteral("顧客"),
           "<row r=\"1\" spans=\"1:4\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v>"
           "</c><c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c><c r=\"B2\"><v>183132</v></c>"
           "<c r=\"C2\" t=\"s\"><v>5</v></c></row>"
           "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>7</v></c>"
           "<c r=\"C3\" t=\"s\"><v>6</v></c><c r=\"D3\" t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v>"
           "</c></row>"
           "<row r=\"5\"><c r=\"A5\"><v>2.5</v></c><c r=\"B5\" t=\"b\"><v>1</v></c></row>"}},
         {2, {QStringLiteral("メモ"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>8</v></c></row>"}}},
        {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所"),
         QStringLiteral("備考"), QStringLiteral("山田"), QStringLiteral("秋田県能代市二ツ井町種"),
         QStringLiteral("石川県金沢市大桑町"), QStringLiteral("鈴木"), QStringLiteral("そのまま")});
}

// Gives the description of the AppError that reading path throws, or an empty string when the read
// succeeds. The callers look for text in the result, so a workbook wrongly accepted fails them
// too. An exception of another type is not caught here and fails the test by itself.
QString errorOf(const QString& path) {
    try {
        WorkbookReader::read(path);
    } catch (const AppError& e) {
        return e.description();
    }
    return QString();
}

TEST(WorkbookReading, GivesTheCellsAsTheUserSeesThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("顧客.xlsx"));
    XlsxFixture::write(path, customers());
    // Without a sheet index the first sheet is read, while the names of both sheets are still
    // listed.
    const WorkbookSheet sheet = WorkbookReader::read(path);
    EXPECT_EQ(sheet.sheets, QStringList({QStringLiteral("顧客"), QStringLiteral("メモ")}));
    EXPECT_EQ(sheet.name, QStringLiteral("顧客"));
    // The XML has four row elements, numbered 1, 2, 3 and 5. The missing row 4 has to come back as
    // an empty row, so that an index into rows stays the sheet's row number less one. The size is
    // asserted because the lines below index up to 4.
    ASSERT_EQ(sheet.rows.size(), 5u);
    EXPECT_EQ(sheet.rows[0], QStringList({"氏名", "郵便番号", "住所", "備考"}));
    // A row ends at its last cell and is not padded to the width of the header: C2 is the last
    // here, so there are three values, not four.
    EXPECT_EQ(sheet.rows[1], QStringList({"山田", "183132", "秋田県能代市二ツ井町種"}));
    // B3 is absent from the XML, yet an empty string stands in for it; without that the address
    // would slide into the postal code's column. D3 gives the formula's stored value, not its
    // text.
    EXPECT_EQ(sheet.rows[2], QStringList({"鈴木", "", "石川県金沢市大桑町", "xy"}));
    EXPECT_EQ(sheet.rows[3], QStringList());
    // A cell of type b with the value 1 reads as TRUE, the text a spreadsheet shows for it.
    EXPECT_EQ(sheet.rows[4], QStringList({"2.5", "TRUE"}));

    // The sheet index counts from 0, so 1 is メモ.
    const WorkbookSheet memo = WorkbookReader::read(path, 1);
    EXPECT_EQ(memo.name, QStringLiteral("メモ"));
    EXPECT_EQ(memo.rows, std::vector<QStringList>({QStringList{"そのまま"}}));
}

// Each bad workbook is refused with a message that names the file, and the
// sheet and row where one is at fault.
TEST(WorkbookReading, RefusesWhatIsNoWorkbookByName) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* says;
    };
    // One UTF-16 unit for each character, so the length is 40,000 both as QString counts it and as
    // the message reports it. The long.xlsx case captures this by reference.
    const QString longCell(40000, u'あ');
    // Each make writes its file at the path it is handed, and says is a fragment that the error
    // must contain, not the whole message.
    const Case cases[] = {
        {"text.xlsx", [](const QString& p) { TestFiles::write(p, "氏名,住所\n"); },
         "Excel (.xlsx) や OpenDocument (.ods) のブックではありません"},
        {"encrypted.xlsx",
         [](const QString& p) {
             // Eight leading bytes padded with zeros to 512. The reader has to tell from these
             // that the book is password-protected, instead of giving the general answer that it
             // is no workbook.
             TestFiles::write(p, QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) +
                                     QByteArray(504, '\0'));
         },
         "パスワードで保護されたブック"},
        {"other.xlsx",
         [](const QString& p) {
             // A sound archive, but with none of a workbook's parts in it.
             XlsxFixture::write(p, {{QStringLiteral("readme.txt"), QByteArray("hello")}});
         },
         "ブックではありません"},
        {"cut.xlsx",
         [](const QString& p) {
             // Starts with the signature of a zip member and goes on with filler, so it is taken
             // for an archive and reported as damaged, unlike the plain text above.
             TestFiles::write(p, QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
         },
         "壊れたブック"},
        {"strings.xlsx",
         [](const QString& p) {
             // The table has one string, index 0. A1 is therefore good and A2, which points at 7,
             // is at fault, so the message must name row 2 and not row 1.
             XlsxFixture::write(p, XlsxFixture::workbook(
                                       {{1,
                                         {QStringLiteral("名簿"),
                                          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>7</v></c></row>"}}},
                                       {QStringLiteral("住所")}));
         },
         "シート「名簿」の 2 行目: 共有文字列の 7 番を指していますが、表にありません。"},
        {"long.xlsx",
         [&](const QString& p) {
             // The only cell is B3, which the message must give as row 3, column 2, both counted
             // from 1.
             XlsxFixture::write(p, XlsxFixture::workbook(
                                       {{1,
                                         {QStringLiteral("名簿"),
                                          "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c></row>"}}},
                                       {longCell}));
         },
         "シート「名簿」の 3 行目: 2 列目のセルに 40,000 文字あり、32,767 文字を超える"},
        {"rows.xlsx",
         [](const QString& p) {
             // A sheet of this format has at most 1,048,576 rows; this row is the first one past
             // that.
             XlsxFixture::write(p, XlsxFixture::workbook({{1,
                                                           {QStringLiteral("名簿"),
                                                            "<row r=\"1048577\"><c r=\"A1048577\">"
                                                            "<v>1</v></c></row>"}}},
                                                         {}));
         },
         "行"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        c.make(path);
        const QString message = errorOf(path);
        EXPECT_TRUE(message.contains(path)) << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << message.toStdString();
    }
}

// An archive whose member says it inflates to gigabytes is refused before
// anything is inflated.
TEST(WorkbookReading, RefusesAnArchiveThatWouldInflatePastTheBound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.xlsx"));
    XlsxFixture::write(path, customers());
    // Only the size fields are overwritten, four bytes for four, so the file keeps its length and
    // the positions found stay right as the search goes on. The compressed data is left as it was.
    QByteArray bytes = TestFiles::read(path);
    // Each member's uncompressed size said to be 2 GB, alike in its local
    // header (at 22 after its signature) and in the central directory (at 24).
    for (const auto& [signature, offset] :
         {std::pair{QByteArray("PK\x03\x04", 4), 22}, std::pair{QByteArray("PK\x01\x02", 4), 24}})
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 4))
            bytes.replace(at + offset, 4, QByteArray("\xff\xff\xff\x7f", 4));
    TestFiles::write(path, bytes);
    const QString message = errorOf(path);
    EXPECT_TRUE(message.contains(QStringLiteral("展開すると 512 MB を超える")))
        << message.toStdString();
}

// An archive whose members' sizes disagree, found by fuzzing, made the
// workbook parser abort: it is refused as damaged before it is parsed.
TEST(WorkbookReading, RefusesADamagedArchiveBeforeParsingIt) {
    // WORKBOOK_FIXTURES has to be a macro for a string literal, since it is joined to the file
    // name at compile time.
    const QString path = QStringLiteral(WORKBOOK_FIXTURES "/orcus-abort.xlsx");
    const QString message = errorOf(path);
    EXPECT_TRUE(message.contains(QStringLiteral("壊れたブック"))) << message.toStdString();
}

// A well-formed OpenDocument book whose styles make liborcus assert, found by
// fuzzing, ended the program: it is refused, the program goes on.
TEST(WorkbookReading, RefusesABookThatStopsTheParser) {
    const QString path = QStringLiteral(WORKBOOK_FIXTURES "/orcus-assertion.ods");
    const QString message = errorOf(path);
    // The words in parentheses set this refusal apart from that of an archive found damaged before
    // parsing.
    EXPECT_TRUE(message.contains(QStringLiteral("壊れたブックです (読む途中で止まりました)")))
        << message.toStdString();
    // Read in the same process after the failure, to show that the reader still works and gives
    // all five rows.
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    XlsxFixture::write(good, customers());
    EXPECT_EQ(WorkbookReader::read(good).rows.size(), 5u);
}

// --- Cells written into a sheet's XML --------------------------------------

TEST(XlsxCells, AreWrittenInTheirPlacesAndTheRestKept) {
    struct Case {
        const char* name;
        QByteArray sheetData;
        // Keyed by row, then by column, both from 0: {3, {{27, "z"}}} is cell AB4.
        XlsxCopy::Cells cells;
        QByteArray written;
    };
    const QByteArray head = "<worksheet><dimension ref=\"A1:B2\"/><sheetData>";
    // Some results are easy to miss. A row that gets a cell loses its spans attribute, which could
    // no longer hold. A formula's cell stays and the text meant for it is dropped. A null string
    // leaves an empty cell, B2 in the last case. Rows and cells without a reference take the place
    // after the one before, so there the second cell of the second row is B2 and is the one
    // replaced.
    const Case cases[] = {
        {"IntoARowBetweenItsCells",
         "<row r=\"2\" spans=\"1:3\"><c r=\"A2\" s=\"1\"><v>1</v></c><c "
         "r=\"C2\"><v>3</v></c></row>",
         {{1, {{1, QStringLiteral("604-0983")}}}},
         "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t "
         "xml:space=\"preserve\">604-0983</t></is></c><c r=\"C2\"><v>3</v></c></row>"},
        {"OverACellKeepingItsStyle",
         "<row r=\"1\"><c r=\"B1\" s=\"4\"><v>950045</v></c></row>",
         {{0, {{1, QStringLiteral("095-0045")}}}},
         "<row r=\"1\"><c r=\"B1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
         "095-0045</t></is></c></row>"},
        {"AFormulaIsLeft",
         "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c></row>",
         {{0, {{0, QStringLiteral("x")}}}},
         "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c></row>"},
        {"NewRowsInOrder",
         "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row>",
         {{0, {{0, QStringLiteral("a<&>")}}}, {3, {{27, QStringLiteral("z")}}}},
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a&lt;&amp;&gt;"
         "</t></is></c></row><row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"4\"><c "
         "r=\"AB4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">z</t></is></c></row>"},
        // A reference of more letters than any column, found by fuzzing.
        {"ACellOfNoColumn",
         "<row r=\"1\"><c r=\"AAAAAAAAAAAAAAAAA1\"><v>1</v></c></row>",
         {{0, {{0, QStringLiteral("a")}}}},
         "<row r=\"1\"><c r=\"AAAAAAAAAAAAAAAAA1\"><v>1</v></c><c r=\"A1\" t=\"inlineStr\"><is><t "
         "xml:space=\"preserve\">a</t></is></c></row>"},
        {"AnEmptyRowAndCellsWithoutTheirPlace",
         "<row r=\"1\"/><row><c><v>1</v></c><c><v>2</v></c></row>",
         {{0, {{0, QStringLiteral("a")}}}, {1, {{1, QString()}}}},
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a</t></is></c>"
         "</row><row><c><v>1</v></c><c r=\"B2\"/></row>"},
    };
    for (const Case& c : cases) {
        const QByteArray xml = head + c.sheetData + "</sheetData></worksheet>";
        const QByteArray out = XlsxCopy::withCells(xml, c.cells);
        // 11 is the length of the opening tag, so the comparison starts just after it and covers
        // the rows alone.
        const qsizetype from = out.indexOf("<sheetData>") + 11;
        EXPECT_EQ(out.mid(from, out.indexOf("</sheetData>") - from), c.written) << c.name;
    }
    // A prefixed sheet, an empty one, and the dimension widened.
    EXPECT_EQ(
        QString::fromUtf8(XlsxCopy::withCells("<x:worksheet><x:sheetData/></x:worksheet>",
                                              {{0, {{0, QStringLiteral("a")}}}})),
        QString::fromUtf8("<x:worksheet><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\">"
                          "<x:is><x:t xml:space=\"preserve\">a</x:t></x:is></x:c></x:row>"
                          "</x:sheetData></x:worksheet>"));
    // Row 9 and column 4 from 0 are E10, so the range A1:B2 has to grow to A1:E10.
    EXPECT_TRUE(
        XlsxCopy::withCells(head + "</sheetData></worksheet>", {{9, {{4, QStringLiteral("a")}}}})
            .contains("<dimension ref=\"A1:E10\"/>"));
    // Columns count from 0 and the letters have no zero digit, so AA follows Z. 16383 is the last
    // column an xlsx sheet can have.
    EXPECT_EQ(XlsxCopy::columnName(0), QStringLiteral("A"));
    EXPECT_EQ(XlsxCopy::columnName(25), QStringLiteral("Z"));
    EXPECT_EQ(XlsxCopy::columnName(26), QStringLiteral("AA"));
    EXPECT_EQ(XlsxCopy::columnName(16383), QStringLiteral("XFD"));
}

// The copy differs from the workbook in the sheet written alone; the workbook
// itself is not touched.
TEST(XlsxCopying, ChangesTheOneSheetAndCopiesEveryOtherPart) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.xlsx"));
    const QString out = dir.filePath(QStringLiteral("out.xlsx"));
    XlsxFixture::write(in, customers());
    const QByteArray before = TestFiles::read(in);
    // Sheet 0, row 1, column 1 is B2, which held the number 183132.
    XlsxCopy::write(in, 0, {{1, {{1, QStringLiteral("018-3132")}}}}, out);
    EXPECT_EQ(TestFiles::read(in), before);
    const XlsxFixture::Parts original = XlsxFixture::read(in);
    const XlsxFixture::Parts copy = XlsxFixture::read(out);
    ASSERT_EQ(copy.size(), original.size());
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString strings = QStringLiteral("xl/sharedStrings.xml");
    for (const auto& [name, bytes] : original) {
        // The shared strings change along with the sheet, because the new text is added to their
        // table and not written inline as withCells does above. For the other names, at throws if
        // the copy lacks the part, so a renamed part fails as well.
        if (name != sheet && name != strings) {
            EXPECT_EQ(copy.at(name), bytes) << name.toStdString();
        }
    }
    // The code is the table's tenth string, after its nine own.
    EXPECT_TRUE(copy.at(sheet).contains("<c r=\"B2\" t=\"s\"><v>9</v></c>"));
    // The cells pointed at strings nine times, eight in the first sheet and one in the second. B2
    // was a number, so its new string makes ten uses of ten strings.
    EXPECT_TRUE(copy.at(strings).contains("count=\"10\" uniqueCount=\"10\""));
    EXPECT_TRUE(copy.at(strings).endsWith("<si><t xml:space=\"preserve\">018-3132</t></si></sst>"));
    EXPECT_EQ(WorkbookReader::read(out).rows[1][1], QStringLiteral("018-3132"));
    // Only in.xlsx and out.xlsx may remain; hidden files are counted so that a leftover working
    // file shows up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The folder none does not exist, so the copy cannot be written, and that must surface as an
    // AppError even with no cells to change.
    EXPECT_THROW(XlsxCopy::write(in, 0, {}, dir.filePath(QStringLiteral("none/out.xlsx"))),
                 AppError);
}

} // namespace
