/*
 * Drives the host bridge against a real Java VM whose host classes record the calls they receive.
 * The tests call the bridge, then compare the drained record, the captured log and the
 * pending-exception state with what they expect. The record and the method told to throw live in
 * the Java classes and outlast a test, so the fixture drains the records before each test and
 * resets the throwing method after it.
 */
#include "app/host_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/android/jni_bridge.h"
#include "test_jvm.h"

namespace quellora::android {
namespace {

using test::env;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A second recording class: its showMessage can be called by the bridge, while its other methods
// used here have shapes the bridge must refuse.
constexpr const char* kOldHost = "com/tamro/Quellora/OldQuellora";

// The calls a recording host class saw since the last look, as "name;name;".
std::string takeCalls(const char* className) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    if (cls == nullptr) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        e->ExceptionClear();
        ADD_FAILURE() << className << " is not on the test class path";
        return {};
    }
    jmethodID take = e->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto calls = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
    if (e->ExceptionCheck()) {
        // Describing the exception also clears it, so the clean-up below may go on using JNI.
        e->ExceptionDescribe();
        ADD_FAILURE() << className << ".takeCalls() threw";
        e->DeleteLocalRef(cls);
        return {};
    }
    const char* chars = e->GetStringUTFChars(calls, nullptr);
    // Copied before the release, after which `chars` must not be read.
    std::string result = chars;
    e->ReleaseStringUTFChars(calls, chars);
    // The test thread has no Java caller whose return would free local references, so they are
    // deleted by hand; leftovers would also upset the JNI checker.
    e->DeleteLocalRef(calls);
    e->DeleteLocalRef(cls);
    return result;
}

// Makes the recording host throw from the named method ("" for none).
void failIn(const char* method) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(kHostClass);
    jmethodID fail = e->GetStaticMethodID(cls, "failIn", "(Ljava/lang/String;)V");
    jstring name = e->NewStringUTF(method);
    e->CallStaticVoidMethod(cls, fail, name);
    EXPECT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HostBridge : public testing::Test {
protected:
    void SetUp() override {
        takeCalls(kHostClass);
        takeCalls(kOldHost);
    }
    // Without this, a host method told to throw would go on throwing in the tests that follow.
    void TearDown() override { failIn(""); }
};

