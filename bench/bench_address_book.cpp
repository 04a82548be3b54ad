// An address book of the real addresses of ../shared/data/addresses-dev.zip
// given its postal codes on the national data with its offices: how long the
// data takes to read, and the whole book to be matched and written.
//
//   bench_address_book [--runs N]

#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "addressbook/AddressBook.h"
#include "addressbook/BookConversion.h"
#include "addressbook/BookData.h"
#include "support/AddressSet.h"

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

    Row::print("address book data read, national", loadMs, "ms");
    Row::print("address book rows a second, one core",
               static_cast<double>(counts.rows) / convertMs * 1000, "/s");
    Row::print("address book of the set, read to written", wholeMs, "ms");
    std::printf("%s\n", qPrintable(BookCheck::summaryText(counts)));
    return counts.rows == 0;
}
