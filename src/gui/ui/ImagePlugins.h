#pragma once

// Qt reads an image file only after it has loaded every image format plugin
// to ask whether it reads the file, a few milliseconds the first time. The
// menu bar reads its extension button's image when it is made: load() on a
// thread of its own, started once the application object exists, loads the
// plugins meanwhile.
namespace ImagePlugins {

void load();

} // namespace ImagePlugins
