// The one JVM the Android tests share (a process can create only one). It is
// started before the first test, with the recording host classes on its class
// path, and the library's JNI_OnLoad has been run on it.
#pragma once

#include <jni.h>

namespace quellora::android::test {

JavaVM* vm();
JNIEnv* env();  // the main test thread's env

}  // namespace quellora::android::test
