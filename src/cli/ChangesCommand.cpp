/*
 * Prints the recorded changes of a database, one line for each, from a chosen date on or all of
 * them. Entries are read first, then the changes of each, and the lines are written together once
 * reading has succeeded.
 */
#include "cli/ChangesCommand.h"

#include "base/AppError.h"
#include "changes/ChangeFields.h"
#include "changes/ChangeLog.h"
#include "cli/AnswerFormat.h"
#include "cli/CommandMessage.h"
#include "cli/DatabaseChoice.h"

int runChangesCommand(const CommandContext& context, const CommandOptions& options) {
    // Declared outside the try block so that the error message can name the file.
    QString file;
    QByteArray out;
    try {
        Database db = DatabaseChoice::openSnapshot(options.database, context.places, file);
        const std::vector<ChangeEntry> entries =
            options.since.isValid()
                ? ChangeLog::entriesSince(db, options.since.toString(QStringLiteral("yyyy/MM/dd")))
                : ChangeLog::entries(db);
        for (const ChangeEntry& entry : entries)
            for (const DataChange& change : ChangeLog::changesOf(db, entry.id))
                out += AnswerFormat::fieldsLine(options.format, ChangeFields::keys(),
                                                ChangeFields::of(entry, change));
    } catch (const AppError& e) {
        say(context, (context.japanese ? QStringLiteral("データベース %1 を読めません: %2")
                                       : QStringLiteral("cannot read the database %1: %2"))
                         .arg(file, e.description()));
        return CommandStatus::failed;
    }
    if (!writeOut(context, out)) {
        say(context, context.japanese ? QStringLiteral("変更を書き出せません")
                                      : QStringLiteral("cannot write the changes"));
        return CommandStatus::failed;
    }
    // An empty list is a success too, and finding changes does not alter the status, unlike in
    // runBookChangesCommand().
    return CommandStatus::allSure;
}
