/*
 * Sends the Android activity to the back through JNI calls; on other platforms it does nothing.
 */
#include "engine/platform/LeaveGame.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace Engine {

#ifdef __ANDROID__
// activity.moveTaskToBack(true), on the activity SDL runs in.
void LeaveGame() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return;
    const jclass type = env->GetObjectClass(activity);
    if (const jmethodID moveTaskToBack = env->GetMethodID(type, "moveTaskToBack", "(Z)Z"))
        env->CallBooleanMethod(activity, moveTaskToBack, JNI_TRUE);
    // GetMethodID throws when it finds no such method, and an exception left pending would upset
    // later JNI calls.
    if (env->ExceptionCheck()) env->ExceptionClear();
    // Native code that does not return to Java must drop its local references itself, or they pile
    // up.
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(activity);
}
#else
void LeaveGame() {}
#endif

}  // namespace Engine
