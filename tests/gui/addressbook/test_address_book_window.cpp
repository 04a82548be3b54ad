// 住所録に郵便番号 on real widgets: the menu of the real main window, a small
// address book matched on a real database, the dialogs answered by the test.

#include "addressbook/TextCoding.h"
#include "gui/addressbook/AddressBookFiles.h"
#include "gui/addressbook/AddressBookWindow.h"
#include "support/Cp932Text.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "workbook/WorkbookReader.h"
#include "workbook/XlsxFixture.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Answers the file dialogs with the files given, in turn, and keeps what
// each asked.
class FileDialogs {
public:
    // The hook is global and holds a pointer to this object, so the object must exist before the
    // window asks for a file and must not be copied.
    explicit FileDialogs(QStringList answers)
        : answers_(std::move(answers)) {
        AddressBookFiles::setTestHook([this](const AddressBookFiles::Asked& a) {
            // Recorded before answering, so a dialog that gets no file is counted too.
            asked.push_back(a);
            // Once the answers run out, each further dialog gets an empty name, as if the user had
            // cancelled it.
            return answers_.isEmpty() ? QString() : answers_.takeFirst();
        });
    }
    // Without this the hook would keep calling through a pointer to a destroyed object.
    ~FileDialogs() { AddressBookFiles::setTestHook({}); }
    FileDialogs(const FileDialogs&) = delete;
    FileDialogs& operator=(const FileDialogs&) = delete;

    std::vector<AddressBookFiles::Asked> asked;

private:
    QStringList answers_;
};

} // namespace

// Takes the URLs the desktop would open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Qt calls the slot by its name, "open", which is why the class needs Q_OBJECT and the moc
    // file included at the end. File URLs then arrive here instead of starting a program.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is registered for the whole application and must not outlive this object.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

// Lets a failed comparison print readable Japanese instead of bytes.
QString cp932Text(const QByteArray& bytes) {
    return TextCoding::decode(bytes, TextCoding::Encoding::Cp932);
}

// Four rows for three outcomes: 山田 and 鈴木 have a town that is found, 佐藤 gives a ward but no town,
// and 高橋 has an address with no match in the data loaded.
const QByteArray book =
    Cp932Text::encode(QStringLiteral("氏名,都道府県,住所,電話\r\n"
                                     "山田 太郎,京都府,京都市中京区二条油小路町285,075-000-0000\r\n"
                                     "鈴木 花子,石川県,金沢市大桑町ア-1,076-000-0000\r\n"
                                     "佐藤 次郎,京都府,京都市中京区,075-111-1111\r\n"
                                     "高橋 三郎,大阪府,大阪市北区梅田1-1,06-0000-0000\r\n"));

class AddressBookWindowTest : public testing::Test {
protected:
    // The database is created and filled and the book written before the main window opens. Tests
    // that need another book overwrite the input before calling openBook().
    void SetUp() override {
        TestDatabase::createDelivered(dir.file(QStringLiteral("Zanfirel.mdb")));
        TestDatabase::importCsv(dir.file(QStringLiteral("Zanfirel.mdb")),
                                QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS))));
        input = dir.file(QStringLiteral("住所録.csv"));
        output = dir.file(QStringLiteral("住所録-郵便番号.csv"));
        TestFiles::write(input, book);
        w = openMainWindow();
    }

    // Triggering the menu item asks for the file at once, so a FileDialogs must already be in
    // place. Gives null when no window came of it.
    AddressBookWindow* openBook() {
        w->findChild<QAction*>(QStringLiteral("Menu_AddressBook"))->trigger();
        return w->findChild<AddressBookWindow*>(QStringLiteral("AddressBookWindow"));
    }
    // An empty summary means the rows are still being matched. Returns false if that lasts longer
    // than 20 seconds.
    static bool waitForSummary(AddressBookWindow& b) {
        return QTest::qWaitFor([&] { return !child<QLabel>(b, "summary")->text().isEmpty(); },
                               20000);
    }

    // Declared first and so destroyed last, after the main window that works on the files in it.
    WorkingTempDir dir;
    QString input, output;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
};

TEST_F(AddressBookWindowTest, TheMenuItemFollowsTheSearch) {
    QStringList items;
    for (QAction* a : w->findChild<QMenu*>(QStringLiteral("Menu_Tool"))->actions())
        items << a->text();
    // Looks at the first three entries alone, so items added further down the menu do not matter.
    EXPECT_EQ(items.mid(0, 3), QStringList({QStringLiteral("Dbｾｯﾄ"), QStringLiteral("検索(&S)..."),
                                            QStringLiteral("住所録に郵便番号(&B)...")}));
}

