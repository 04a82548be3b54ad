#include "lookup/WrittenCode.h"

#include "lookup/Dashes.h"

namespace {

constexpr qsizetype longestCode = 7;

} // namespace

bool isBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

WrittenCode readWrittenCode(QStringView text) {
    WrittenCode code;
    for (; code.end < text.size(); ++code.end) {
        const QChar c = text[code.end];
        if (c == u'〒' || isBlankOrControl(c) || isCodeDash(c.unicode()))
            continue;
        if (c < u'0' || c > u'9' || code.digits.size() == longestCode)
            break;
        code.digits += c;
    }
    return code;
}
