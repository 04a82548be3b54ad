#pragma once

#include "cli/DatabaseChoice.h"

#include <QStringList>
#include <cstdio>

// The command zanfirel-lookup: the queries of its arguments, or else of its
// input, answered in order.
struct CommandContext {
    // Without the program's name.
    QStringList arguments;
    bool japanese = false;
    DatabaseChoice::Places places;
    // The input's file descriptor; -1 when the command has none.
    int input = 0;
    FILE* output = stdout;
    FILE* errors = stderr;
};

// Exit statuses.
namespace CommandStatus {
inline constexpr int allSure = 0;
inline constexpr int someUnsure = 1;
inline constexpr int failed = 2;
} // namespace CommandStatus

int runCommand(const CommandContext& context);
