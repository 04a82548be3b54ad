#include "gui/ui/ImagePlugins.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace ImagePlugins {

void load() {
    // Bytes that no format reads: each plugin is loaded and asked in turn.
    QByteArray nothing(16, '\0');
    QBuffer buffer(&nothing);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::imageFormat(&buffer);
}

} // namespace ImagePlugins