TEST_F(AddressBookWindowTest, ABookGetsItsCodesThroughTheWindow) {
    // Two answers for two dialogs: the book to open, then the file to write.
    FileDialogs files({input, output});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b && b->isVisible());
    // By now one dialog has been shown, for opening. The output name is not asked for until the
    // conversion is started.
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(files.asked[0].save);
    EXPECT_EQ(files.asked[0].start,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    // The header is told, and the columns whose headers name an address chosen.
    EXPECT_TRUE(child<QCheckBox>(*b, "header")->isChecked());
    auto* preview = child<QTableWidget>(*b, "preview");
    // The book has five lines, and the header is shown as column titles rather than as a row.
    EXPECT_EQ(preview->rowCount(), 4);
    // The brackets show what a column is used as. The telephone column has none and takes no part
    // in the matching.
    EXPECT_EQ(preview->horizontalHeaderItem(1)->text(), QStringLiteral("都道府県 [都道府県]"));
    EXPECT_EQ(preview->horizontalHeaderItem(2)->text(), QStringLiteral("住所 [住所]"));
    EXPECT_EQ(preview->horizontalHeaderItem(3)->text(), QStringLiteral("電話"));
    EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("京都市中京区二条油小路町285"));
    // Both columns together form one address, joined in column order.
    EXPECT_EQ(child<QLabel>(*b, "chosen")->text(), QStringLiteral("住所: 都道府県 + 住所"));
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(b->grab().save(QStringLiteral(SCREENSHOTS "/address book chosen.png")));

    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    ASSERT_TRUE(waitForSummary(*b));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_TRUE(files.asked[1].save);
    // The suggested name is made from the input: 住所録.csv becomes 住所録-郵便番号.csv in the same folder.
    EXPECT_EQ(files.asked[1].start, output);
    EXPECT_TRUE(boxes.shown.empty());
    const QString summary = child<QLabel>(*b, "summary")->text();
    // Two certain, one to check and one without a match add up to the four rows. Further text may
    // follow, so the start alone is compared.
    EXPECT_TRUE(summary.startsWith(QStringLiteral("4 件中 2 件確定、1 件要確認、1 件該当なし")))
        << summary.toStdString();

    // The row that needs a look is listed, and nothing written before the
    // user has looked.
    EXPECT_FALSE(QFile::exists(output));
    auto* doubtful = child<QTableWidget>(*b, "doubtful");
    ASSERT_TRUE(doubtful->isVisible());
    // Only 佐藤 is listed. 高橋 has no match, and so no candidate to decide on.
    ASSERT_EQ(doubtful->rowCount(), 1);
    // Rows are numbered as lines of the file, the header being 1, so the third entry is 4.
    EXPECT_EQ(doubtful->item(0, 0)->text(), QStringLiteral("4"));
    EXPECT_EQ(doubtful->item(0, 1)->text(), QStringLiteral("要確認"));
    // The two address columns are shown joined by a space.
    EXPECT_EQ(doubtful->item(0, 2)->text(), QStringLiteral("京都府 京都市中京区"));
    auto* choices = child<QListWidget>(*b, "choices");
    // One entry keeps the row as it was and one writes the single candidate, which is chosen
    // beforehand.
    ASSERT_EQ(choices->count(), 2);
    EXPECT_EQ(choices->currentRow(), 1);
    EXPECT_EQ(choices->item(1)->text(),
              QStringLiteral("郵便番号を書く: 604-0000 京都府京都市中京区"));
    EXPECT_TRUE(b->grab().save(QStringLiteral(SCREENSHOTS "/address book review.png")));

    QTest::mouseClick(child<QPushButton>(*b, "write"), Qt::LeftButton);
    // The original columns come first, unchanged, followed by the code, the result and the
    // candidate. 高橋 keeps the added columns too, with the code and candidate left empty.
    const QByteArray expected = Cp932Text::encode(
        QStringLiteral("氏名,都道府県,住所,電話,郵便番号,照合,候補\r\n"
                       "山田 太郎,京都府,京都市中京区二条油小路町285,075-000-0000,604-0051,確定,"
                       "京都府京都市中京区二条油小路町\r\n"
                       "鈴木 花子,石川県,金沢市大桑町ア-1,076-000-0000,921-8046,確定,"
                       "石川県金沢市大桑町\r\n"
                       "佐藤 次郎,京都府,京都市中京区,075-111-1111,604-0000,要確認,"
                       "町域が見つからない: 604-0000 京都府京都市中京区\r\n"
                       "高橋 三郎,大阪府,大阪市北区梅田1-1,06-0000-0000,,該当なし,\r\n"));
    EXPECT_EQ(cp932Text(TestFiles::read(output)), cp932Text(expected));
    // The input is compared byte for byte: the result goes to another file and the book itself
    // must stay as it was.
    EXPECT_EQ(TestFiles::read(input), book);
    EXPECT_TRUE(
        child<QLabel>(*b, "summary")
            ->text()
            .endsWith(QStringLiteral("書き出したファイル: ") + QDir::toNativeSeparators(output)));
    EXPECT_TRUE(b->grab().save(QStringLiteral(SCREENSHOTS "/address book done.png")));

    // Keeping the row as it was, chosen with the keyboard, writes it again
    // without the guess.
    choices->setFocus();
    // Home moves to entry 0, which keeps the row. The choice has to follow the keyboard as well as
    // the mouse.
    QTest::keyClick(choices, Qt::Key_Home);
    EXPECT_EQ(choices->currentRow(), 0);
    QTest::mouseClick(child<QPushButton>(*b, "write"), Qt::LeftButton);
    // The code is now empty, but the row is still marked 要確認: the choice affects what is written,
    // not how the row was judged.
    EXPECT_TRUE(
        cp932Text(TestFiles::read(output))
            .contains(QStringLiteral("佐藤 次郎,京都府,京都市中京区,075-111-1111,,要確認,")));

    // Has to be in place before the click, or the desktop would really open the folder.
    OpenedUrls opened;
    QTest::mouseClick(child<QPushButton>(*b, "openFolder"), Qt::LeftButton);
    // The folder is opened, not the file in it.
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(dir.path())}));
}

