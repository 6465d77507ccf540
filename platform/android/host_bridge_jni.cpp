// The host bridge over JNI: each call runs one static method of the host
// activity on the calling thread.
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "app/host_bridge.h"
#include "platform/android/jni_bridge.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace quellora::android {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// A thread attached here must detach before it ends: the VM would otherwise
// keep it as a live Java thread (and a device aborts the process).
struct ThreadAttachment {
    // Stays null on a thread that was attached elsewhere, such as one Java started, so only
    // attachments made by currentEnv are undone here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

}  // namespace

void logWarning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
#ifdef __ANDROID__
    __android_log_vprint(ANDROID_LOG_WARN, "Quellora", fmt, args);
#else
    std::fputs("Quellora: ", stderr);
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
#endif
    va_end(args);
}

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

// Asks for the env first and attaches only a thread the VM reports as detached, so repeated calls
// on one thread attach it once.
JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    // Android's jni.h takes a JNIEnv** here, the desktop JDK's a void**, hence the two forms.
    const jint rc = vm->AttachCurrentThread(&attached, nullptr);
#else
    const jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (rc != JNI_OK) return nullptr;
    // Set only after success: it arms the detach that runs when this thread ends.
    t_attachment.vm = vm;
    return attached;
}

bool callStaticVoid(const char* className, const char* method) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        logWarning("%s.%s() not called: no Java VM for this thread", className, method);
        return false;
    }
    jclass cls = env->FindClass(className);
    if (cls == nullptr) {
        // A failed lookup leaves a Java exception pending, and few JNI calls are allowed until it
        // is cleared.
        env->ExceptionClear();
        logWarning("%s.%s() not called: class cannot be loaded", className, method);
        return false;
    }
    bool ran = false;
    const jmethodID id = env->GetStaticMethodID(cls, method, "()V");
    if (id == nullptr) {
        env->ExceptionClear();
        logWarning("%s.%s() not called: no such static method", className, method);
    } else {
        env->CallStaticVoidMethod(cls, id);
        // The call returns nothing, so a pending exception is the only sign that the method threw.
        if (env->ExceptionCheck()) {
            logWarning("%s.%s() threw:", className, method);
            env->ExceptionDescribe();  // prints the stack trace and clears it
            env->ExceptionClear();
        } else {
            ran = true;
        }
    }
    // Freed here because a natively attached thread has no return to Java that would otherwise
    // drop the reference.
    env->DeleteLocalRef(cls);
    return ran;
}

}  // namespace quellora::android

using quellora::android::callStaticVoid;
using quellora::android::kHostClass;

extern "C" {
void showAdmobJNI() { callStaticVoid(kHostClass, "showAdmobJNI"); }
void hideAdmobJNI() { callStaticVoid(kHostClass, "hideAdmobJNI"); }
void showAdmobInterstitialAdJNI() { callStaticVoid(kHostClass, "showAdmobInterstitialAdJNI"); }
void showChartBoostJNI() { callStaticVoid(kHostClass, "showChartBoostJNI"); }
// The Java method is named showMessage, unlike this function; a name that does not match shows up
// only as a logged warning, since the result is dropped.
void showAlert() { callStaticVoid(kHostClass, "showMessage"); }
}
