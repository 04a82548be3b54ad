#pragma once

#include "base/AppError.h"

#include <QString>

// The program's errors for what the engine reports.
namespace sqlite {

// The engine's text, "" for none.
QString fromUtf8(const char* text);

// The error number for an engine's result code and its message.
int numberFor(int code, const QString& message);

// The text shown for an error number, with the file and the engine's message.
QString descriptionFor(int number, const QString& path, const QString& message);

// A failed read, write or sync of the file, with the system's reason.
AppError diskError(const QString& name, int error);

} // namespace sqlite
