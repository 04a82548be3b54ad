#include "import/FileIdentity.h"

#include "base/FileNames.h"

#include <sys/stat.h>

FileIdentity FileIdentity::of(const QString& path) {
    struct stat st {};
    // A failed stat gives the default value, so two names that both lead nowhere compare equal.
    if (::stat(FileNames::resolve(path).toLocal8Bit().constData(), &st) != 0)
        return {};
    return {true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}
