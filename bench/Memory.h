#pragma once

#include <QByteArray>
#include <QFile>

// The process's memory as /proc/self/status tells it.
namespace Memory {

// A line of /proc/self/status in KiB, such as VmRSS or VmHWM; -1 when missing.
inline long statusKiB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<qsizetype>(qstrlen(key)) + 1)
                .trimmed()
                .split(' ')[0]
                .toLong();
    return -1;
}

inline long residentKiB() {
    return statusKiB("VmRSS:");
}

// The peak resident size since the last resetPeak().
inline long peakKiB() {
    return statusKiB("VmHWM:");
}

// Makes the peak the present resident size.
inline void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline double mebibytes(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

} // namespace Memory