TEST_F(HostBridge, EachCallRunsExactlyItsHostMethodOnce) {
    const struct {
        void (*call)();
        const char* method;
    } cases[] = {
        {showAdmobJNI, "showAdmobJNI"},
        {hideAdmobJNI, "hideAdmobJNI"},
        {showAdmobInterstitialAdJNI, "showAdmobInterstitialAdJNI"},
        {showChartBoostJNI, "showChartBoostJNI"},
        {showAlert, "showMessage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        c.call();
        EXPECT_FALSE(env()->ExceptionCheck());
        // Comparing the whole record catches a missing call, a repeated one and a stray one alike:
        // showAlert must leave exactly "showMessage;".
        EXPECT_EQ(takeCalls(kHostClass), std::string(c.method) + ";");
    }
}

TEST_F(HostBridge, MissingClassOrMethodDoesNothingAndLeavesNoException) {
    const struct {
        const char* className;
        const char* method;
    } cases[] = {
        {"com/tamro/Quellora/Missing", "showAdmobJNI"},  // no such class
        {kOldHost, "hideAdmobJNI"},                      // no such method
        {kOldHost, "showAdmobJNI"},                      // takes an argument
        {kOldHost, "showAdmobInterstitialAdJNI"},        // returns a value
        {kOldHost, "showChartBoostJNI"},                 // not static
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        CaptureStderr();
        // Called by class and method name, since the named wrappers cannot be pointed at another
        // class.
        const bool ran = callStaticVoid(c.className, c.method);
        const std::string log = GetCapturedStderr();
        EXPECT_FALSE(ran);
        EXPECT_FALSE(env()->ExceptionCheck());
        EXPECT_TRUE(contains(log, std::string(c.className) + "." + c.method + "() not called"))
            << log;
        // The refused methods must not have run at all, not merely have been reported as failures.
        EXPECT_EQ(takeCalls(kOldHost), "");
    }
    // The older host is reachable: the misses above are down to the methods' shapes.
    EXPECT_TRUE(callStaticVoid(kOldHost, "showMessage"));
    EXPECT_EQ(takeCalls(kOldHost), "showMessage;");
}

TEST_F(HostBridge, ExceptionFromTheHostIsLoggedAndCleared) {
    failIn("showMessage");
    CaptureStderr();
    showAlert();
    const std::string log = GetCapturedStderr();
    EXPECT_FALSE(env()->ExceptionCheck());
    // The host records the call before it throws, so the name still appears.
    EXPECT_EQ(takeCalls(kHostClass), "showMessage;");
    EXPECT_TRUE(contains(log, "com/tamro/Quellora/Quellora.showMessage() threw")) << log;
    EXPECT_TRUE(contains(log, "showMessage failed in the host")) << log;

    // A later call must get through, which shows that the failure did not disable the bridge.
    hideAdmobJNI();
    EXPECT_EQ(takeCalls(kHostClass), "hideAdmobJNI;");
}

// -Xcheck:jni reports leaked local references and exceptions left unchecked
// as warnings on stdout; every path through the bridge must keep it silent.
TEST_F(HostBridge, KeepsTheJniCheckerSilentOnEveryPath) {
    failIn("showChartBoostJNI");
    const std::string round =
        "showAdmobJNI;hideAdmobJNI;showAdmobInterstitialAdJNI;showChartBoostJNI;showMessage;";
    std::string expected;
    CaptureStdout();
    CaptureStderr();
    // Seven bridge calls a round make 70 in all, so a local reference leaked on each would pile up
    // where a single pass might go unnoticed.
    for (int i = 0; i < 10; ++i) {
        showAdmobJNI();
        hideAdmobJNI();
        showAdmobInterstitialAdJNI();
        showChartBoostJNI();  // throws
        showAlert();
        callStaticVoid("com/tamro/Quellora/Missing", "showAdmobJNI");
        callStaticVoid(kOldHost, "hideAdmobJNI");
        // Five names a round: the throwing call is recorded too, while the missing class and the
        // refused method add nothing.
        expected += round;
    }
    // The log is expected here and dropped; reading it also ends the capture.
    GetCapturedStderr();
    const std::string checker = GetCapturedStdout();
    EXPECT_FALSE(contains(checker, "WARNING")) << checker;
    EXPECT_EQ(takeCalls(kHostClass), expected);
}

TEST_F(HostBridge, AttachesAForeignThreadAndDetachesItWhenItEnds) {
    // Starts as the opposite of the expected value, so the check below fails if the worker never
    // sets it.
    bool attachedBefore = true;
    jobject javaThread = nullptr;
    std::thread worker([&] {
        void* unused = nullptr;
        attachedBefore = test::vm()->GetEnv(&unused, JNI_VERSION_1_4) == JNI_OK;
        // The first bridge call on this thread is what attaches it; currentEnv() then yields the
        // environment used below.
        hideAdmobJNI();
        JNIEnv* e = currentEnv();
        ASSERT_NE(e, nullptr);
        jclass threadClass = e->FindClass("java/lang/Thread");
        jmethodID current =
            e->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jobject self = e->CallStaticObjectMethod(threadClass, current);
        ASSERT_FALSE(e->ExceptionCheck());
        // Local references belong to their thread and end with its attachment, so only a global
        // one can be examined after the join.
        javaThread = e->NewGlobalRef(self);
        e->DeleteLocalRef(self);
        e->DeleteLocalRef(threadClass);
    });
    worker.join();

    EXPECT_FALSE(attachedBefore);
    EXPECT_EQ(takeCalls(kHostClass), "hideAdmobJNI;");
    // An ASSERT in the worker leaves only the lambda, so the test must check for itself that the
    // thread object was obtained.
    ASSERT_NE(javaThread, nullptr);
    jclass threadClass = env()->GetObjectClass(javaThread);
    jmethodID isAlive = env()->GetMethodID(threadClass, "isAlive", "()Z");
    // Java counts an attached thread as alive until it detaches, so false here proves the detach
    // took place.
    EXPECT_FALSE(env()->CallBooleanMethod(javaThread, isAlive));
    EXPECT_FALSE(env()->ExceptionCheck());
    env()->DeleteLocalRef(threadClass);
    env()->DeleteGlobalRef(javaThread);
}

TEST_F(HostBridge, ReachesJavaOnlyOnceTheLibraryIsLoaded) {
    setJavaVM(nullptr);
    CaptureStderr();
    showAdmobJNI();
    const std::string log = GetCapturedStderr();
    EXPECT_TRUE(contains(log, "showAdmobJNI() not called: no Java VM")) << log;

    // Puts the VM back as loading the library does; the tests that run later need it as well.
    EXPECT_EQ(JNI_OnLoad(test::vm(), nullptr), JNI_VERSION_1_4);
    showAdmobJNI();
    // One name, not two: the call made without a VM was dropped, not kept for later.
    EXPECT_EQ(takeCalls(kHostClass), "showAdmobJNI;");
}

}  // namespace
}  // namespace quellora::android
