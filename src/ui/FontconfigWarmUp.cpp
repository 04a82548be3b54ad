/*
 * Runs FcInit on a thread that wait or the destructor joins, only once.
 */
#include "ui/FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

FontconfigWarmUp::FontconfigWarmUp()
    : thread_([] { FcInit(); }) {}

FontconfigWarmUp::~FontconfigWarmUp() {
    wait();
}

void FontconfigWarmUp::wait() {
    if (thread_.joinable())
        thread_.join();
}
