#pragma once

#include "cli/CommandOptions.h"
#include "cli/LookupCommand.h"

// zanfirel-lookup --book: an address book completed without a window, its
// columns as given or guessed from its header, the counts on standard error.
// 0 when every row was decided, 1 when some need a look, 2 on bad input.
int runBookCommand(const CommandContext& context, const CommandOptions& options);
