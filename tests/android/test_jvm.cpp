#include "test_jvm.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace quellora::android::test {
namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

class JvmEnvironment : public testing::Environment {
public:
    // Once per process: a VM cannot be created again, not even after it was
    // destroyed, so it lives until the process ends (also across --gtest_repeat).
    void SetUp() override {
        if (g_vm != nullptr) return;
        std::string classPath = std::string("-Djava.class.path=") + QUELLORA_TEST_CLASS_DIR;
        // Misuse of JNI is fatal; leaked local refs and unchecked exceptions are reported.
        std::string checkJni = "-Xcheck:jni";
        std::string noSignals = "-Xrs";  // leave SIGINT/SIGTERM to the test runner
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {checkJni.data(), nullptr}, {noSignals.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = std::size(options);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
        g_env = static_cast<JNIEnv*>(env);
        ASSERT_EQ(JNI_OnLoad(g_vm, nullptr), JNI_VERSION_1_4);
    }
};

[[maybe_unused]] testing::Environment* const kJvm =
    testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* vm() { return g_vm; }
JNIEnv* env() { return g_env; }

}  // namespace quellora::android::test
