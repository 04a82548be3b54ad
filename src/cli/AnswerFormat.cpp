/*
 * Turns an answer, or a plain list of fields, into UTF-8 bytes that end in LF. lines() chooses the
 * form: one JSON object for the whole answer, or tab-separated lines made candidate by candidate.
 * Texts pass through field() or jsonString() on their way out, so that a tab, quote or line break
 * inside one cannot split a field or a record. Nothing is kept between calls, and the caller does
 * the writing.
 */
#include "cli/AnswerFormat.h"

#include "lookup/ResultText.h"

namespace AnswerFormat {

namespace {

bool isLineSpace(QChar c) {
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// A control character (NUL, ESC, DEL, the C1 controls) shown as U+FFFD, so
// that what a query held never reaches a terminal or a script raw.
QString visible(const QString& text) {
    // Works on UTF-16 units: the halves of a surrogate pair have a category of their own, so
    // characters beyond the BMP pass unchanged. Tabs and line breaks are left in, since field()
    // and jsonString() each treat them differently.
    QString shown = text;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control && !isLineSpace(c))
            c = QChar::ReplacementCharacter;
    return shown;
}

} // namespace

QByteArray field(const QString& text) {
    QString flat = visible(text);
    // Each one becomes a blank of its own, so CR LF inside a field gives two blanks.
    for (QChar& c : flat)
        if (isLineSpace(c))
            c = u' ';
    return flat.toUtf8();
}

QByteArray jsonString(const QString& text) {
    QByteArray out = "\"";
    // Going byte by byte is enough: every byte of a multi-byte UTF-8 character is 0x80 or above,
    // so none is taken for a quote, a backslash or a control.
    for (const char byte : text.toUtf8()) {
        // Where char is signed, such a byte would be negative, pass the test below 0x20 and index
        // the digits out of range.
        const auto b = static_cast<unsigned char>(byte);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += byte;
        } else if (b < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[b >> 4];
            out += "0123456789abcdef"[b & 15];
        } else {
            out += byte;
        }
    }
    return out + '"';
}

QByteArray fieldsLine(Kind kind, const QStringList& keys, const QStringList& fields) {
    QByteArray line;
    // For JSON, keys must be at least as long as fields; for tabs they are not read.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (kind == Kind::JsonLines)
            line += (i ? "," : "{") + jsonString(keys[i]) + ':' + jsonString(fields[i]);
        else
            line += (i ? "\t" : "") + field(fields[i]);
    }
    return line + (kind == Kind::JsonLines ? "}\n" : "\n");
}

namespace {

QByteArray tsvLine(const QString& query, const AddressCandidate* c, const AddressAnswer& answer) {
    QByteArray line = field(query);
    if (c) {
        for (const QString& text : {ResultText::displayCode(c->entry.code), c->prefecture, c->city,
                                    c->town, c->entry.reading, c->entry.notes})
            line += '\t' + field(text);
    } else {
        // Six empty fields stand for code to notes, so that with the query, two for the match and
        // three for the office a line has twelve either way.
        line += "\t\t\t\t\t\t";
    }
    line += '\t' + field(answer.how) + '\t' + certaintyWord(answer.certainty);
    if (c)
        for (const QString& text : {c->officeTown, c->officeRest, c->officeName})
            line += '\t' + field(text);
    else
        line += "\t\t\t";
    return line + '\n';
}

// The members from code to office.
QByteArray candidateMembers(const AddressCandidate* c) {
    // The argument is evaluated before c is tested, so callers guard it themselves; the empty
    // string they pass without a candidate is dropped for null.
    const auto text = [&](const QString& value) { return c ? jsonString(value) : "null"; };
    QByteArray out = "\"code\":" + text(c ? ResultText::displayCode(c->entry.code) : QString());
    out += ",\"prefecture\":" + text(c ? c->prefecture : QString());
    out += ",\"city\":" + text(c ? c->city : QString());
    out += ",\"town\":" + text(c ? c->town : QString());
    out += ",\"kana\":" + text(c ? c->entry.reading : QString());
    out += ",\"notes\":" + text(c ? c->entry.notes : QString());
    out += ",\"office\":";
    out += c ? (c->office ? "true" : "false") : "null";
    if (c && c->office) {
        out += ",\"office_town\":" + jsonString(c->officeTown);
        out += ",\"office_rest\":" + jsonString(c->officeRest);
        out += ",\"office_name\":" + jsonString(c->officeName);
    }
    return out;
}

QByteArray jsonLine(const QString& query, const AddressAnswer& answer) {
    const AddressCandidate* first = answer.candidates.empty() ? nullptr : &answer.candidates[0];
    QByteArray line = "{\"query\":" + jsonString(visible(query)) + ',' + candidateMembers(first);
    line += ",\"how\":" + jsonString(answer.how);
    line += ",\"certainty\":\"";
    line += certaintyWord(answer.certainty);
    line += "\",\"alternatives\":[";
    // Candidate 0 already stands at the top level of the object; with one candidate or none the
    // array stays empty.
    for (size_t i = 1; i < answer.candidates.size(); ++i) {
        if (i > 1)
            line += ',';
        line += '{' + candidateMembers(&answer.candidates[i]) + '}';
    }
    return line + "]}\n";
}

} // namespace

const char* certaintyWord(AddressAnswer::Certainty certainty) {
    switch (certainty) {
    case AddressAnswer::Certainty::Sure:
        return "sure";
    case AddressAnswer::Certainty::NeedsLook:
        return "look";
    case AddressAnswer::Certainty::None:
    case AddressAnswer::Certainty::NotAnAddress:
        break;
    }
    return "none";
}

QByteArray lines(Kind kind, const QString& query, const QueryAnswer& answer, bool firstOnly) {
    const AddressAnswer& found = answer.found;
    if (kind == Kind::JsonLines)
        return jsonLine(query, found);
    if (found.candidates.empty())
        return tsvLine(query, nullptr, found);
    QByteArray out;
    for (const AddressCandidate& c : found.candidates) {
        out += tsvLine(query, &c, found);
        // A code's candidates all hold at once and each gets a line, while an address's further
        // ones are only alternatives.
        if (!answer.byCode() || firstOnly)
            break;
    }
    return out;
}

} // namespace AnswerFormat
