#pragma once

#include "cli/CommandOptions.h"

#include <QStringList>
#include <functional>

// The options of an address book's conversion: --book IN, --out OUT,
// --code-column N and --address-columns N,M,...; `at` is the option's place
// in `arguments`, moved past its value. False for any other argument.
bool readBookOption(const QStringList& arguments, qsizetype& at, CommandOptions& options,
                    const std::function<void(const QString& ja, const QString& en)>& fail);
