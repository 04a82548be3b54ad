#pragma once

#include "base/ProgramName.h"

#include <QSettings>

// The user's settings of the program, in the user's configuration directory
// ($XDG_CONFIG_HOME/Zanfirel/Zanfirel.conf): only what a desktop user expects
// to be remembered, never anything the data depends on.
class UserSettings : public QSettings {
public:
    UserSettings()
        : QSettings(programName(), programName()) {}
};
