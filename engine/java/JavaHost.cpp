#include "engine/java/JavaHost.h"

#include "engine/java/DesktopJavaHost.h"

namespace Engine {

JavaHost& JavaHost::Of(Runtime& runtime) {
    if (auto* host = runtime.GetSystem<JavaHost>()) return *host;
    return runtime.AddSystem<DesktopJavaHost>(runtime);
}

}  // namespace Engine
