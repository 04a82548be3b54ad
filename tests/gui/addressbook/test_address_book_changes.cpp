// 住所録に郵便番号 checking a book converted before against the changes of
// the refreshes since a date: real widgets on a database refreshed from two
// consecutive months of the national data.

#include "changes/ChangeLog.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "gui/addressbook/AddressBookFiles.h"
#include "gui/addressbook/AddressBookWindow.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Takes an address book through the window's check against recorded changes, from the dates
// offered to the file written. The first test imports February and then March, picks one renamed
// and one removed town from the recorded changes, and builds a CSV around their old codes. It then
// converts, reads the notes on the doubtful rows, chooses the new name for one row and writes.
// Since the expected texts come from the change records themselves, the helpers below find a
// change by its old code and spell that code the way people type it. The second test covers a
// database without recorded imports.
const DataChange* changeOf(const std::vector<DataChange>& changes, const char* code) {
    // Returns the first match as a pointer into the caller's vector, so it holds only while that
    // vector lives and is not altered. Changes of other subjects are passed over even if they
    // carry the same code.
    for (const DataChange& c : changes)
        if (c.subject == ChangeSubject::Town && c.before.code == QLatin1String(code))
            return &c;
    return nullptr;
}

// Turns 0613602 into 〒０６１－３６０２, with the dash put in before the fourth digit.
QString fullWidth(const QString& code) {
    QString wide = QStringLiteral("〒");
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (i == 3)
            wide += QStringLiteral("－");
        // Adds the digit's value to the full-width zero, so 6 becomes ６. The code must consist of
        // digits, as digitValue() gives -1 for other characters.
        wide += QChar(u'０' + code[i].digitValue());
    }
    return wide;
}

