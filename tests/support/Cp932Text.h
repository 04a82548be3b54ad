#pragma once

#include <QByteArray>
#include <QString>

// Test input in code page 932, as the postal authority's files are written.
namespace Cp932Text {

QByteArray encode(const QString& text);
// KEN_ALL.CSV of the national file beside the project, unzipped to the path;
// false when the file is not there.
bool extractNational(const QString& path, const char* zipName = "ken_all-2026-05.zip");

} // namespace Cp932Text
