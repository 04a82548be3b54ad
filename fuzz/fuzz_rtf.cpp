// libFuzzer target: the RTF reader on any bytes.

#include "rtf/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One document for every input, as the viewer reads each file into its
    // one document: the reader clears it first.
    static QTextDocument document;
    RtfReader::read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                    document);
    return 0;
}
