#pragma once

#include "lookup/LookupEntry.h"

#include <QString>
#include <QStringView>

// How a found entry reads to the user.
namespace ResultText {

// A seven-digit code as 604-0983; any other value as it is.
QString displayCode(QStringView code);
// The line that コピー puts on the clipboard: "〒604-0983 京都府京都市中京区笹屋町".
QString clipboardLine(const LookupEntry& entry);
// The line with what the text typed gives after the town's name: its numbers
// and building, as a form asks for them ("〒530-0001 大阪府大阪市北区梅田3丁目1番3号"
// for "大阪市北区梅田3丁目1番3号"). The town's line alone where the text does not
// hold the town's name. The town's name is looked for after the city's, so
// that a building named after the town stays whole.
QString lineWithTyped(const LookupEntry& entry, const QString& city, const QString& town,
                      const QString& typed);
// "12 件", or "1,000 件以上" when more were found than are shown.
QString count(size_t shown, bool more);

} // namespace ResultText
