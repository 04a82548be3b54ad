#pragma once

#include "changes/ChangeLog.h"

#include <QString>
#include <QStringList>

// A change as a listing writes it, one field after the other: the refresh's
// date, when it ran and what it read, what changed and how, where, and the
// old and new code, name, reading and place (prefecture, city and an
// office's address; codes as 604-8580).
namespace ChangeFields {

// The fields' names for a machine (JSON Lines), and for people (a CSV
// file's header).
const QStringList& keys();
const QStringList& headers();

QStringList of(const ChangeEntry& entry, const DataChange& change);

} // namespace ChangeFields
