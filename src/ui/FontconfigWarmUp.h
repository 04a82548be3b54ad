#pragma once

#include <thread>

// Fontconfig reads its configuration and the caches of every installed font
// the first time a program measures text, some ten milliseconds. Made before
// the application object, this does that on a thread of its own while the
// application connects to the display; wait() before the first window
// measures text, so that only one thread ever loads the configuration.
class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    void wait();

private:
    std::thread thread_;
};
