#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// A fuzz input as the two texts it can be: its bytes read as UTF-8, and read
// as UTF-16 units, which reach every unit, lone surrogates included.
template <typename Check> void checkAsTexts(const uint8_t* data, size_t size, Check check) {
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    check(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
}
