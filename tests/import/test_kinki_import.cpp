// The import of some prefectures' records of a postal file, as the delivered
// database is made: from the file, or from the zip archive it comes in.

#include "ZipFixture.h"
#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/DataDates.h"
#include "import/KinkiImport.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <utime.h>

namespace {

// Runs importPrefectures on a small file of three prefectures and looks at the towns, the refresh
// date and the data date in the database it filled. The same records are read once from the plain
// CSV and once from a zip archive, and both must leave the same result. A second test gives it an
// archive that cannot be read and expects an AppError with the towns still empty.
QByteArray threePrefectures() {
    return Cp932Text::encode(kenAllRecord("13101", "100  ", "1000000", "ﾄｳｷｮｳﾄ", "ﾁﾖﾀﾞｸ", "ｲｶﾆ",
                                          "東京都", "千代田区", "以下に掲載がない場合") +
                             kenAllRecord("26101", "603  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ｲｶﾆ",
                                          "京都府", "京都市北区", "以下に掲載がない場合") +
                             kenAllRecord("27102", "534  ", "5340000", "ｵｵｻｶﾌ", "ｵｵｻｶｼﾐﾔｺｼﾞﾏｸ",
                                          "ｲｶﾆ", "大阪府", "大阪市都島区", "以下に掲載がない場合"));
}

QStringList townsOf(const QString& database) {
    return TestDatabase::column(database, "SELECT NewPostCD FROM Town;", "NewPostCD");
}

TEST(KinkiImport, PicksTheSameRecordsFromTheFileAndFromItsArchive) {
    WorkingTempDir dir;
    const QDateTime made(QDate(2026, 5, 26), QTime(9, 57));
    TestFiles::write(dir.file("KEN_ALL.CSV"), threePrefectures());
    // Gives the plain file the same time as the archive's member, so one expected data date serves
    // both sources.
    const utimbuf times{made.toSecsSinceEpoch(), made.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(dir.file("KEN_ALL.CSV").toLocal8Bit().constData(), &times), 0);
    ZipFixture::write(dir.file("ken_all.zip"), {{"KEN_ALL.CSV", threePrefectures(), made}});
    for (const char* source : {"KEN_ALL.CSV", "ken_all.zip"}) {
        // Each source fills its own database, so rows of the first cannot pass for rows of the
        // second.
        const QString database = dir.file(QStringLiteral("%1.mdb").arg(source));
        TestDatabase::createDelivered(database);
        // The codes are the first two digits of a record's first item: 26101 and 27102 are picked,
        // 13101 is left out.
        importPrefectures(database, dir.file(source), {"26", "27"}, "2026/05/26");
        EXPECT_EQ(townsOf(database), (QStringList{"6038000", "5340000"})) << source;
        EXPECT_EQ(TestDatabase::column(database, "SELECT Update.Update FROM [Update];", "Update"),
                  QStringList{"2026/05/26"})
            << source;
        Database db = DBEngine::OpenDatabase(database);
        EXPECT_EQ(DataDates::of(db).towns, QDate(2026, 5, 26))
            << source << ": the date the data was made, not that of the file picked from it";
    }
}

TEST(KinkiImport, ADamagedArchiveIsAnErrorThatNamesIt) {
    WorkingTempDir dir;
    ZipFixture::writeBytes(dir.file("ken_all.zip"), "not an archive");
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    try {
        importPrefectures(dir.file("Zanfirel.mdb"), dir.file("ken_all.zip"), {"26"}, "2026/05/26");
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains("ken_all.zip")) << e.description().toStdString();
    }
    // The error must come before anything is written: the delivered database starts without towns
    // and stays so.
    EXPECT_TRUE(townsOf(dir.file("Zanfirel.mdb")).isEmpty());
}

} // namespace
