#pragma once

#include <QByteArrayView>

// The byte-order mark that UTF-8 text written by Windows programs (Excel,
// Notepad) begins with: passed over when read, written where Excel needs it.
inline constexpr QByteArrayView utf8ByteOrderMark = "\xef\xbb\xbf";
