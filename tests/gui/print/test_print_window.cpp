// 宛名印刷 on real widgets: opened from the real main window's menu on the
// delivered database, a small address book checked and previewed, the rows
// to look at listed, the choices remembered, the pages written to PDF.

#include "gui/addressbook/AddressBookFiles.h"
#include "gui/print/PrintWindow.h"
#include "print/PageLayout.h"

#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray book =
    QStringLiteral("氏名,郵便番号,住所,建物,連名\r\n"
                   "山田 太郎,604-0934,京都府京都市中京区麩屋町通二条下る尾張町２２５,,花子\r\n"
                   "鈴木 一郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1,鶴甲ハイツ201号,\r\n"
                   "佐藤 花子,,京都市中京区二条油小路町２８５,,\r\n"
                   "高橋 三郎,530-0099,大阪府大阪市北区梅田3-1-3,,\r\n"
                   "田中 四郎,,どこか遠く,,\r\n"
                   "\U0010FFFD田 五郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1,,\r\n")
        .toUtf8();

// Gives each test its own directory with a database and an address book, and the main window over
// them. The members are destroyed from the last up, so the window goes while the boxes and the
// directory are still there.
class PrintWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The database has to be in place before the main window opens. When the copy fails,
        // googletest skips the test body, so no test runs with a null w.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(DELIVERED_DB), dir.file(QStringLiteral("Zanfirel.mdb"))));
        input = dir.file(QStringLiteral("年賀状.csv"));
        TestFiles::write(input, book);
        // The hook answers the question for a file with this path. The file is read when the print
        // window opens, so a test can write other contents to input first and then call open().
        AddressBookFiles::setTestHook([this](const AddressBookFiles::Asked&) { return input; });
        w = openMainWindow();
    }
    // The hook holds a pointer to this fixture and must be gone before the fixture is.
    void TearDown() override { AddressBookFiles::setTestHook({}); }

    // The action runs to its end inside trigger(), with the reading and checking of the book. The
    // window is then looked up by its object name, so the result is null when none was made, as
    // after a cancel or a book without usable columns.
    PrintWindow* open() {
        w->findChild<QAction*>(QStringLiteral("Menu_Print"))->trigger();
        return w->findChild<PrintWindow*>(QStringLiteral("PrintWindow"));
    }

    WorkingTempDir dir;
    QString input;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
};

TEST_F(PrintWindowTest, ChecksTheRowsAndListsThoseToLookAt) {
    PrintWindow* p = open();
    ASSERT_TRUE(p && p->isVisible());
    // The heading is not counted: six people, of whom four are printed, one to a postcard page.
    EXPECT_EQ(child<QLabel>(*p, "summary")->text(), u"6 件中 4 件を印刷 (4 ページ)");
    QStringList listed;
    auto* problems = child<QListWidget>(*p, "problems");
    for (int i = 0; i < problems->count(); ++i)
        listed << problems->item(i)->text();
    // Three rows are listed although just two of the six are left out, so a row can be listed and
    // still be printed.
    EXPECT_EQ(listed.size(), 3) << listed.join(u'\n').toStdString();
    EXPECT_TRUE(listed.join(u'\n').contains(u"5 行目 高橋 三郎: 要確認"))
        << listed.join(u'\n').toStdString();
    EXPECT_TRUE(listed.join(u'\n').contains(u"6 行目 田中 四郎: 郵便番号なし"));
    EXPECT_TRUE(
        listed.join(u'\n').contains(u"7 行目 \U0010FFFD田 五郎: フォントにない文字 \U0010FFFD"));
    // Printing the rows that need a look adds them.
    child<QComboBox>(*p, "look")->setCurrentIndex(1);
    // One more than the four before. The sixth row stays out even with this choice.
    EXPECT_EQ(p->printedRows().size(), 5u);
    // Saving a picture does not create its folder, so the folder is made first.
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    child<QComboBox>(*p, "look")->setCurrentIndex(0);
    EXPECT_TRUE(p->grab().save(QStringLiteral(SCREENSHOTS "/print postcard.png")));
}

