/*
 * Triggers Fontconfig's one-time initialization; repeated calls find it already loaded.
 */
#include "gui/ui/FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace FontconfigWarmUp {

void load() {
    FcInit();
}

} // namespace FontconfigWarmUp