TEST_F(AddressBookWindowTest, AColumnOfCodesGivesAddresses) {
    // Replaces the book from SetUp, and does so before the window reads it. The lines end in a
    // bare LF, which the output is expected to keep.
    TestFiles::write(input, "name,zip\nA,604-0983\nB,6180000\n");
    FileDialogs files({input, output});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    auto* preview = child<QTableWidget>(*b, "preview");
    // Clears what is selected already, so that the header click alone decides.
    preview->clearSelection();
    // A header takes its mouse events on its viewport. Five pixels in from the left edge of
    // section 1 lands inside the second column's title.
    QTest::mouseClick(preview->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(preview->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(child<QLabel>(*b, "chosen")->text(), QStringLiteral("郵便番号: zip"));
    // The combo box shows the use of the column just selected.
    EXPECT_EQ(child<QComboBox>(*b, "kind")->currentText(), QStringLiteral("郵便番号"));
    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    ASSERT_TRUE(waitForSummary(*b));
    // The code's file is offered under a name of its own.
    EXPECT_EQ(QFileInfo(files.asked[1].start).fileName(), QStringLiteral("住所録-住所.csv"));
    QTest::mouseClick(child<QPushButton>(*b, "write"), Qt::LeftButton);
    // 604-0983 belongs to one town and is certain. 6180000 belongs to towns in two prefectures, so
    // the first is written, the row is marked 要確認 and both are listed as candidates.
    EXPECT_EQ(TestFiles::read(output),
              Cp932Text::encode(QStringLiteral(
                  "name,zip,住所,照合,候補\nA,604-0983,京都府京都市中京区笹屋町,確定,\n"
                  "B,6180000,京都府乙訓郡大山崎町,要確認,京都府乙訓郡大山崎町 / "
                  "大阪府三島郡島本町\n")));
}

// Marking a column with the combo box: a second column marked 郵便番号 takes
// the mark from the first, and a column can be left out.
TEST_F(AddressBookWindowTest, ColumnsAreMarkedByWhatTheyHold) {
    // The zip column is empty and the code stands in the old column, so the second column is the
    // one to mark by hand.
    TestFiles::write(input, "name,zip,old,address\nA,,604-0983,\n");
    FileDialogs files({input});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    auto* preview = child<QTableWidget>(*b, "preview");
    auto* kind = child<QComboBox>(*b, "kind");
    preview->clearSelection();
    preview->selectColumn(2);
    kind->setCurrentIndex(kind->findText(QStringLiteral("郵便番号")));
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test sends it itself. The same goes for the choice below.
    emit kind->activated(kind->currentIndex());
    preview->clearSelection();
    preview->selectColumn(3);
    kind->setCurrentIndex(kind->findText(QStringLiteral("(使わない)")));
    emit kind->activated(kind->currentIndex());
    // Columns count from 0, so 2 is the one titled old. Its mark moved there from zip, as a book
    // has one code column.
    EXPECT_EQ(b->settings().columns.code(), 2);
    // Column 3 was the address column until it was marked as not used.
    EXPECT_TRUE(b->settings().columns.address().empty());
    EXPECT_EQ(preview->horizontalHeaderItem(1)->text(), QStringLiteral("zip"));
    EXPECT_EQ(preview->horizontalHeaderItem(2)->text(), QStringLiteral("old [郵便番号]"));
    EXPECT_EQ(child<QLabel>(*b, "chosen")->text(), QStringLiteral("郵便番号: old"));
}

// An Excel book: its sheets to choose from, the codes written into its own
// column of a copy of the workbook.
TEST_F(AddressBookWindowTest, AnExcelBookGetsItsCodesInItsOwnColumn) {
    const QString xlsx = dir.file(QStringLiteral("顧客.xlsx"));
    // The fixture is a real workbook with two sheets; the customers are on the first.
    XlsxFixture::write(xlsx, XlsxFixture::customers());
    const QString written = dir.file(QStringLiteral("顧客-照合.xlsx"));
    FileDialogs files({xlsx, written});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    EXPECT_TRUE(
        child<QLabel>(*b, "file")->text().contains(QStringLiteral("Excel ブック、シート「顧客」")));
    auto* sheet = child<QComboBox>(*b, "sheet");
    ASSERT_TRUE(sheet->isVisible());
    ASSERT_EQ(sheet->count(), 2);
    auto* preview = child<QTableWidget>(*b, "preview");
    sheet->setCurrentIndex(1);
    // Goes to the second sheet and back, so the preview has to be read anew each time and the
    // columns chosen again for the sheet returned to.
    emit sheet->activated(1);
    EXPECT_EQ(preview->item(0, 0)->text(), QStringLiteral("そのまま"));
    sheet->setCurrentIndex(0);
    emit sheet->activated(0);
    // The cell holds the code without its leading zero, six digits instead of seven. It is shown
    // as it stands and mended on matching: 183132 becomes 018-3132.
    EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("183132"));
    EXPECT_EQ(child<QLabel>(*b, "chosen")->text(),
              QStringLiteral("郵便番号: 郵便番号、住所: 住所"));

    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    ASSERT_TRUE(waitForSummary(*b));
    // A book with both a code and an address column is checked rather than filled in, and its
    // suggested name ends in 照合.
    EXPECT_EQ(files.asked[1].start, written);
    auto* doubtful = child<QTableWidget>(*b, "doubtful");
    ASSERT_EQ(doubtful->rowCount(), 1);
    // The code and the address are shown together, the code still as it stands in the cell.
    EXPECT_EQ(doubtful->item(0, 2)->text(), QStringLiteral("〒183132 秋田県能代市二ツ井町種"));
    EXPECT_EQ(child<QListWidget>(*b, "choices")->currentItem()->text(),
              QStringLiteral("郵便番号を書く: 018-3132 秋田県能代市二ツ井町種"));
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(b->grab().save(QStringLiteral(SCREENSHOTS "/address book excel review.png")));
    QTest::mouseClick(child<QPushButton>(*b, "write"), Qt::LeftButton);
    const WorkbookSheet out = WorkbookReader::read(written);
    ASSERT_EQ(out.rows.size(), 3u);
    // The codes go into the 郵便番号 column the sheet already has, so two columns are added here where
    // the CSV book got three.
    EXPECT_EQ(out.rows[0], QStringList({"氏名", "郵便番号", "住所", "備考", "照合", "候補"}));
    // The candidate column is left out of this comparison. The row is marked 要確認 because its code
    // had to be mended.
    EXPECT_EQ(out.rows[1].mid(0, 5),
              QStringList({"山田", "018-3132", "秋田県能代市二ツ井町種", "", "要確認"}));
    EXPECT_EQ(out.rows[2], QStringList({"鈴木", "921-8046", "石川県金沢市大桑町", "xy", "確定",
                                        "石川県金沢市大桑町"}));
    // The sheet that was not converted has to be carried over into the copy.
    EXPECT_EQ(WorkbookReader::read(written, 1).rows[0], QStringList({"そのまま"}));
}

// Tab and Shift+Tab go past the preview table to the next control and back;
// the arrow keys move inside it.
TEST_F(AddressBookWindowTest, TabLeavesThePreviewAndTheArrowsMoveInside) {
    FileDialogs files({input});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    b->activateWindow();
    // Keyboard focus means nothing in a window that is not active, so the test waits before it
    // sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    auto* preview = child<QTableWidget>(*b, "preview");
    preview->setFocus();
    // A known starting cell, so that one step right and one step down must end at row 1, column 1.
    preview->setCurrentCell(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->hasFocus(); }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "(none)");
    QTest::keyClick(preview, Qt::Key_Right);
    QTest::keyClick(preview, Qt::Key_Down);
    EXPECT_EQ(preview->currentRow(), 1);
    EXPECT_EQ(preview->currentColumn(), 1);
    EXPECT_TRUE(preview->hasFocus());
    QTest::keyClick(preview, Qt::Key_Tab);
    // The next control is taken from the application instead of being named, so this does not
    // depend on which one it is.
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, preview);
    ASSERT_TRUE(next);
    QTest::keyClick(next, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), preview);
    // From the preview, a step back leads to the header check box, which comes before it in the
    // tab order.
    QTest::keyClick(preview, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), child<QCheckBox>(*b, "header"));
}

