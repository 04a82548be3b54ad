#pragma once

#include <QString>
#include <optional>

// The program's statements are written in Microsoft Access SQL, the dialect of
// the Jet engine of the .mdb format, whose tables and names the stored files
// keep (they are SQLite files). This translates them for SQLite:
// - names in square brackets become quoted names;
// - Group, Order and Update stand as names wherever they are not keywords;
// - "Delete T.* FROM T" drops the "T.*";
// - "UPDATE T SET T.c = ..." drops the table in front of the column;
// - First(T.c) becomes First(T.c, T.rowid): the first value in table order;
// - every ORDER BY term is compared in Japanese order (COLLATE ja).
namespace Dialect {

QString toSqlite(const QString& statement);

// The table of a statement "SELECT * FROM T", optionally with WHERE or ORDER BY:
// a result set over it can add rows.
std::optional<QString> singleTable(const QString& statement);

// A value to stand between single quotes in a statement: each apostrophe is
// doubled, so that the value can never end the literal.
QString quoteText(const QString& value);

} // namespace Dialect
