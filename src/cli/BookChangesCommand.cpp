/*
 * Lists the rows of an address book whose postal code appears among the recorded changes, each
 * with a fresh check of its address. The columns are settled first, then the changes are gathered
 * by code and the current data loaded, and one pass over the rows joins the three. Lines collect
 * in memory and are written after the last row, so a failure on the way puts out no partial list.
 */
#include "cli/BookChangesCommand.h"

#include "addressbook/BookData.h"
#include "addressbook/BookFile.h"
#include "addressbook/BookRows.h"
#include "addressbook/RowCheck.h"
#include "base/AppError.h"
#include "changes/ChangeNames.h"
#include "changes/ChangedCodes.h"
#include "cli/AnswerFormat.h"
#include "cli/BookCommand.h"
#include "cli/CommandMessage.h"
#include "cli/DatabaseChoice.h"
#include "lookup/ResultText.h"

namespace {

// In the order of the values given to fieldsLine() below, which pairs them by place; a field added
// to one must be added to the other.
const QStringList keys = {QStringLiteral("row"),      QStringLiteral("code"),
                          QStringLiteral("change"),   QStringLiteral("old_name"),
                          QStringLiteral("new_code"), QStringLiteral("new_name"),
                          QStringLiteral("check"),    QStringLiteral("candidate")};

} // namespace

int runBookChangesCommand(const CommandContext& context, const CommandOptions& options) {
    QByteArray out;
    try {
        const std::unique_ptr<BookFile> book = BookFile::open(options.book);
        const BookRows& rows = book->rows();
        const BookCheck::Settings settings = bookSettings(rows, options);
        const std::optional<qsizetype> codeColumn = settings.columns.code();
        if (!codeColumn)
            throw AppError(ErrorNumber::BadInputItem,
                           QStringLiteral("%1 には郵便番号の列がありません。--code-column で列を"
                                          "指定してください。")
                               .arg(options.book));
        QString file;
        Database db = DatabaseChoice::openSnapshot(options.database, context.places, file);
        const QHash<QString, DataChange> changed =
            ChangedCodes::since(db, options.changesSince.toString(QStringLiteral("yyyy/MM/dd")));
        const std::unique_ptr<BookData> data =
            BookData::load(bookDatabaseFile(options, context.places));
        // The header row is skipped but still counted: under a header the first data row has r = 1
        // and is reported as row 2.
        for (size_t r = settings.header ? 1 : 0; r < rows.rowCount(); ++r) {
            const QStringList items = rows.items(r);
            // value() gives an empty string for a row too short to have the column, where
            // operator[] would read past the end.
            const DataChange* change = ChangedCodes::of(changed, items.value(*codeColumn));
            if (!change)
                continue;
            QStringList address;
            // The parts are joined with nothing between them, in the order address() gives the
            // columns.
            for (const qsizetype c : settings.columns.address())
                address << items.value(c);
            const RowCheck::Outcome outcome =
                RowCheck::check(*data, items.value(*codeColumn), address.join(QString()));
            out += AnswerFormat::fieldsLine(
                options.format, keys,
                {QString::number(r + 1), ResultText::displayCode(change->before.code),
                 ChangeNames::kind(change->kind), change->before.name,
                 ResultText::displayCode(change->after.code), change->after.name,
                 RowCheck::verdictText(outcome.verdict),
                 outcome.choices.empty() ? QString() : outcome.choices[0].label()});
        }
    } catch (const AppError& e) {
        say(context, e.description());
        return CommandStatus::failed;
    }
    if (!writeOut(context, out)) {
        say(context, context.japanese ? QStringLiteral("書き出せません")
                                      : QStringLiteral("cannot write the rows"));
        return CommandStatus::failed;
    }
    // Every touched row adds a line, so empty output means that none was touched.
    return out.isEmpty() ? CommandStatus::allSure : CommandStatus::someUnsure;
}
