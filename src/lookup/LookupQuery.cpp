#include "lookup/LookupQuery.h"

#include "lookup/SearchFold.h"
#include "lookup/VisibleText.h"
#include "lookup/WrittenCode.h"

#include <optional>

namespace {

// The digits of a code with its marks taken away; none when anything else
// stands in the text or there are too many digits.
std::optional<QString> codeDigits(const QString& normalized) {
    const WrittenCode code = readWrittenCode(normalized);
    if (code.end != normalized.size())
        return std::nullopt;
    return code.digits;
}

} // namespace

LookupQuery readQuery(const QString& text) {
    const QString normalized = visibleText(text).normalized(QString::NormalizationForm_KC);
    LookupQuery query;
    if (const std::optional<QString> digits = codeDigits(normalized)) {
        // A 〒 with no digits yet is the start of a code, not a name.
        if (!digits->isEmpty()) {
            query.kind = LookupQuery::Kind::CodePrefix;
            query.codePrefix = *digits;
            return query;
        }
        if (normalized.contains(u'〒'))
            return query;
    }
    QString term;
    auto endTerm = [&] {
        if (!term.isEmpty())
            query.terms << SearchFold::fold(term);
        term.clear();
    };
    for (QChar c : normalized) {
        if (isBlankOrControl(c))
            endTerm();
        else
            term += c;
    }
    endTerm();
    if (!query.terms.isEmpty())
        query.kind = LookupQuery::Kind::Terms;
    return query;
}
