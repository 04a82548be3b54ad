#pragma once

#include <QString>

// The statements that fill the main window's date label and lists, in the
// program's dialect.

// The date of the last refresh, in the one row of Update.
QString lastUpdateStatement();
// The area groups, each once, in the order of their first prefecture code.
QString areaGroupsStatement();
// The prefectures of the group that have data in AdDiv, in table order.
QString prefecturesOfGroupStatement(const QString& group);

// The orders of the city list the option buttons choose.
enum class CityOrder { Code, Kana };
// The cities of the prefecture with the code.
QString citiesStatement(int prefectureCode, CityOrder order);
// The towns of the city with the number.
QString townsStatement(int cityNumber);
