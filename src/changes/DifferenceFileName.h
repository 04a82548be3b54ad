#pragma once

#include "changes/DataChange.h"
#include "import/PostalFileKind.h"

#include <QString>
#include <QStringList>
#include <optional>

// Japan Post's monthly difference files, told by their names as published:
// add_YYMM and del_YYMM (KEN_ALL.CSV's records, code page 932),
// utf_add_YYMM and utf_del_YYMM (utf_ken_all.csv's), jaddYYMM and jdelYYMM
// (JIGYOSYO.CSV's; jadd_YYMM also), each .zip or .csv in any letter case.
struct DifferenceFileName {
    ChangeSubject subject = ChangeSubject::Town;
    // The records the file adds, else those it removes.
    bool adds = true;
    // The kind of postal file whose records it holds.
    PostalFileKind kind = PostalFileKind::KenAll;
    int year = 0;
    int month = 0;

    // "yyyy/MM".
    QString monthText() const;
    // The same month's file of the other side, for the same postal file.
    bool pairsWith(const DifferenceFileName& other) const;
    bool operator==(const DifferenceFileName&) const = default;
};

std::optional<DifferenceFileName> differenceFileName(const QString& fileName);

// The files a refresh by a difference file reads: the one chosen, and the
// other file of its month's pair where it lies beside it; the removals first.
QStringList differenceFiles(const QString& path);
