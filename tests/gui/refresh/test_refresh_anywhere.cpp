// The refresh from a postal file outside the working directory, chosen in the
// file dialog of ﾂｰﾙ(&T) or dropped onto the main window, through the real
// procedure on real files, with the real windows on the offscreen platform.

#include "RefreshWindowTest.h"
#include "base/UserSettings.h"
#include "gui/ui/FileDialog.h"
#include "import/InputChannel.h"
#include "import/ZipFixture.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One record for the town 梅田. A test starts from data whose one town is 旧町, so towns() tells by a
// single name whether the new file was read or the old data stayed.
const QString newTowns = kenAllRecord("27127", "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ｳﾒﾀﾞ",
                                      "大阪府", "大阪市北区", "梅田");

// Answers the file dialog as a user would and keeps what it was asked.
class DialogAnswer {
public:
    // The hook reads answer when a dialog opens, so a test may change it between two dialogs. The
    // request is stored before the answer goes back, which puts a cancelled dialog on record too.
    DialogAnswer() {
        FileDialog::setTestHook([this](const FileDialog::Request& r) {
            asked.push_back(r);
            return answer;
        });
    }
    // The hook holds this object's address and must be gone before the object is; a later dialog
    // would otherwise write into a destroyed vector.
    ~DialogAnswer() { FileDialog::setTestHook({}); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    QString answer;
    // Grows by one request per dialog for the whole test. refreshFromDialog() does not clear it,
    // so a test that opens several dialogs looks at the last one.
    std::vector<FileDialog::Request> asked;
};

class RefreshAnywhere : public RefreshWindowTest {
protected:
    QString download(const QString& name) const { return downloads.filePath(name); }
    QStringList workingFiles() { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    // The file chosen in the dialog of ﾂｰﾙ(&T) and every question answered
    // Yes; the information boxes.
    QStringList refreshFromDialog(const QString& path) {
        // The answer has to stand before the trigger, because the dialog opens within it. The
        // boxes of an earlier refresh are cleared, so the counts that a test checks belong to this
        // one.
        dialog.answer = path;
        boxes.shown.clear();
        child<QAction>(*w, "Menu_DbSetFile")->trigger();
        return informations();
    }
    // The files dropped onto the main window as a file manager drops them.
    QStringList drop(const QList<QUrl>& urls) {
        boxes.shown.clear();
        // Both events hold a pointer to this object without owning it, so it has to outlive them.
        QMimeData data;
        data.setUrls(urls);
        // The point lies over the town list, but the events are sent straight to the window, so
        // its own handling is what is tried here. EveryControlLeavesDropsToTheWindow covers the
        // controls under the pointer.
        const QPoint at = child<QWidget>(*w, "LTown")->geometry().center();
        // Qt drops only on a widget that accepted the drag's entry, hence the two events in this
        // order. Both must be accepted for unwanted files as well: the window takes them in order
        // to answer with a box.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.get(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QCoreApplication::processEvents();
        return informations();
    }
    void writeGoodZip(const QString& path) {
        ZipFixture::write(path, {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(newTowns)}});
    }

    QTemporaryDir downloads;
    DialogAnswer dialog;
};

TEST_F(RefreshAnywhere, TheItemStandsLastInTheToolMenu) {
    QStringList captions;
    for (const QAction* a : child<QMenu>(*w, "Menu_Tool")->actions())
        captions << a->text();
    EXPECT_EQ(captions.last(), QStringLiteral("ファイルを指定して更新(&O)..."));
    EXPECT_EQ(captions.first(), QStringLiteral("Dbｾｯﾄ"));
}

TEST_F(RefreshAnywhere, AZipChosenAnywhereIsReadWhereItIsWithTheChoosersQuestions) {
    const QString zip = download(QStringLiteral("ken_all.zip"));
    writeGoodZip(zip);
    const QByteArray before = TestFiles::read(zip);
    EXPECT_EQ(summaryOnly(refreshFromDialog(zip)), QStringList());
    // The first box names the file without its folder, the second warns that the present data will
    // be deleted. A No to the first ends the refresh with one box, as
    // TheDialogOpensInTheFolderOfTheFileChosenLast checks.
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ファイル ken_all.zip で最新に更新します。"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("最新指定"));
    EXPECT_EQ(boxes.shown[1].text,
              QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。"));
    EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});
    EXPECT_EQ(date(), today());
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), QStringLiteral("最終更新日  ") + today());
    EXPECT_EQ(workingFiles(),
              (QStringList{QStringLiteral("Zanfirel.Bak"), QStringLiteral("Zanfirel.mdb")}))
        << "neither copied nor unpacked here";
    EXPECT_EQ(TestFiles::read(zip), before);
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("ken_all.zip")});
}

