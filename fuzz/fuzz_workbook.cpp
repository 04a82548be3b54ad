// Workbook bytes of any kind: read as a workbook, each of its first sheets,
// and as a sheet's XML to write cells into. Nothing may crash or leak; a bad
// workbook is an AppError.

#include "base/AppError.h"
#include "workbook/WorkbookReader.h"
#include "workbook/XlsxCopy.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int sheet = 0; sheet < 2; ++sheet) {
        try {
            WorkbookReader::fromBytes(QStringLiteral("fuzz.xlsx"), bytes, sheet);
        } catch (const AppError&) {
        }
    }
    XlsxCopy::withCells(bytes, {{0, {{0, QStringLiteral("604-0983")}}},
                                {2, {{1, QString()}, {3, QStringLiteral("a&<b>")}}}});
    return 0;
}
