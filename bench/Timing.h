#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double elapsedMs(const std::function<void()>& action) {
    QElapsedTimer t;
    t.start();
    action();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Medians of two actions timed in turns, so that a machine that is faster or
// slower for a while weighs on both alike; `between`, untimed, before each turn.
inline std::pair<double, double> medianMsInTurns(int runs, const std::function<void()>& first,
                                                 const std::function<void()>& second,
                                                 const std::function<void()>& between = {}) {
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < runs; ++i) {
        if (between)
            between();
        a.push_back(elapsedMs(first));
        b.push_back(elapsedMs(second));
    }
    return {median(a), median(b)};
}

// Median wall-clock milliseconds of `runs` calls of the action.
inline double medianMs(int runs, const std::function<void()>& action) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(elapsedMs(action));
    return median(ms);
}

// The number of runs given as "--runs N" on the command line, else the default.
inline int runsFrom(int argc, char** argv, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--runs"))
            if (const int n = QString::fromLocal8Bit(argv[i + 1]).toInt(); n > 0)
                return n;
    return fallback;
}
