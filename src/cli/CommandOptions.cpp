#include "cli/CommandOptions.h"

#include "cli/BookOptions.h"

CommandOptions readOptions(const QStringList& arguments, bool japanese) {
    CommandOptions options;
    const auto fail = [&](const QString& ja, const QString& en) {
        if (options.error.isEmpty())
            options.error = japanese ? ja : en;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (optionsEnded || !a.startsWith(u'-') || a == QStringLiteral("-")) {
            options.queries.push_back(a);
        } else if (a == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            options.help = true;
        } else if (a == QStringLiteral("--version")) {
            options.version = true;
        } else if (a == QStringLiteral("--json")) {
            options.format = AnswerFormat::Kind::JsonLines;
        } else if (a == QStringLiteral("--db")) {
            if (i + 1 == arguments.size())
                fail(QStringLiteral("--db にはデータベースのファイルを指定してください"),
                     QStringLiteral("--db needs a database file"));
            else
                options.database = arguments[++i];
        } else if (a.startsWith(QStringLiteral("--db="))) {
            options.database = a.sliced(5);
            if (options.database.isEmpty())
                fail(QStringLiteral("--db にはデータベースのファイルを指定してください"),
                     QStringLiteral("--db needs a database file"));
        } else if (a == QStringLiteral("--changes")) {
            options.changes = true;
        } else if (a == QStringLiteral("--since") || a.startsWith(QStringLiteral("--since="))) {
            const QString value = a.contains(u'=')           ? a.sliced(8)
                                  : i + 1 < arguments.size() ? arguments[++i]
                                                             : QString();
            options.since = QDate::fromString(value, Qt::ISODate);
            if (!options.since.isValid())
                fail(QStringLiteral("--since には日付を YYYY-MM-DD で指定してください ('%1')")
                         .arg(value),
                     QStringLiteral("--since needs a date as YYYY-MM-DD ('%1')").arg(value));
        } else if (readBookOption(arguments, i, options, fail)) {
        } else {
            fail(QStringLiteral("不明なオプション '%1'").arg(a),
                 QStringLiteral("unknown option '%1'").arg(a));
        }
    }
    return options;
}
