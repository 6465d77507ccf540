// Entry points the Java side calls into the native library. JNI_OnLoad,
// which stores the VM and reports JNI 1.4, is declared by jni.h.
#pragma once

#include <jni.h>

extern "C" {
// QuelloraRenderer.nativeInit(int width, int height), called on the GL thread
// whenever the renderer's surface is created, with its size in pixels.
JNIEXPORT void JNICALL Java_com_tamro_Quellora_QuelloraRenderer_nativeInit(JNIEnv* env,
                                                                           jobject renderer,
                                                                           jint width, jint height);
}
