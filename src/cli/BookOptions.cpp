/*
 * Reads one option of the address book commands at a time, written as --name=value or as two
 * arguments, and stores it in the options. The result tells whether the argument belonged here,
 * not whether it was good: errors go to fail(), and true is still returned.
 */
#include "cli/BookOptions.h"

namespace {

// A column's number from 1, or 0 when it is none.
int columnNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

bool readBookOption(const QStringList& arguments, qsizetype& at, CommandOptions& options,
                    const std::function<void(const QString& ja, const QString& en)>& fail) {
    const QString& a = arguments[at];
    static const QStringList names{QStringLiteral("--book"), QStringLiteral("--out"),
                                   QStringLiteral("--code-column"),
                                   QStringLiteral("--address-columns")};
    QString name = a, value;
    // Splits at the first equals sign only, so --out=a=b.csv gives the value a=b.csv.
    if (const qsizetype equals = a.indexOf(u'='); equals > 0) {
        name = a.left(equals);
        // Only a known name takes the next argument, so `at` stays put for options read elsewhere.
        // As the last argument it finds no value and is reported below.
        value = a.mid(equals + 1);
    } else if (names.contains(a) && at + 1 < arguments.size()) {
        value = arguments[++at];
    }
    if (!names.contains(name))
        return false;
    if (value.isEmpty()) {
        fail(QStringLiteral("%1 には値を指定してください").arg(name),
             QStringLiteral("%1 needs a value").arg(name));
        return true;
    }
    const auto badColumn = [&] {
        fail(QStringLiteral("%1 には 1 から数えた列の番号を指定してください ('%2')")
                 .arg(name, value),
             QStringLiteral("%1 needs column numbers counted from 1 ('%2')").arg(name, value));
    };
    if (name == names[0]) {
        options.book = value;
    } else if (name == names[1]) {
        options.bookOutput = value;
    } else if (name == names[2]) {
        options.codeColumn = columnNumber(value);
        if (!options.codeColumn)
            badColumn();
    } else {
        // Stops at the first bad part: 3,x,5 stores 3, reports the whole value and never reaches
        // 5. An empty part, as in 3,,5, is bad too.
        for (const QString& part : value.split(u',')) {
            const int n = columnNumber(part);
            if (!n) {
                badColumn();
                break;
            }
            options.addressColumns << n;
        }
    }
    return true;
}