TEST_F(RefreshAnywhere, TheDialogOffersPostalFilesOfAnyCaseAndEveryFile) {
    EXPECT_EQ(refreshFromDialog(QString()), QStringList());
    ASSERT_EQ(dialog.asked.size(), 1u);
    const QStringList filters = dialog.asked[0].filters;
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("郵便番号データ (")))
        << filters[0].toStdString();
    EXPECT_EQ(filters[1], QStringLiteral("すべてのファイル (*)"));
    // The patterns between the brackets, as the dialog reads them.
    const QString inside = filters[0].section(u'(', 1).chopped(1);
    // The expression is anchored at both ends and minds the case, so *.zip would match neither
    // KEN_ALL.ZIP nor ken_all.zip.part. The dialog's patterns have to allow for both cases
    // themselves. One matching pattern is enough.
    auto offered = [&](const QString& name) {
        for (const QString& pattern : inside.split(u' '))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(name)
                    .hasMatch())
                return true;
        return false;
    };
    for (const char* name : {"ken_all.zip", "KEN_ALL.ZIP", "utf_ken_all.Zip", "KEN_ALL.CSV",
                             "jigyosyo.csv", "データ.cSv"})
        EXPECT_TRUE(offered(QString::fromUtf8(name))) << name;
    // Near misses: another ending, the right ending with more behind it, an ending without its
    // dot, and one a letter short of csv.
    for (const char* name : {"notes.txt", "ken_all.zip.part", "zip", "a.cs"})
        EXPECT_FALSE(offered(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(boxes.shown.empty()) << "cancelling asks nothing";
    EXPECT_EQ(date(), QStringLiteral("2020/01/01"));
    EXPECT_FALSE(InputChannel::number1().IsOpen());
}

TEST_F(RefreshAnywhere, TheDialogOpensInTheFolderOfTheFileChosenLast) {
    refreshFromDialog(QString());
    const QString first = dialog.asked.back().directory;
    EXPECT_TRUE(QFileInfo(first).isDir()) << first.toStdString();
    const QString zip = download(QStringLiteral("ken_all.zip"));
    writeGoodZip(zip);
    // The file is chosen but the refresh is declined, so the old town stays. The next dialog still
    // opens in that folder: remembering it does not depend on a refresh that went through.
    boxes.answer = MessageBox::No;
    refreshFromDialog(zip);
    EXPECT_EQ(boxes.shown.size(), 1u) << "No to the first question ends it";
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    refreshFromDialog(QString());
    EXPECT_EQ(dialog.asked.back().directory, downloads.path());
    // Remembered for the next start, and left when the folder is gone.
    EXPECT_EQ(UserSettings().value(QStringLiteral("Refresh/folder")).toString(), downloads.path());
    // With the folder deleted the stored path leads nowhere, and the dialog must fall back to the
    // folder it offered first.
    ASSERT_TRUE(downloads.remove());
    refreshFromDialog(QString());
    EXPECT_EQ(dialog.asked.back().directory, first);
}

// A file that cannot be read. name labels the case, make puts the file at the path it is given or
// leaves it absent, and saying must stand in the box along with the file's name.
struct BadFile {
    const char* name;
    const char* file;
    std::function<void(const QString& path)> make;
    const char* saying;
};

const BadFile badFiles[] = {
    {"DamagedZip", "ken_all.zip",
     [](const QString& path) {
         ZipFixture::write(path, {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(newTowns)}});
         QByteArray bytes = ZipFixture::bytes(path);
         // A zip archive keeps its directory at the end, so cutting off the second half takes the
         // directory away.
         bytes.truncate(bytes.size() / 2);
         ZipFixture::writeBytes(path, bytes);
     },
     "zip 書庫の途中までしかありません"},
    {"FileOfAnotherKind", "写真.png",
     [](const QString& path) {
         // The length is given because the data holds zeros: 8 bytes come before the first zero
         // and 8 from there on, 16 in all. Without it the array would end after the first 8.
         TestFiles::write(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
     },
     "写真.png"},
    {"GoneBeforeItIsRead", "ken_all.csv", [](const QString&) {}, "ken_all.csv"},
};

class RefreshAnywhereFromBadFile : public RefreshAnywhere,
                                   public testing::WithParamInterface<BadFile> {};

TEST_P(RefreshAnywhereFromBadFile, ShowsABoxNamingTheFileAndKeepsTheData) {
    const QString path = download(QString::fromUtf8(GetParam().file));
    GetParam().make(path);
    const QStringList infos = refreshFromDialog(path);
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains(QString::fromUtf8(GetParam().file))) << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains(QString::fromUtf8(GetParam().saying))) << infos[0].toStdString();
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    EXPECT_EQ(date(), QStringLiteral("2020/01/01"));
    // A failed refresh leaves no backup, whereas after a successful one workingFiles() gives two
    // names, Zanfirel.Bak and Zanfirel.mdb.
    EXPECT_EQ(workingFiles(), QStringList{QStringLiteral("Zanfirel.mdb")});
    choose(*w, "LAreas", QStringLiteral("近畿"));
    EXPECT_EQ(items(*w, "LAdDiv"), QStringList{QStringLiteral("京都府")}) << "browsing goes on";
}

