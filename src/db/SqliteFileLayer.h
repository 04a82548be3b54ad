#pragma once

namespace sqlite {

// The name of the program's file layer, which every connection opens its file
// through.
constexpr const char* vfsName = "zanfirel";

// Configures the engine and registers the file layer, on the first call.
void configureOnce();

} // namespace sqlite
