/*
 * Gathers the digits of a code from the start of a text. A short run of digits is returned too, so
 * a caller who needs a whole code has to check the length.
 */
#include "lookup/WrittenCode.h"

#include "lookup/Dashes.h"

#include <algorithm>

namespace {

constexpr qsizetype longestCode = 7;

} // namespace

bool isPostalCode(QStringView code) {
    return code.size() == longestCode &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

WrittenCode readWrittenCode(QStringView text) {
    WrittenCode code;
    for (; code.end < text.size(); ++code.end) {
        const QChar c = text[code.end];
        if (c == u'〒' || isBlankOrControl(c) || isCodeDash(c.unicode()))
            continue;
        // Blanks after the seventh digit are still passed over above: "6040983 京" ends at 8, on
        // the 京.
        if (c < u'0' || c > u'9' || code.digits.size() == longestCode)
            break;
        code.digits += c;
    }
    return code;
}
