#pragma once

#include <QString>
#include <QStringView>

// Text as a person sees it, for reading what was typed or pasted: format
// characters (direction marks and embeddings, zero-width spaces and joiners,
// the byte-order mark, the soft hyphen) and variation selectors left out, so
// that a kanji with its ideographic variation selector (葛 U+E0100) is the
// kanji; line and paragraph separators as blanks. None of them is part of a
// name, and a text without them is returned as it is.
QString visibleText(QStringView text);