// Without a program to open folders, フォルダを開く says where the file is and
// copies its path when asked.
TEST_F(AddressBookWindowTest, OpenFolderWithoutAFileManagerSaysWhereTheFileIs) {
    // A single row with a certain match. Nothing needs a look, so the file is written without the
    // write button and the folder button is enabled straight away.
    TestFiles::write(input, "住所\n石川県金沢市大桑町\n");
    FileDialogs files({input, output});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    ASSERT_TRUE(waitForSummary(*b));
    auto* openFolder = child<QPushButton>(*b, "openFolder");
    ASSERT_TRUE(openFolder->isEnabled());
    const QByteArray path = qgetenv("PATH");
    // Points the search path at a folder that does not exist, so no program for opening folders
    // can be found.
    qputenv("PATH", dir.file(QStringLiteral("nothing")).toUtf8());
    // Set before the click, because the box is answered while the click is still being handled.
    boxes.answer = MessageBox::Yes;
    QTest::mouseClick(openFolder, Qt::LeftButton);
    // Restored before the first assertion, which could otherwise end the test with the changed
    // path still in force.
    qputenv("PATH", path);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].question);
    EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(output)))
        << boxes.shown[0].text.toStdString();
    // Yes means copy the path. It is the path of the file, in the platform's own form, not that of
    // the folder.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(output));
}

