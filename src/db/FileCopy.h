#pragma once

#include <QByteArray>

// The bytes of one file written to a new one, as the system names them.
namespace FileCopy {

// Writes the first `size` bytes of `from` to a new file `to`, asking the
// system to start putting them on disk as it goes, so that the sync which
// follows finds most of them on their way. Refuses a `to` that exists, a link
// included. 0, or the errno value telling why a file could not be opened,
// read or written (EIO where `from` holds fewer bytes); a new file left
// behind is the caller's to delete.
int copyBytes(const QByteArray& from, const QByteArray& to, qint64 size);

} // namespace FileCopy
