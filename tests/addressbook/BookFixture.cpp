#include "BookFixture.h"

#include "addressbook/BookData.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

const BookData& fixtureData() {
    static const std::unique_ptr<BookData> data = [] {
        static QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
        TestDatabase::createDelivered(db);
        TestDatabase::importCsv(db,
                                QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS))));
        return BookData::load(db);
    }();
    return *data;
}