// The window comes back where the user put it on this size of screen.
TEST_F(AddressBookWindowTest, ComesBackWhereItWasPut) {
    QPoint put;
    {
        FileDialogs files({input});
        // A QPointer turns null when its window is deleted, which tells the test that closing
        // really destroyed it.
        QPointer<AddressBookWindow> b = openBook();
        ASSERT_TRUE(b);
        // The position is set after the window is on the screen, so that showing it cannot change
        // the position again.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
        put = QPoint(11, 23);
        b->move(put);
        b->close();
        // openBook() finds the window by name, so the old one has to be gone before the second is
        // opened.
        ASSERT_TRUE(QTest::qWaitFor([&] { return b.isNull(); }, 5000));
    }
    FileDialogs files({input});
    AddressBookWindow* again = openBook();
    ASSERT_TRUE(again);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_EQ(again->pos(), put);
}

// Another file of the name is replaced only when the user says so; a cancel
// leaves no file.
TEST_F(AddressBookWindowTest, AsksBeforeReplacingAndLeavesNothingWhenCancelled) {
    QByteArray many = Cp932Text::encode(QStringLiteral("住所\r\n"));
    // Enough rows that the matching is still running when the cancel button is clicked.
    for (int i = 0; i < 20000; ++i)
        many += Cp932Text::encode(QStringLiteral("石川県金沢市大桑町\r\n"));
    TestFiles::write(input, many);
    TestFiles::write(output, "earlier");
    // The answers in order: open the book; choose the output, which exists; cancel the dialog that
    // returns after いいえ; choose the output again on the second attempt.
    FileDialogs files({input, output, QString(), output});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    boxes.answer = MessageBox::No;
    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    // The whole exchange takes place within the click, so its box and its dialogs can be counted
    // at once.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].question);
    EXPECT_EQ(boxes.shown[0].text, QDir::toNativeSeparators(output) +
                                       QStringLiteral(" は既にあります。置き換えますか？"));
    // いいえ goes back to the dialog, at the name chosen.
    ASSERT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.asked[2].start, output);
    // The refused replacement must leave the earlier file as it was.
    EXPECT_EQ(TestFiles::read(output), "earlier");

    boxes.answer = MessageBox::Yes;
    // The click returns while the rows are still being matched, which is when the cancel button
    // and the progress bar can be seen.
    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    auto* cancel = child<QPushButton>(*b, "cancel");
    EXPECT_TRUE(cancel->isVisible() && cancel->isEnabled());
    EXPECT_TRUE(child<QProgressBar>(*b, "progress")->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitForSummary(*b));
    EXPECT_EQ(child<QLabel>(*b, "summary")->text(),
              QStringLiteral("キャンセルしました。ファイルは作られていません。"));
    // The user had agreed to the replacement, but the old file may not be touched until a complete
    // new one exists.
    EXPECT_EQ(TestFiles::read(output), "earlier");
    // Hidden files are listed too, so a partly written file under another name would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("住所録*")}, QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("住所録-郵便番号.csv"), QStringLiteral("住所録.csv")}));
}

