/*
 * Tries the bytes as strict UTF-8 first and turns to code page 932 only when that decoding reports
 * an error.
 */
#include "base/Utf8OrCp932.h"

#include "base/Cp932.h"

#include <QStringDecoder>

namespace Utf8OrCp932 {

std::optional<QString> decode(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // One unit per byte is room enough, since code page 932 spends one or two bytes on a character
    // of one unit.
    text.resize(bytes.size());
    const qsizetype units =
        Cp932::decode(bytes.data(), size_t(bytes.size()), reinterpret_cast<char16_t*>(text.data()));
    if (units < 0)
        return std::nullopt;
    text.truncate(units);
    return text;
}

QString decodeReplacing(QByteArrayView bytes) {
    if (std::optional<QString> text = decode(bytes))
        return *text;
    return Cp932::decodeReplacing(bytes.data(), size_t(bytes.size()));
}

} // namespace Utf8OrCp932