TEST_F(PrintWindowTest, CountsLabelPagesFromTheStartPlaceAndRemembersEachOffset) {
    PrintWindow* p = open();
    ASSERT_TRUE(p);
    auto* layouts = child<QComboBox>(*p, "layouts");
    // Layouts are found by the id stored with each entry, so neither their order nor their shown
    // names matter here.
    layouts->setCurrentIndex(layouts->findData(QStringLiteral("label12")));
    EXPECT_EQ(p->pageCount(), 1);
    auto* start = child<QSpinBox>(*p, "start");
    // The highest start place follows the layout: a sheet of label12 has 12 places.
    EXPECT_EQ(start->maximum(), 12);
    start->setValue(10);
    // Starting at place 10 leaves places 10, 11 and 12 on the first sheet for three of the four
    // labels, and the fourth goes to a second sheet.
    EXPECT_EQ(p->pageCount(), 2);
    EXPECT_EQ(child<QLabel>(*p, "pageNumber")->text(), u"1 / 2");
    EXPECT_TRUE(p->grab().save(QStringLiteral(SCREENSHOTS "/print labels.png")));
    // Whether the labels carry the customer barcode is told with the paper.
    auto* barcode = child<QLabel>(*p, "barcode");
    EXPECT_TRUE(barcode->isVisible());
    EXPECT_EQ(barcode->text(), u"カスタマバーコード: 印刷します");
    layouts->setCurrentIndex(layouts->findData(QStringLiteral("label21")));
    // Just the beginning is compared, as more text may follow it for this layout.
    EXPECT_TRUE(barcode->text().startsWith(u"カスタマバーコード: 印刷しません"))
        << barcode->text().toStdString();
    EXPECT_TRUE(p->grab().save(QStringLiteral(SCREENSHOTS "/print labels without barcode.png")));
    layouts->setCurrentIndex(layouts->findData(QStringLiteral("label12")));

    // An offset is kept for its layout alone, and comes back with it.
    auto* offsetX = child<QSpinBox>(*p, "offsetX");
    offsetX->setValue(15);
    // The spin box counts in tenths, so 15 becomes an offset of 1.5.
    EXPECT_DOUBLE_EQ(p->options().offset.x(), 1.5);
    layouts->setCurrentIndex(layouts->findData(QStringLiteral("postcard")));
    // The 15 belongs to label12. The postcard layout shows its own offset, still 0, and has no
    // start place to choose.
    EXPECT_EQ(offsetX->value(), 0);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(child<QLabel>(*p, "barcode")->isVisible());
    // The sender's own shift, on postcards.
    child<QSpinBox>(*p, "senderY")->setValue(-25);
    EXPECT_DOUBLE_EQ(p->options().senderOffset.y(), -2.5);
    p->close();
    PrintWindow* again = open();
    ASSERT_TRUE(again);
    // The layout chosen last, before the window was closed, is the one it opens with.
    EXPECT_EQ(again->layout().id, u"postcard");
    auto* layoutsAgain = child<QComboBox>(*again, "layouts");
    layoutsAgain->setCurrentIndex(layoutsAgain->findData(QStringLiteral("label12")));
    EXPECT_DOUBLE_EQ(again->options().offset.x(), 1.5);
    // Unlike the offset, the sender's shift is not kept for each layout: -2.5 was set with
    // postcards and still stands with label12 chosen.
    EXPECT_DOUBLE_EQ(again->options().senderOffset.y(), -2.5);
}

TEST_F(PrintWindowTest, WritesThePagesToPdf) {
    PrintWindow* p = open();
    ASSERT_TRUE(p);
    const QString pdf = dir.file(QStringLiteral("cards.pdf"));
    EXPECT_TRUE(p->writePdf(pdf));
    // The size is read from the disk and is 0 for a missing file, so this shows that something was
    // written, not what the pages hold.
    EXPECT_GT(QFile(pdf).size(), 1000);
    EXPECT_TRUE(boxes.shown.empty());
    // A folder that is not there is told in a box, and no file is left.
    EXPECT_FALSE(p->writePdf(dir.file(QStringLiteral("none/cards.pdf"))));
    // The first writing showed no box, so this one comes from the failed writing.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(u"none/cards.pdf"));
}