// Closing the window while the rows are matched cancels them.
TEST_F(AddressBookWindowTest, ClosingWhileRunningLeavesNoFile) {
    QByteArray many = Cp932Text::encode(QStringLiteral("住所\r\n"));
    // As above, enough rows that closing finds the matching still under way.
    for (int i = 0; i < 20000; ++i)
        many += Cp932Text::encode(QStringLiteral("石川県金沢市大桑町\r\n"));
    TestFiles::write(input, many);
    FileDialogs files({input, output});
    QPointer<AddressBookWindow> b = openBook();
    ASSERT_TRUE(b);
    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*b, "close"), Qt::LeftButton);
    // The window may not outlive the cancelled work by long; the pointer turns null once it is
    // deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.isNull(); }, 5000));
    // Gives any late event time to show a box or create a file before both are ruled out.
    QTest::qWait(100);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("住所録*")}, QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("住所録.csv")}));
}

TEST_F(AddressBookWindowTest, BadInputIsToldAndNothingWritten) {
    // A file that cannot be read shows no window.
    TestFiles::write(input, QByteArray());
    {
        FileDialogs files({input});
        // The empty file has been reported in a box, and no window is left behind for openBook()
        // to find.
        EXPECT_FALSE(openBook());
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ファイル ") + QDir::toNativeSeparators(input) +
                                       QStringLiteral(": 空のファイルです。"));

    // A row shorter than the header is read as it is, and counted.
    TestFiles::write(input, Cp932Text::encode(QStringLiteral("氏名,住所\r\n山田\r\n")));
    FileDialogs files({input, output});
    AddressBookWindow* b = openBook();
    ASSERT_TRUE(b);
    QTest::mouseClick(child<QPushButton>(*b, "convert"), Qt::LeftButton);
    ASSERT_TRUE(waitForSummary(*b));
    // Still the one box from the empty file: the short row is mentioned in the summary, not in a
    // box.
    EXPECT_EQ(boxes.shown.size(), 1u);
    // The row has one field where the header has two. It counts as one without a match and again
    // in the line about field counts. No row needs a look, so the file is already written.
    EXPECT_EQ(child<QLabel>(*b, "summary")->text(),
              QStringLiteral("1 件中 0 件確定、0 件要確認、1 件該当なし\n"
                             "1 行は項目の数が見出しと違います\n書き出したファイル: ") +
                  QDir::toNativeSeparators(output));
    // The short row is filled up with an empty address before the three new columns, so the result
    // still lines up with its header.
    EXPECT_EQ(
        TestFiles::read(output),
        Cp932Text::encode(QStringLiteral("氏名,住所,郵便番号,照合,候補\r\n山田,,,該当なし,\r\n")));

    // A book with no column of an address or a code cannot be run.
    QPointer<AddressBookWindow> closed = b;
    b->close();
    // Waits until the window is deleted, since openBook() looks it up by name and could return the
    // old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 5000));
    TestFiles::write(input, "name,phone\nA,1\n");
    FileDialogs other({input});
    AddressBookWindow* none = openBook();
    ASSERT_TRUE(none);
    // Neither name nor phone names an address or a code, so no column is chosen and the conversion
    // cannot be started.
    EXPECT_FALSE(child<QPushButton>(*none, "convert")->isEnabled());
    EXPECT_EQ(child<QLabel>(*none, "chosen")->text(), QStringLiteral("列が選ばれていません"));
}

} // namespace

#include "test_address_book_window.moc"
