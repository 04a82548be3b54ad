#pragma once

#include "support/TempDir.h"
#include "support/WindowDriver.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The one town a refresh test's database holds before it refreshes.
extern const QString oldTowns;

// The main window on a database of the delivered tables, dated 2020/01/01,
// holding oldTowns, in a temporary working directory; the message boxes
// answered Yes and kept; input channel 1 closed before and after.
class RefreshWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mdb() const { return dir.file(QStringLiteral("Zanfirel.mdb")); }
    // The towns, the offices and the stamped date of the database or another file.
    QStringList towns(const QString& file) const;
    QStringList towns() const { return towns(mdb()); }
    QStringList offices() const;
    QString date(const QString& file) const;
    QString date() const { return date(mdb()); }
    // The texts of the information boxes shown.
    QStringList informations() const;
    // A refresh of the named file of the working directory through Dbｾｯﾄ,
    // chosen in the chooser and answered as boxes.answer says; the
    // information boxes. listed is what the chooser listed.
    QStringList refreshWith(const QString& file);
    static QString today();
    // The information boxes a refresh from outside the chooser shows when it
    // succeeds: its summary alone.
    static QStringList summaryOnly(const QStringList& infos);

    WorkingTempDir dir;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
    QStringList listed;
};
