#pragma once

#include "addressbook/BookCheck.h"
#include "cli/CommandOptions.h"
#include "cli/LookupCommand.h"

// zanfirel-lookup --book: an address book completed without a window, its
// columns as given or guessed from its header, the counts on standard error.
// 0 when every row was decided, 1 when some need a look, 2 on bad input.
int runBookCommand(const CommandContext& context, const CommandOptions& options);

class BookRows;

// The columns of the book as the options give them or its header tells.
BookCheck::Settings bookSettings(const BookRows& rows, const CommandOptions& options);
// The database a book is checked against: the one given, else the
// program's, else the delivered one.
QString bookDatabaseFile(const CommandOptions& options, const DatabaseChoice::Places& places);
