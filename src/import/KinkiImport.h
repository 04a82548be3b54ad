#pragma once

#include "db/AreaGroups.h"

#include <QString>
#include <QStringList>
#include <vector>

// The prefecture codes of one area group.
QStringList prefectureCodes(const std::vector<AreaRow>& areas, const QString& group);

// Fills the tables of the database with those records of the postal file
// (AdDiv, Cities and Town from KEN_ALL.CSV, Office from JIGYOSYO.CSV) whose
// local-government code starts with one of the codes, through the program's
// own import, and stamps the date; the date the data was made is the file's.
// The file may be a zip archive of it. The
// records are picked line by line, as the published file has one record a
// line.
void importPrefectures(const QString& database, const QString& csv, const QStringList& codes,
                       const QString& date);
