#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The old 3- and 5-digit codes of the towns, each with the 7-digit codes of
// the towns that had it, so that a book still written with old codes gets
// today's.
class OldCodes {
public:
    // Reads the towns of the database file; throws AppError when it cannot.
    static OldCodes read(const QString& databasePath);

    // The 7-digit codes of an old code's towns, in code order; none for a
    // code that no town had.
    QStringList current(const QString& oldCode) const { return codes_.value(oldCode); }

private:
    QHash<QString, QStringList> codes_;
};