TEST(AddressBookChanges, RowsOfChangedCodesAreReviewedAndWritten) {
    NEED_SHARED_FILE(february, "ken_all-2026-02.zip");
    NEED_SHARED_FILE(march, "ken_all-2026-03.zip");
    WorkingTempDir dir;
    const QString database = dir.file(QStringLiteral("Zanfirel.mdb"));
    TestDatabase::createDelivered(database);
    std::vector<DataChange> changes;
    {
        Database db = DBEngine::OpenDatabase(database);
        // One state serves both imports, carried from February on to March.
        ImportState state;
        // The order matters: March's changes are its differences from the February data already in
        // the tables.
        for (const QString& file : {february, march}) {
            InputChannel input;
            input.Open(file, InputChannel::Encoding::FromContent);
            importRecordingChanges(db, input, state, file, QStringLiteral("2027/01/03"),
                                   QStringLiteral("2027/01/03 10:00:00"));
        }
        changes = ChangeLog::changesOf(db, 2);
    }
    // March: 石狩市 drops 区 from its towns' names, and 松本市 gives the part
    // of 島内 of 9820 番地 and above the code of the rest.
    const DataChange* renamed = changeOf(changes, "0613602");
    const DataChange* removed = changeOf(changes, "3998251");
    // Both pointers are dereferenced from here on, so the test stops if either town was not found.
    ASSERT_TRUE(renamed && removed);
    ASSERT_EQ(renamed->kind, ChangeKind::Renamed);
    ASSERT_EQ(removed->kind, ChangeKind::Removed);

    // Converted before March: the renamed town's code as people write it by
    // hand, the removed one's plain, and a town March left alone.
    const ComparedItem& before = renamed->before;
    const QString input = dir.file(QStringLiteral("顧客.csv"));
    const QString output = dir.file(QStringLiteral("顧客-郵便番号.csv"));
    // The header is row 1 of the file, so 山田 is row 2, 鈴木 row 3 and 佐藤 row 4. The address 島内9825
    // lies in the part from 9820 番地 upwards that lost its old code.
    TestFiles::write(
        input,
        QStringLiteral("氏名,郵便番号,住所\r\n"
                       "山田,%1,%2\r\n"
                       "鈴木,%3,%4\r\n"
                       "佐藤,604-0051,京都府京都市中京区二条油小路町\r\n")
            .arg(fullWidth(before.code), before.prefecture + before.city + before.name,
                 removed->before.code,
                 removed->before.prefecture + removed->before.city + QStringLiteral("島内9825"))
            .toUtf8());

    Boxes boxes;
    const std::unique_ptr<ZanfirelMain> w = openMainWindow();
    // The lambda keeps its own list of answers: the first dialog gets the input file, the second
    // the output file, and a further one an empty name.
    AddressBookFiles::setTestHook(
        [&, answers = QStringList{input, output}](const AddressBookFiles::Asked&) mutable {
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    w->findChild<QAction*>(QStringLiteral("Menu_AddressBook"))->trigger();
    auto* b = w->findChild<AddressBookWindow*>(QStringLiteral("AddressBookWindow"));
    ASSERT_TRUE(b && b->isVisible());

    // The dates of both refreshes are offered, the last chosen; the check is
    // the user's to ask for.
    auto* changesBox = child<QCheckBox>(*b, "changes");
    auto* since = child<QComboBox>(*b, "since");
    // Two imports give two entries, and index 1 is the later one.
    ASSERT_EQ(since->count(), 2);
    EXPECT_EQ(since->currentIndex(), 1);
    // The label shows 2026/03/31 although both imports were given 2027/01/03, so the date offered
    // is not the one passed to the import.
    EXPECT_EQ(since->currentText(), QStringLiteral("2026/03/31 の更新から"));
    EXPECT_FALSE(changesBox->isChecked());
    EXPECT_FALSE(since->isEnabled());
    changesBox->setChecked(true);
    // The list of dates follows the check box: disabled while it is clear, enabled once it is set.
    EXPECT_TRUE(since->isEnabled());

    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    // Matching goes on after the click returns, and the summary text appearing is the sign that it
    // has ended.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !child<QLabel>(*b, "summary")->text().isEmpty(); }, 60000));
    EXPECT_TRUE(boxes.shown.empty());
    // Choosing the output name creates nothing. With rows to look at, the file waits for the write
    // button.
    EXPECT_FALSE(QFile::exists(output));

    auto* doubtful = child<QTableWidget>(*b, "doubtful");
    ASSERT_TRUE(doubtful->isVisible());
    // Ten characters cover the mark, three digits, the dash, four digits and the space before the
    // address. The code is shown as it was typed, in full width.
    EXPECT_EQ(doubtful->item(0, 2)->text().left(10), QStringLiteral("〒０６１－３６０２ "));
    // The status joins two findings: what the refresh did to the code, and whether the address
    // still agrees with it.
    EXPECT_EQ(doubtful->item(0, 1)->text(), QStringLiteral("名称変更・一致"));
    EXPECT_EQ(doubtful->item(1, 1)->text(), QStringLiteral("削除・不一致"));
    // Keyed by the row number in the first column, so the notes can be looked up without relying
    // on the order of the list.
    std::map<QString, QString> notes;
    for (int r = 0; r < doubtful->rowCount(); ++r)
        notes[doubtful->item(r, 0)->text()] = doubtful->item(r, 3)->text();
    ASSERT_TRUE(notes.contains(QStringLiteral("2")) && notes.contains(QStringLiteral("3")));
    // 佐藤's code was not changed in March and fits its address, so the row needs no look.
    EXPECT_FALSE(notes.contains(QStringLiteral("4")));
    EXPECT_TRUE(notes[QStringLiteral("2")].startsWith(
        QStringLiteral("更新で名称変更: %1 → 〒").arg(renamed->before.name)))
        << notes[QStringLiteral("2")].toStdString();
    EXPECT_TRUE(notes[QStringLiteral("2")].contains(renamed->after.name));
    EXPECT_TRUE(notes[QStringLiteral("3")].startsWith(QStringLiteral("更新で削除: 〒")))
        << notes[QStringLiteral("3")].toStdString();
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(b->grab().save(QStringLiteral(SCREENSHOTS "/address book changes.png")));

    // The renamed town's new name, chosen for its row, is what the file gets.
    for (int r = 0; r < doubtful->rowCount(); ++r)
        if (doubtful->item(r, 0)->text() == QStringLiteral("2"))
            doubtful->setCurrentCell(r, 0);
    auto* choices = child<QListWidget>(*b, "choices");
    // Entry 0 is skipped because it leaves the row as it was. If no entry holds the new name, -1
    // stays and the assertion below stops the test.
    int newName = -1;
    for (int c = 1; c < choices->count(); ++c)
        if (choices->item(c)->text().contains(renamed->after.name))
            newName = c;
    ASSERT_GE(newName, 1);
    choices->setCurrentRow(newName);
    QTest::mouseClick(child<QPushButton>(*b, "write"), Qt::LeftButton);
    // The header and three rows make at least four pieces; a line end after the last row adds an
    // empty fifth.
    const QStringList lines =
        QString::fromUtf8(TestFiles::read(output)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("山田,")));
    EXPECT_TRUE(lines[1].contains(renamed->after.name)) << lines[1].toStdString();
    // The untouched row keeps its code exactly as typed, hyphen included.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("佐藤,604-0051,")));
    // The hook is global and would go on answering dialogs in later tests.
    AddressBookFiles::setTestHook({});
}

// A database no refresh recorded changes in offers no check against them.
TEST(AddressBookChanges, NoRecordedRefreshOffersNoDates) {
    WorkingTempDir dir;
    // The database is created without running any import, so there is no recorded refresh to
    // offer.
    TestDatabase::createDelivered(dir.file(QStringLiteral("Zanfirel.mdb")));
    const QString input = dir.file(QStringLiteral("顧客.csv"));
    TestFiles::write(input, QByteArray("氏名,郵便番号\r\n山田,604-0051\r\n"));
    const std::unique_ptr<ZanfirelMain> w = openMainWindow();
    // Gives the same file to each dialog. It refers to the local input, so it has to be removed
    // before this test returns.
    AddressBookFiles::setTestHook([&](const AddressBookFiles::Asked&) { return input; });
    w->findChild<QAction*>(QStringLiteral("Menu_AddressBook"))->trigger();
    auto* b = w->findChild<AddressBookWindow*>(QStringLiteral("AddressBookWindow"));
    ASSERT_TRUE(b);
    // Both are checked: the list has no dates and the check box itself is hidden.
    EXPECT_EQ(child<QComboBox>(*b, "since")->count(), 0);
    EXPECT_FALSE(child<QCheckBox>(*b, "changes")->isVisible());
    AddressBookFiles::setTestHook({});
}

} // namespace
