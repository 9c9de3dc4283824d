#include "engine/java/JavaHost.h"

#include "engine/java/DesktopJavaHost.h"
#include "engine/java/JniJavaHost.h"

namespace Engine {

JavaHost& JavaHost::Of(Runtime& runtime) {
    if (auto* host = runtime.GetSystem<JavaHost>()) return *host;
#ifdef __ANDROID__
    // A phone has real Java: the machine and activity its platform entry handed over.
    return runtime.AddSystem<JniJavaHost>();
#else
    return runtime.AddSystem<DesktopJavaHost>(runtime);
#endif
}

}  // namespace Engine
