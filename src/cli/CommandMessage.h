#pragma once

#include "cli/LookupCommand.h"

#include <QString>

// A line on the command's standard error, after the command's name, out at
// once so that it stands before the answers that follow it.
void say(const CommandContext& context, const QString& message);

// Writes the bytes on the command's standard output and flushes it; false
// where they could not all be written (a full disk, a closed pipe).
bool writeOut(const CommandContext& context, const QByteArray& bytes);
