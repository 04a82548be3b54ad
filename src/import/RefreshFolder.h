#pragma once

#include <QString>

// The folder in which the file dialog of a refresh opens: the folder of the
// file chosen there last while it still exists, else the user's download
// directory (XDG_DOWNLOAD_DIR), else the home directory.
namespace RefreshFolder {

QString start();
// Remembers the folder of the chosen file for the next time.
void remember(const QString& chosenFile);

} // namespace RefreshFolder
