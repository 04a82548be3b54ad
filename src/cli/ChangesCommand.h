#pragma once

#include "cli/CommandOptions.h"
#include "cli/LookupCommand.h"

// zanfirel-lookup --changes [--since YYYY-MM-DD]: what each refresh recorded
// as changed, the oldest refresh first, a line a change (ChangeFields), as
// tab-separated fields or with --json as JSON Lines. 0 when written, 2 when
// the database cannot be read.
int runChangesCommand(const CommandContext& context, const CommandOptions& options);
