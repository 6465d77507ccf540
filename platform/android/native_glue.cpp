#include "platform/android/native_glue.h"

#include <atomic>

#include "platform/android/jni_bridge.h"
#include "platform/android/surface_host.h"

namespace quellora::android {
namespace {
std::atomic<SurfaceHost*> g_surfaceHost{nullptr};
}

void setSurfaceHost(SurfaceHost* host) { g_surfaceHost.store(host); }

}  // namespace quellora::android

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    quellora::android::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void JNICALL Java_com_tamro_Quellora_QuelloraRenderer_nativeInit(
    JNIEnv* /*env*/, jobject /*renderer*/, jint width, jint height) {
    using namespace quellora::android;
    SurfaceHost* host = g_surfaceHost.load();
    if (host == nullptr) {
        logWarning("surface created (%dx%d) but no surface host is installed", width, height);
        return;
    }
    // The launch runs once; a re-created surface only brings the GL state back
    // and the running scene carries on.
    if (host->hasView()) {
        host->recoverContext();
        return;
    }
    host->createView(width, height);
    host->startApplication();
}
