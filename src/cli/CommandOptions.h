#pragma once

#include "cli/AnswerFormat.h"
#include "db/LockWait.h"
#include "print/PrintCommand.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the command line asks for.
struct CommandOptions {
    bool help = false;
    bool version = false;
    AnswerFormat::Kind format = AnswerFormat::Kind::Tsv;
    // --first: a code's first town or office alone, one line a query.
    bool first = false;
    // Given by --db FILE or --db=FILE; empty for the program's own.
    QString database;
    // --print LAYOUT with --book, --pdf, --sender and --numbers: the book
    // printed to a PDF file instead of queries answered.
    bool printing = false;
    PrintRequest print;
    // How long the database's copy waits for a lock another program holds:
    // --wait SECONDS, a whole number from 0 (no wait).
    std::chrono::seconds wait =
        std::chrono::duration_cast<std::chrono::seconds>(LockWait{}.longest);
    // An address book to complete (--book IN), the file to write (--out) and
    // its columns from 1 (--code-column N, --address-columns N,M,...); none
    // where they are guessed from its header.
    QString book;
    QString bookOutput;
    int codeColumn = 0;
    QList<int> addressColumns;
    // --changes: what the refreshes changed, those of the data's date on or
    // after --since YYYY-MM-DD (a valid date), else every one recorded.
    bool changes = false;
    QDate since;
    // --book IN --changes-since YYYY-MM-DD: the rows of a book converted
    // before whose code a refresh of data of that date or later removed,
    // moved or renamed.
    QDate changesSince;
    // The queries given as arguments; none to read standard input.
    QStringList queries;
    // A usage error, said in the words of the help's language; empty when the
    // line is good.
    QString error;
};

// Options before, between or after the queries; "--" ends the options, and a
// lone "-" is a query.
CommandOptions readOptions(const QStringList& arguments, bool japanese);
