/*
 * Completes an address book from the command line: the columns are settled, every row is checked
 * against the data, and the result goes to a new file with the counts reported as messages.
 * bookSettings() and bookDatabaseFile() also serve runBookChangesCommand(), so both commands read
 * a book alike. Bad columns and an output that is the input itself are refused before the data is
 * loaded and anything is written.
 */
#include "cli/BookCommand.h"

#include "addressbook/BookConversion.h"
#include "addressbook/BookData.h"
#include "addressbook/BookFile.h"
#include "addressbook/BookHeader.h"
#include "addressbook/BookRows.h"
#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "cli/CommandMessage.h"

#include <QDir>

// The database the command reads: the one given, else the program's, else
// the delivered one.
QString bookDatabaseFile(const CommandOptions& options, const DatabaseChoice::Places& places) {
    if (!options.database.isEmpty())
        return options.database;
    const QString program = DatabaseChoice::programDirectory(places);
    return QDir(program.isEmpty() ? places.delivered : program).filePath(DatabaseFiles::database());
}

BookCheck::Settings bookSettings(const BookRows& rows, const CommandOptions& options) {
    BookCheck::Settings s;
    const QStringList first = rows.rowCount() ? rows.items(0) : QStringList();
    s.header = BookHeader::looksLikeHeader(first);
    if (s.header)
        s.columns = BookHeader::guessColumns(first);
    // The guessed column gives way first, so that two are not marked as code. With a guess at
    // index 1 and --code-column 5, index 1 becomes Other and index 4 Code; where both name the
    // same column, the second mark restores it.
    if (options.codeColumn) {
        if (const auto guessed = s.columns.code())
            s.columns.mark(*guessed, ColumnKind::Other);
        s.columns.mark(options.codeColumn - 1, ColumnKind::Code);
    }
    if (!options.addressColumns.isEmpty()) {
        // The columns given replace the guessed ones rather than add to them: guesses at 2 and 3
        // with --address-columns 3 leave index 2 alone.
        for (const qsizetype c : s.columns.address())
            s.columns.mark(c, ColumnKind::Other);
        for (const int c : options.addressColumns)
            s.columns.mark(c - 1, ColumnKind::Address);
    }
    return s;
}

int runBookCommand(const CommandContext& context, const CommandOptions& options) {
    try {
        const std::unique_ptr<BookFile> book = BookFile::open(options.book);
        const BookCheck::Settings settings = bookSettings(book->rows(), options);
        BookCheck::checkColumns(book->rows(), settings);
        const QString output = options.bookOutput.isEmpty()
                                   ? BookConversion::proposedOutput(options.book, settings.columns,
                                                                    book->outputExtension())
                                   : options.bookOutput;
        // Has to come before write(), which would otherwise overwrite the book being read.
        BookConversion::refuseSameFile(options.book, output);
        const std::unique_ptr<BookData> data =
            BookData::load(bookDatabaseFile(options, context.places));
        const std::optional<BookCheck::Checked> checked =
            BookCheck::check(book->rows(), settings, *data);
        book->write(settings, *checked, output);
        const BookCheck::Counts& counts = checked->counts;
        say(context, BookCheck::summaryText(counts));
        // Uneven rows are reported but do not change the status.
        if (counts.uneven)
            say(context, BookCheck::unevenText(counts));
        say(context, QStringLiteral("書き出したファイル: ") + QDir::toNativeSeparators(output));
        // One row in any of these three counts is enough for someUnsure.
        return counts.needsLook || counts.differs || counts.none ? CommandStatus::someUnsure
                                                                 : CommandStatus::allSure;
    } catch (const AppError& e) {
        say(context, e.description());
        return CommandStatus::failed;
    }
}
