/*
 * Prepares the database and main window that the refresh tests share, runs a refresh and reads
 * back what it left. refreshWith lets a driver choose the file, runs the menu procedure to its end
 * and returns the texts of the information boxes. The towns, offices and date are read from the
 * file by its path, not from the window, so a test can compare the two.
 */
#include "RefreshWindowTest.h"

#include "import/InputChannel.h"
#include "support/ChooserDriver.h"
#include "support/KenAllRecord.h"
#include "support/TestDatabase.h"

#include <QDate>

const QString oldTowns = kenAllRecord("26101", "602  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ﾁｮｳ",
                                      "京都府", "京都市北区", "旧町");

void RefreshWindowTest::SetUp() {
    TestDatabase::createDelivered(mdb(), QStringLiteral("2020/01/01"));
    TestDatabase::importCsv(mdb(), oldTowns);
    // Channel 1 is shared by the whole process, so one left open would reach into this test.
    InputChannel::number1().Close();
    w = openMainWindow();
}

void RefreshWindowTest::TearDown() {
    InputChannel::number1().Close();
}

QStringList RefreshWindowTest::towns(const QString& file) const {
    return TestDatabase::column(file, QStringLiteral("SELECT * FROM Town"),
                                QStringLiteral("TownName"));
}

QStringList RefreshWindowTest::offices() const {
    return TestDatabase::column(mdb(), QStringLiteral("SELECT * FROM Office"),
                                QStringLiteral("OfficeName"));
}

// Update is also an SQL keyword, hence the brackets. Several rows would come back joined by commas
// and match no single date.
QString RefreshWindowTest::date(const QString& file) const {
    return TestDatabase::column(file, QStringLiteral("SELECT Update.Update FROM [Update];"),
                                QStringLiteral("Update"))
        .join(u',');
}

QStringList RefreshWindowTest::informations() const {
    QStringList infos;
    for (const auto& s : boxes.shown)
        if (!s.question)
            infos << s.text;
    return infos;
}

QStringList RefreshWindowTest::refreshWith(const QString& file) {
    // The driver must be there before the click, because the chooser opens and closes within it.
    ChooserDriver chooser({file});
    boxes.shown.clear();
    w->Menu_DbSet_Click();
    listed = chooser.listed;
    return informations();
}

// An empty result means success. Otherwise the texts come back unchanged, so a failed comparison
// shows them.
QStringList RefreshWindowTest::summaryOnly(const QStringList& infos) {
    if (infos.size() == 1 && infos[0].startsWith(QStringLiteral("郵便番号データを更新しました。")))
        return {};
    return infos;
}

QString RefreshWindowTest::today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}
