#pragma once

// Fontconfig reads its configuration and the caches of every installed font
// the first time a program measures text, some ten milliseconds. load() on a
// thread of its own, started before the application object, does that while
// the application connects to the display; join it before the first window
// measures text, so that only one thread ever loads the configuration.
namespace FontconfigWarmUp {

void load();

} // namespace FontconfigWarmUp
