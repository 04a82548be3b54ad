/*
 * Puts together query texts without running them; codes are compared as quoted text, so their
 * written form has to match the stored one.
 */
#include "lines/BrowseStatements.h"

#include "db/Dialect.h"
#include "lines/Conversions.h"

QString lastUpdateStatement() {
    return QStringLiteral("SELECT Update.Update FROM [Update];");
}

// Grouping leaves one row per group, so the order needs an aggregate, First, rather than the bare
// column.
QString areaGroupsStatement() {
    return QStringLiteral("SELECT  Group From Areas GROUP BY Areas.Group"
                          " ORDER BY First(Areas.AdDivCD);");
}

QString prefecturesOfGroupStatement(const QString& group) {
    return QStringLiteral("SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD"
                          " FROM Areas INNER JOIN AdDiv ON Areas.AdDivCD = AdDiv.AdDivCD"
                          " WHERE (((Areas.Group)='") +
           Dialect::quoteText(group) + QStringLiteral("'));");
}

QString citiesStatement(int prefectureCode, CityOrder order) {
    // Prefecture 1 is looked for as '01'.
    return QStringLiteral("SELECT * FROM Cities WHERE AdDivCD='") +
           Conversions::twoDigits(prefectureCode) +
           (order == CityOrder::Code ? QStringLiteral("' ORDER BY CitiesCD;")
                                     : QStringLiteral("' ORDER BY Citieskananame;"));
}

QString townsStatement(int cityNumber) {
    // Unlike the prefecture code, the number gets no padding: 1101 becomes '1101'.
    return QStringLiteral("SELECT * FROM Town WHERE CitiesCD='") + QString::number(cityNumber) +
           QStringLiteral("';");
}
