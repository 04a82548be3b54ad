// What a drop onto the main window may hold, on real files: one postal file,
// by its name in any letter case and through a link, is taken; anything else
// is refused with the reason.

#include "import/DroppedFile.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Hands lists of URLs to DroppedFile::of and checks both halves of the answer, the path and the
// refusal. The fixture fills a temporary directory with small files, a folder and a link, and its
// helpers turn a UTF-8 name into a path or a file URL in that directory. A drop that is taken must
// give its path and an empty refusal; one that is refused must give an empty path and a text with
// the reason.
class Dropped : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"ken_all.zip", "KEN_ALL.CSV", "utf_ken_all.Zip", "notes.txt", "ken_all.zip.part"})
            TestFiles::write(file(name), "x");
        // A folder with an archive's name: a check of the ending alone would take it.
        QDir(dir.path()).mkdir(QStringLiteral("郵便番号.zip"));
        QFile::link(file("ken_all.zip"), file("最新.zip"));
    }
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QUrl url(const char* name) const { return QUrl::fromLocalFile(file(name)); }

    QTemporaryDir dir;
};

TEST_F(Dropped, OnePostalFileIsTakenByItsPath) {
    for (const char* name : {"ken_all.zip", "KEN_ALL.CSV", "utf_ken_all.Zip", "最新.zip"}) {
        const DroppedFile dropped = DroppedFile::of({url(name)});
        EXPECT_EQ(dropped.path, file(name)) << name;
        EXPECT_EQ(dropped.refusal, QString()) << name;
    }
    // SetUp never writes gone.csv, so a missing file still gives its path here.
    EXPECT_EQ(DroppedFile::of({url("gone.csv")}).path, file("gone.csv"))
        << "a file gone since is the refresh's to report";
    // A file URL may name a host. Both localhost and this machine's own name count as local, while
    // otherhost in the next test is refused.
    for (const QString& host : {QStringLiteral("localhost"), QSysInfo::machineHostName()}) {
        QUrl named = url("ken_all.zip");
        named.setHost(host);
        EXPECT_EQ(DroppedFile::of({named}).path, file("ken_all.zip")) << host.toStdString();
    }
}

TEST_F(Dropped, AnythingElseIsRefusedWithTheReason) {
    const struct {
        const char* what;
        QList<QUrl> urls;
        const char* saying;
    } cases[] = {
        {"nothing", {}, "一つだけ"},
        {"two files", {url("ken_all.zip"), url("KEN_ALL.CSV")}, "一つだけ"},
        {"a text file", {url("notes.txt")}, "「notes.txt」は zip でも CSV でもありません。"},
        {"a download not finished", {url("ken_all.zip.part")}, "「ken_all.zip.part」は"},
        {"a folder", {QUrl::fromLocalFile(dir.path() + u'/')}, "はフォルダーです。"},
        {"a folder named as an archive",
         {url("郵便番号.zip")},
         "「郵便番号.zip」はフォルダーです。"},
        {"a web address",
         {QUrl(QStringLiteral("https://example.org/ken_all.zip"))},
         "このコンピューターにあるファイルではありません。"},
        {"a file of another host",
         {QUrl(QStringLiteral("file://otherhost/home/user/ken_all.zip"))},
         "「ken_all.zip」は別のコンピューター (otherhost) にあるファイルです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DroppedFile dropped = DroppedFile::of(c.urls);
        EXPECT_EQ(dropped.path, QString());
        EXPECT_TRUE(dropped.refusal.contains(QString::fromUtf8(c.saying)))
            << dropped.refusal.toStdString();
        // Holds for the empty drop too, where there is no file to name.
        EXPECT_TRUE(dropped.refusal.contains(QStringLiteral("zip または CSV")))
            << "says what would do";
    }
}

} // namespace
