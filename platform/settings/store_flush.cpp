#include "platform/settings/store_flush.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rm {

void FlushStoreAfterCommit() {
#ifdef __EMSCRIPTEN__
    // The page script copies only when a file of the store changed, and
    // never starts a copy while one is still on its way.
    EM_ASM({ if (Module.rmFlushStore) Module.rmFlushStore(); });
#endif
}

}  // namespace rm
