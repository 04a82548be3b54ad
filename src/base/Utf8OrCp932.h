#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// Text whose encoding nothing declares, as Japanese users' file names, zip
// members and lines come: UTF-8 where the bytes are valid UTF-8, else code
// page 932.
namespace Utf8OrCp932 {

// Nothing when the bytes are neither.
std::optional<QString> decode(QByteArrayView bytes);
// Bytes that are neither are read as code page 932, each undecodable byte
// replaced.
QString decodeReplacing(QByteArrayView bytes);

} // namespace Utf8OrCp932