INSTANTIATE_TEST_SUITE_P(RefreshAnywhere, RefreshAnywhereFromBadFile, testing::ValuesIn(badFiles),
                         ByCaseName());

TEST_F(RefreshAnywhere, AReadOnlyFileAndALinkAreReadAsAnyOther) {
    const QString csv = download(QStringLiteral("KEN_ALL.CSV"));
    TestFiles::write(csv, Cp932Text::encode(newTowns));
    ASSERT_TRUE(QFile::setPermissions(csv, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(summaryOnly(refreshFromDialog(csv)), QStringList());
    EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});

    // The target ends in .old, so the link has to be taken by its own name, 最新.csv. It holds the
    // old town, which turns the data back from 梅田 to 旧町 and so proves that this second refresh
    // read it.
    TestFiles::write(csv + QStringLiteral(".old"), Cp932Text::encode(oldTowns));
    const QString link = download(QStringLiteral("最新.csv"));
    ASSERT_TRUE(QFile::link(csv + QStringLiteral(".old"), link));
    EXPECT_EQ(summaryOnly(refreshFromDialog(link)), QStringList());
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ファイル 最新.csv で最新に更新します。"));
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
}

TEST_F(RefreshAnywhere, ADroppedPostalFileRefreshesAfterTheSameQuestions) {
    const QString zip = download(QStringLiteral("Ken_All.ZIP"));
    writeGoodZip(zip);
    EXPECT_EQ(summaryOnly(drop({QUrl::fromLocalFile(zip)})), QStringList());
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ファイル Ken_All.ZIP で最新に更新します。"));
    EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});
    EXPECT_TRUE(dialog.asked.empty()) << "a drop opens no dialog";
    EXPECT_TRUE(QFile::exists(zip));
}

