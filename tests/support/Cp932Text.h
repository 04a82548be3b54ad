#pragma once

#include <QByteArray>
#include <QString>

// Test input in code page 932, as the postal authority's files are written.
namespace Cp932Text {

QByteArray encode(const QString& text);

} // namespace Cp932Text
