/*
 * Builds a postal database from CSV records on first use and hands the same loaded data to its
 * callers, and mounts a size-limited tmpfs that it takes down again.
 */
#include "BookFixture.h"

#include "addressbook/BookData.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

const BookData& fixtureData() {
    static const std::unique_ptr<BookData> data = [] {
        // Static like the data, so the folder is not removed when the lambda returns.
        static QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
        TestDatabase::createDelivered(db);
        TestDatabase::importCsv(db,
                                QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS))));
        return BookData::load(db);
    }();
    return *data;
}

SmallDisk::SmallDisk(const QString& size)
    : path_(dir_.filePath(QStringLiteral("small"))) {
    QDir().mkdir(path_);
    // Only exit code 0 counts as mounted; a mount that cannot start gives a negative code.
    mounted_ =
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path_}) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        QProcess::execute(QStringLiteral("umount"), {path_});
}
