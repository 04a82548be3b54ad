/*
 * Loads libzip on first use and looks its functions up by name, throwing when either the library
 * or the function is absent.
 */
#include "import/Libzip.h"

#include "base/AppError.h"

#include <dlfcn.h>

namespace Libzip {

namespace {

void* library() {
    // The result is kept even when null, so a failed load is not tried again.
    static void* const handle = dlopen(ZANFIREL_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

} // namespace

bool loaded() {
    return library() != nullptr;
}

void* symbol(const char* name) {
    void* const function = library() ? dlsym(library(), name) : nullptr;
    if (!function)
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("zip 書庫を読むライブラリ (%1) に関数 %2 がありません。")
                           .arg(QStringLiteral(ZANFIREL_LIBZIP_SONAME), QString::fromUtf8(name)));
    return function;
}

} // namespace Libzip
