// What the JNI entry points of the Android build share: the VM the library
// was loaded into, the calling thread's env, and one guarded static call.
#pragma once

#include <jni.h>

namespace quellora::android {

// The host activity; the five host-bridge calls go to its static methods.
inline constexpr const char* kHostClass = "com/tamro/Quellora/Quellora";

// Remembers the VM (set from JNI_OnLoad). Null makes every Java call a no-op.
void setJavaVM(JavaVM* vm);

// The calling thread's env. A thread that is not attached yet is attached,
// and detached again when it ends. Null when there is no VM or attaching fails.
JNIEnv* currentEnv();

// Calls the static `void method()` of `className` (JNI form, "a/b/C").
// A class or method that cannot be found, or an exception the method throws,
// is logged and cleared, so the caller never returns into Java with an
// exception pending. Returns whether the method ran and returned normally.
bool callStaticVoid(const char* className, const char* method);

// One warning line in the platform log (logcat on a device, stderr elsewhere).
void logWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quellora::android
