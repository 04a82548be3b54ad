// An address pasted into the lookup window, on the delivered database.

#include "gui/lookupwindow/LookupWindow.h"
#include "support/TempDir.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class LookupAddressTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(DELIVERED_DB), dir.file("Zanfirel.mdb")));
        QFile::setPermissions(dir.file("Zanfirel.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        w = openMainWindow();
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        lookup = w->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
        ASSERT_TRUE(lookup && lookup->isVisible());
    }
    void paste(const QString& text) {
        auto* box = child<QLineEdit>(*lookup, "search");
        box->clear();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }
    QString cell(int row, int column) {
        return child<QTableView>(*lookup, "results")->model()->index(row, column).data().toString();
    }

    WorkingTempDir dir;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
    LookupWindow* lookup = nullptr;
};

TEST_F(LookupAddressTest, AnAddressShowsItsCodeFirstAndCopiesTheTown) {
    paste(QStringLiteral("神戸市灘区鶴甲3－11"));
    EXPECT_EQ(cell(0, 0), u"657-0011");
    EXPECT_EQ(cell(0, 1), u"兵庫県神戸市灘区鶴甲");
    EXPECT_EQ(cell(0, 3), u"住所から: 町域");
    child<QPushButton>(*lookup, "copy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"〒657-0011 兵庫県神戸市灘区鶴甲");
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address.png")));
}

TEST_F(LookupAddressTest, KyotoStreetsAndAddressesThatDoNotDecide) {
    paste(QStringLiteral("京都市上京区五辻通六軒町西入溝前町１０３５"));
    EXPECT_EQ(cell(0, 0), u"602-8319");
    paste(QStringLiteral("大阪市中央区大手前２丁目"));
    EXPECT_EQ(cell(0, 0), u"540-0008");
    EXPECT_TRUE(cell(0, 3).startsWith(u"住所から: 要確認"));
    EXPECT_EQ(cell(1, 3), u"住所から: 候補");
}

// A floor in a town of high-rise buildings, none of them named: the town
// first, the buildings' floors after it.
TEST_F(LookupAddressTest, AFloorWithNoBuildingNamedListsTheBuildings) {
    paste(QStringLiteral("大阪市北区大淀中１丁目１－８８ ３９階"));
    EXPECT_EQ(cell(0, 0), u"531-0076");
    EXPECT_EQ(cell(0, 3), u"住所から: 要確認 (ビル名が必要)");
    EXPECT_EQ(cell(1, 0), u"531-6039");
    EXPECT_EQ(cell(1, 1), u"大阪府大阪市北区大淀中梅田スカイビルタワーイースト（３９階）");
    EXPECT_EQ(cell(1, 3), u"住所から: 候補");
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address building.png")));
}

// Why an address needs a look, in the notes of its first row: a city
// written with one character otherwise, a code of another place.
TEST_F(LookupAddressTest, TheNotesSayWhyAnAddressNeedsALook) {
    paste(QStringLiteral("〒530-0001 京都市中京区二条油小路町２８５"));
    EXPECT_EQ(cell(0, 0), u"604-0051");
    EXPECT_EQ(cell(0, 3), u"住所から: 要確認 (郵便番号が住所と合わない)");
    paste(QStringLiteral("住所：京都氏中京区二条油小路町２８５"));
    EXPECT_EQ(cell(0, 0), u"604-0051");
    EXPECT_EQ(cell(0, 3), u"住所から: 要確認 (もしかして: 京都市中京区)");
    // The column may be narrower than the note: its tooltip holds all of it.
    EXPECT_EQ(child<QTableView>(*lookup, "results")
                  ->model()
                  ->index(0, 3)
                  .data(Qt::ToolTipRole)
                  .toString(),
              u"住所から: 要確認 (もしかして: 京都市中京区)");
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address guess.png")));
}

TEST_F(LookupAddressTest, ShowPlacesTheAddressesTownInTheMainWindow) {
    paste(QStringLiteral("神戸市灘区鶴甲3－11"));
    child<QPushButton>(*lookup, "show")->click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(child<QLineEdit>(*w, "TName")->text().contains(u"鶴甲"));
}

} // namespace
