#pragma once

#include <QByteArray>
#include <QtGlobal>

// Programs that drive real windows without a screen (tests, the refresh
// driver, benchmarks) use the offscreen platform unless one is asked for.
// Called before the application object is made.
inline void useOffscreenUnlessAsked() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
