/*
 * Turns the argument list into a CommandOptions in one pass from left to right: a chain of tests
 * stores a query, sets a flag, or takes a value from the same argument or the next. Mistakes do
 * not stop the pass; the first is kept in the error field, which the caller must test before using
 * the rest. The printing request, which depends on several options, is settled after the loop,
 * when their order no longer matters.
 */
#include "cli/CommandOptions.h"

#include "cli/BookOptions.h"

namespace {

// Where the value of an option of printing goes, or nullptr.
QString* printOption(CommandOptions& options, const QString& name) {
    PrintRequest& p = options.print;
    // The values point into options, so what readOptions writes through the returned pointer lands
    // in its print request.
    const std::pair<const char*, QString*> values[] = {{"--print", &p.layout},
                                                       {"--pdf", &p.pdf},
                                                       {"--sender", &p.sender},
                                                       {"--numbers", &p.numbers},
                                                       {"--look", &p.look}};
    for (const auto& [option, value] : values)
        if (name == QLatin1StringView(option))
            return value;
    return nullptr;
}

// A day: longer is no wait for a lock but a mistake.
constexpr int longestWait = 24 * 60 * 60;

} // namespace

CommandOptions readOptions(const QStringList& arguments, bool japanese) {
    CommandOptions options;
    // Keeps the first mistake alone: after "--wait x --foo" the error speaks of --wait, not of
    // --foo.
    const auto fail = [&](const QString& ja, const QString& en) {
        if (options.error.isEmpty())
            options.error = japanese ? ja : en;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // After "--" even "--json" is a query. An empty argument is one too, since it does not
        // start with a dash.
        if (optionsEnded || !a.startsWith(u'-') || a == QStringLiteral("-")) {
            options.queries.push_back(a);
        } else if (a == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            options.help = true;
        } else if (a == QStringLiteral("--version")) {
            options.version = true;
        } else if (a == QStringLiteral("--first")) {
            options.first = true;
        } else if (a == QStringLiteral("--json")) {
            options.format = AnswerFormat::Kind::JsonLines;
        } else if (a == QStringLiteral("--db")) {
            if (i + 1 == arguments.size())
                fail(QStringLiteral("--db にはデータベースのファイルを指定してください"),
                     QStringLiteral("--db needs a database file"));
            else
                options.database = arguments[++i];
        } else if (a == QStringLiteral("--wait") || a.startsWith(QStringLiteral("--wait="))) {
            const bool joined = a.startsWith(QStringLiteral("--wait="));
            // "--wait=5" has its value behind 7 characters; "--wait 5" takes the next argument and
            // moves i past it. At the end of the line the empty string fails toInt and ends in the
            // same error.
            const QString value = joined                     ? a.sliced(7)
                                  : i + 1 < arguments.size() ? arguments[++i]
                                                             : QString();
            bool number = false;
            const int seconds = value.toInt(&number);
            // toInt takes "+5" as 5, so the sign is refused here; -1 and 86401 fall outside the
            // range.
            if (number && seconds >= 0 && seconds <= longestWait && !value.startsWith(u'+'))
                options.wait = std::chrono::seconds(seconds);
            else
                fail(QStringLiteral("--wait には待つ秒数 (0 から %1 の整数) を指定してください")
                         .arg(longestWait),
                     QStringLiteral("--wait needs a number of seconds from 0 to %1")
                         .arg(longestWait));
        } else if (a.startsWith(QStringLiteral("--db="))) {
            options.database = a.sliced(5);
            if (options.database.isEmpty())
                fail(QStringLiteral("--db にはデータベースのファイルを指定してください"),
                     QStringLiteral("--db needs a database file"));
        } else if (a == QStringLiteral("--changes")) {
            options.changes = true;
        } else if (const QString name = a.section(u'=', 0, 0);
                   name == QStringLiteral("--since") || name == QStringLiteral("--changes-since")) {
            // Only the first "=" parts name and value. "--since=2024-02-30" gives a day the
            // calendar does not have, so the date is invalid and an error is set.
            const QString value = a.contains(u'=')           ? a.section(u'=', 1)
                                  : i + 1 < arguments.size() ? arguments[++i]
                                                             : QString();
            const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            (name == QStringLiteral("--since") ? options.since : options.changesSince) = date;
            if (!date.isValid())
                fail(QStringLiteral("%1 には日付を YYYY-MM-DD で指定してください ('%2')")
                         .arg(name, value),
                     QStringLiteral("%1 needs a date as YYYY-MM-DD ('%2')").arg(name, value));
        } else if (readBookOption(arguments, i, options, fail)) {
        } else if (QString* value = printOption(options, a)) {
            if (i + 1 == arguments.size())
                fail(QStringLiteral("%1 には値を指定してください").arg(a),
                     QStringLiteral("%1 needs a value").arg(a));
            else
                *value = arguments[++i];
            // Only --print turns printing on; --pdf alone stores its value. The reference a still
            // names the option, though i has moved on to the value.
            options.printing = options.printing || a == QStringLiteral("--print");
        } else {
            fail(QStringLiteral("不明なオプション '%1'").arg(a),
                 QStringLiteral("unknown option '%1'").arg(a));
        }
    }
    // Copied after the loop because --book may stand behind --print. The check then sees the whole
    // request, and is left out when an earlier mistake already stands.
    options.print.book = options.book;
    if (options.printing && options.error.isEmpty())
        options.error = printRequestError(options.print, japanese);
    return options;
}