TEST_F(RefreshAnywhere, DroppingAnythingElseSaysSoAndChangesNothing) {
    const QString zip = download(QStringLiteral("ken_all.zip"));
    writeGoodZip(zip);
    TestFiles::write(download(QStringLiteral("notes.txt")), "x");
    QDir(downloads.path()).mkdir(QStringLiteral("郵便番号.zip"));
    // The first case drops a good archive twice and is refused for the number of files, not their
    // kind. The folder named like an archive and the web address show that a fitting name is not
    // enough.
    const struct {
        const char* what;
        QList<QUrl> urls;
    } cases[] = {
        {"two files", {QUrl::fromLocalFile(zip), QUrl::fromLocalFile(zip)}},
        {"a text file", {QUrl::fromLocalFile(download(QStringLiteral("notes.txt")))}},
        {"a folder", {QUrl::fromLocalFile(downloads.path())}},
        {"a folder named as an archive",
         {QUrl::fromLocalFile(download(QStringLiteral("郵便番号.zip")))}},
        {"a web address", {QUrl(QStringLiteral("https://example.org/ken_all.zip"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList infos = drop(c.urls);
        ASSERT_EQ(boxes.shown.size(), 1u) << "no question";
        EXPECT_EQ(infos.size(), 1);
        EXPECT_TRUE(infos.value(0).contains(QStringLiteral("zip または CSV")))
            << infos.value(0).toStdString();
        EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
        EXPECT_EQ(workingFiles(), QStringList{QStringLiteral("Zanfirel.mdb")});
        EXPECT_FALSE(InputChannel::number1().IsOpen());
    }
}

// Over the address box, the lists or any other control, the drop is the
// window's: none of them takes it for itself.
TEST_F(RefreshAnywhere, EveryControlLeavesDropsToTheWindow) {
    // Qt offers a drag to the widget under the pointer, then to its parents, until one accepts
    // drops. A line edit accepts them by default, so it has to be told not to, or a file dropped
    // on it would not reach the window.
    EXPECT_TRUE(w->acceptDrops());
    for (const QWidget* c : w->findChildren<QWidget*>())
        EXPECT_FALSE(c->acceptDrops()) << c->objectName().toStdString();
}

// ﾂｰﾙ(&T) → 全国のデータに更新: one question, a progress window over the main
// window while it works, and the summary.
TEST_F(RefreshAnywhere, TheNationalItemRefreshesTheWholeCountryAfterOneQuestion) {
    QStringList captions;
    for (const QAction* a : child<QMenu>(*w, "Menu_Tool")->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("全国のデータに更新(&N)...")));
    ASSERT_TRUE(QFile::copy(SharedData::nationalZip(), download(QStringLiteral("ken_all.zip"))));
    ASSERT_TRUE(QFile::copy(SharedData::officesZip(), download(QStringLiteral("jigyosyo.zip"))));
    w->setNationalDirectory(downloads.path());
    boxes.shown.clear();
    bool progressShown = false;
    QTimer poll;
    QDir().mkpath(SCREENSHOTS);
    // A timer of zero fires whenever the event loop is idle, so it can find the progress window
    // before trigger() returns, provided the refresh lets events run while it works. The flag
    // keeps it to one picture.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* progress = w->findChild<QProgressDialog*>(); progress && !progressShown) {
            progressShown = true;
            EXPECT_TRUE(progress->grab().save(SCREENSHOTS "/national-progress.png"));
        }
    });
    poll.start(0);
    child<QAction>(*w, "Menu_DbSetNational")->trigger();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].question);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("全国の郵便番号データ")));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("124,825 町域、22,416 事業所")))
        << boxes.shown[1].text.toStdString();
    EXPECT_TRUE(progressShown);
    // findChild() finds hidden windows too, so null means that the progress window was deleted,
    // not just hidden.
    EXPECT_EQ(w->findChild<QProgressDialog*>(), nullptr) << "closed at the end";
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), QStringLiteral("最終更新日  ") + today());
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    // The boxes as the user sees them.
    const auto question = MessageBox::makeQuestionBox(w.get(), boxes.shown[0].text);
    // The boxes are built again from the recorded texts for the pictures. They are never shown, so
    // they need adjustSize() to fit their content before grab() draws them.
    question->adjustSize();
    EXPECT_TRUE(question->grab().save(SCREENSHOTS "/national-question.png"));
    const auto summary = MessageBox::makeInformationBox(w.get(), boxes.shown[1].text);
    summary->adjustSize();
    EXPECT_TRUE(summary->grab().save(SCREENSHOTS "/national-summary.png"));
}

} // namespace
