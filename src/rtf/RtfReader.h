#pragma once

#include <QByteArray>

class QTextDocument;

// Reads the rich text that ordinary documents use into a text document:
// groups, paragraphs, line breaks and tabs, bold, italic, underline, font
// sizes, the font and colour tables, bytes in the document's code page (932
// double-byte characters included) and \uN with \ucN. Destinations marked \*,
// pictures and other non-text parts are skipped. Nesting and sizes are bounded,
// so no input makes it crash or hang.
namespace RtfReader {

inline constexpr int maxDepth = 200;
inline constexpr qsizetype maxBytes = 16 * 1024 * 1024;

// False, with the document left empty, when the bytes are not a readable
// rich-text document.
bool read(const QByteArray& rtf, QTextDocument& document);

} // namespace RtfReader
