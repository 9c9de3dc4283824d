/*
 * Calls the page's persist hook in Emscripten builds, if the page defines one.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

void PersistWrittenFiles() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.tolvanePersist) Module.tolvanePersist("write");
    });
#endif
}

}  // namespace Engine