TEST_F(PrintWindowTest, ALongBookCountsItsRowsAndCanBeCancelled) {
    QByteArray rows = "氏名,郵便番号,住所\r\n";
    for (int i = 0; i < 10000; ++i)
        rows += "山田 太郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1\r\n";
    TestFiles::write(input, rows);
    // キャンセル in the progress box once it shows: no window.
    QProgressDialog* seen = nullptr;
    // open() does not return while the rows are being checked, so the box can be reached just from
    // a timer, which fires when the check lets events through.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(top); box && box->isVisible()) {
                // Kept to tell that a box was seen. It is compared with null afterwards and not
                // followed, as the box may be gone by then.
                seen = box;
                // The progress runs over the 10000 people, without the heading line.
                EXPECT_EQ(box->maximum(), 10000);
                EXPECT_GT(box->value(), 0);
                box->cancel();
            }
    });
    poll.start(50);
    EXPECT_EQ(open(), nullptr);
    poll.stop();
    // Without this the null window above could have another cause than the cancel.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PrintWindowTest, MarksTheColumnsAsTheAddressBookDoes) {
    TestFiles::write(input, QStringLiteral("氏名,郵便番号,住所,勤め先,課\r\n"
                                           "鈴木 一郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1,"
                                           "鶴甲商会,総務課\r\n")
                                .toUtf8());
    PrintWindow* p = open();
    ASSERT_TRUE(p);
    auto* columns = child<QTableWidget>(*p, "columns");
    auto* kind = child<QComboBox>(*p, "kind");
    ASSERT_EQ(columns->columnCount(), 5);
    // The brackets show the kind a column is taken for. 氏名 is recognised by its heading, while 勤め先
    // is not and stands without brackets.
    EXPECT_EQ(columns->horizontalHeaderItem(0)->text(), u"氏名 [氏名]");
    EXPECT_EQ(columns->horizontalHeaderItem(3)->text(), u"勤め先");
    EXPECT_EQ(columns->item(0, 3)->text(), u"鶴甲商会");
    // No column is selected yet, so there is nothing a kind could be given to.
    EXPECT_FALSE(kind->isEnabled());
    ASSERT_EQ(p->printedRows().size(), 1u);
    // The cell holds 鶴甲商会, but an unmarked column does not reach the recipient.
    EXPECT_TRUE(p->printedRows()[0].recipient.company.isEmpty());

    // Choosing a column shows its mark; choosing a kind marks it and checks the rows again.
    columns->selectColumn(3);
    EXPECT_TRUE(kind->isEnabled());
    EXPECT_EQ(kind->currentText(), u"(使わない)");
    // Qt emits activated when the user picks an entry, not when code sets the index, so the signal
    // is sent by hand. The pick applies to the column selected at that moment, so selectColumn
    // comes first.
    const auto pick = [&](const char16_t* name) {
        const int index = kind->findText(QString::fromUtf16(name));
        ASSERT_GE(index, 0);
        kind->setCurrentIndex(index);
        emit kind->activated(index);
    };
    pick(u"会社名");
    EXPECT_EQ(columns->horizontalHeaderItem(3)->text(), u"勤め先 [会社名]");
    ASSERT_EQ(p->printedRows().size(), 1u);
    EXPECT_EQ(p->printedRows()[0].recipient.company, u"鶴甲商会");
    columns->selectColumn(4);
    pick(u"部署");
    EXPECT_EQ(p->printedRows()[0].recipient.department, u"総務課");
    EXPECT_TRUE(p->grab().save(QStringLiteral(SCREENSHOTS "/print columns.png")));

    // Without a name column nothing is printed, and the window says what it needs.
    columns->selectColumn(0);
    EXPECT_EQ(kind->currentText(), u"氏名");
    pick(u"(使わない)");
    // The address column is still marked. The name alone being absent is enough to leave nothing
    // to print.
    EXPECT_TRUE(p->printedRows().empty());
    EXPECT_EQ(child<QLabel>(*p, "summary")->text(), u"氏名と住所の列を選んでください");
    columns->selectColumn(0);
    pick(u"氏名");
    EXPECT_EQ(p->printedRows().size(), 1u);
}

TEST_F(PrintWindowTest, TellsABookWithoutItsColumns) {
    TestFiles::write(input, QByteArrayLiteral("a,b\r\n1,2\r\n"));
    // Neither heading is recognised, so no window opens and a box tells why. In a window already
    // open the same lack is told by the summary label.
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(u"氏名と住所"));
}

} // namespace
