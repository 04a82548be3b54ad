#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The two encodings an address book comes in, decoded and written back.
namespace TextCoding {

enum class Encoding { Cp932, Utf8 };

// True for the bytes no text file holds: control characters other than the
// tab and the line ends.
constexpr bool isBinaryByte(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f;
}

// True when the bytes (line ends allowed) are well-formed in the encoding.
bool isValid(QByteArrayView bytes, Encoding encoding);
// True when some byte is not ASCII.
bool hasNonAscii(QByteArrayView bytes);

// The text of valid bytes; line ends are kept.
QString decode(QByteArrayView bytes, Encoding encoding);
// The text in the encoding; a character that code page 932 lacks becomes "?".
QByteArray encode(const QString& text, Encoding encoding);

} // namespace TextCoding
