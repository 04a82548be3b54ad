#pragma once

#include <QByteArray>
#include <QString>

// A workbook's zip archive made safe to parse: its members inflated by
// libzip (checked against their sizes and checksums, within the bound),
// every XML member checked to be well-formed, and the whole stored anew as a
// plain archive of the same members in the same order. The parser of the
// workbook then never meets a damaged archive nor damaged XML.
namespace WorkbookArchive {

// Throws an AppError naming the file: not a zip archive, an encrypted
// workbook or an old .xls, a damaged archive or member, one that would
// inflate past the bound, a member that is not well-formed XML.
QByteArray checked(const QString& path, const QByteArray& bytes);

} // namespace WorkbookArchive
