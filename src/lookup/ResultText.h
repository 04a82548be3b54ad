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
// "12 件", or "1,000 件以上" when more were found than are shown.
QString count(size_t shown, bool more);

} // namespace ResultText
