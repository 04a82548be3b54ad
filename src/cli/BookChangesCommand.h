#pragma once

#include "cli/CommandOptions.h"
#include "cli/LookupCommand.h"

// zanfirel-lookup --book IN --changes-since YYYY-MM-DD: the rows of a book
// converted before whose code a refresh of data of that date or later
// removed, moved or renamed, each with the current answer for its address
// as the book's check gives it: the row's number in the file, its code, the
// change, the old name, the new code and name, the check's verdict and its
// first candidate; tab-separated, or JSON Lines with --json. 0 when no row is
// touched, 1 when some are, 2 on bad input.
int runBookChangesCommand(const CommandContext& context, const CommandOptions& options);
