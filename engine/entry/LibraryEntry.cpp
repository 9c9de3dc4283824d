#include "engine/entry/ProgramEntry.h"

#ifdef __ANDROID__
#include "engine/java/JniJavaHost.h"

#include <jni.h>

#include <exception>
#endif

#include <SDL.h>

// Exported under its C name: the host finds it by name in the loaded library.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
#ifdef __ANDROID__
    // Every Java call (the adverts) goes through the app's own machine and activity.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK) {
        Engine::JniJavaHost::AdoptVirtualMachine(vm);
        if (auto* activity = static_cast<jobject>(SDL_AndroidGetActivity())) {
            try {
                Engine::JniJavaHost::AdoptActivity(activity);
            } catch (const std::exception& failure) {
                SDL_Log("tolvane: the activity's classes cannot be reached: %s", failure.what());
            }
            env->DeleteLocalRef(activity);
        }
    }
#endif
    return ProgramMain(argc, argv);
}
