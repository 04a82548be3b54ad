// An address book of the real addresses of ../shared/data/addresses-dev.zip
// given its postal codes on the national data with its offices: how long the
// data takes to read, and the whole book to be matched and written, as CSV
// and as an Excel workbook.
//
//   bench_address_book [--runs N]

#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "addressbook/AddressBook.h"
#include "addressbook/BookConversion.h"
#include "addressbook/BookData.h"
#include "addressbook/BookFile.h"
#include "addressbook/BookRows.h"
#include "support/AddressSet.h"
#include "workbook/XlsxFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 5);
    const QString set = NationalData::addressSet("bench_address_book");
    if (set.isEmpty())
        return 1;
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    NationalData::buildDatabaseWithOffices(db);

    // A book as a spreadsheet exports it: a header, a name and an address.
    QByteArray csv = "氏名,住所\r\n";
    const std::vector<AddressSet::Row> rows = AddressSet::read(set);
    for (const AddressSet::Row& row : rows) {
        QString address = row.address;
        address.replace(u'"', QStringLiteral("\"\""));
        csv += row.name.toUtf8().replace(',', ' ') + ",\"" + address.toUtf8() + "\"\r\n";
    }
    const QString input = dir.filePath(QStringLiteral("book.csv"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        return 1;
    file.close();
    const QString output = dir.filePath(QStringLiteral("book-郵便番号.csv"));

    const double loadMs = medianMs(runs, [&] { BookData::load(db); });
    const AddressBook book = AddressBook::read(input);
    const std::unique_ptr<BookData> data = BookData::load(db);
    BookCheck::Settings settings;
    settings.columns.mark(1, ColumnKind::Address);
    BookCheck::Counts counts;
    const double convertMs =
        medianMs(runs, [&] { counts = *BookConversion::convert(book, settings, *data, output); });
    const double wholeMs = medianMs(runs, [&] {
        const AddressBook b = AddressBook::read(input);
        BookConversion::convert(b, settings, *BookData::load(db), output);
    });

    // The same book as an Excel workbook: its texts in the table of shared
    // strings, as Excel writes them, and a second sheet kept as it is.
    QStringList strings{QStringLiteral("氏名"), QStringLiteral("住所")};
    QByteArray sheetData = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                           "<c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    for (size_t r = 0; r < rows.size(); ++r) {
        const QByteArray n = QByteArray::number(static_cast<qulonglong>(r + 2));
        sheetData += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" +
                     QByteArray::number(strings.size()) + "</v></c><c r=\"B" + n +
                     "\" t=\"s\"><v>" + QByteArray::number(strings.size() + 1) + "</v></c></row>";
        QString address = rows[r].address;
        strings << rows[r].name.toHtmlEscaped() << address.toHtmlEscaped();
    }
    const QString workbook = dir.filePath(QStringLiteral("book.xlsx"));
    XlsxFixture::write(workbook,
                       XlsxFixture::workbook({{1, {QStringLiteral("住所録"), sheetData}},
                                              {2, {QStringLiteral("メモ"), QByteArray()}}},
                                             strings));
    const QString workbookOutput = dir.filePath(QStringLiteral("book-郵便番号.xlsx"));
    BookCheck::Counts workbookCounts;
    const double workbookMs = medianMs(runs, [&] {
        const std::unique_ptr<BookFile> b = BookFile::open(workbook);
        const auto checked = BookCheck::check(b->rows(), settings, *BookData::load(db));
        b->write(settings, *checked, workbookOutput);
        workbookCounts = checked->counts;
    });

    Row::print("address book data read, national", loadMs, "ms");
    Row::print("address book rows a second, one core",
               static_cast<double>(counts.rows) / convertMs * 1000, "/s");
    Row::print("address book of the set, read to written", wholeMs, "ms", std::nullopt, "<=1500");
    Row::print("address book of the set as .xlsx, read to written", workbookMs, "ms", wholeMs,
               "<=3000");
    std::printf("%s\n%s\n", qPrintable(BookCheck::summaryText(counts)),
                qPrintable(BookCheck::summaryText(workbookCounts)));
    return counts.rows == 0 || workbookCounts.rows != counts.rows;
}
