/*
 * Checks how the surface-created entry picks its host calls, using a fake host that writes each
 * call into one string. Comparing that string checks the calls, their order and the sizes passed.
 * The first surface creates the view and starts the application; later ones, seen by hasView(),
 * only recover the context.
 */
#include "platform/android/native_glue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/android/surface_host.h"
#include "test_jvm.h"

namespace quellora::android {
namespace {

// Stands in for the engine; like the director, it has a view once one was created.
struct FakeSurfaceHost : SurfaceHost {
    bool view = false;
    std::string events;

    bool hasView() override { return view; }
    void createView(int width, int height) override {
        view = true;
        events += "createView " + std::to_string(width) + "x" + std::to_string(height) + ";";
    }
    void startApplication() override { events += "startApplication;"; }
    void recoverContext() override { events += "recoverContext;"; }
};

class SurfaceGlue : public testing::Test {
protected:
    // The installed host is a member of this fixture, so it is taken out before the fixture is
    // destroyed and the pointer dangles.
    void TearDown() override { setSurfaceHost(nullptr); }
    static void surfaceCreated(int width, int height) {
        Java_com_tamro_Quellora_QuelloraRenderer_nativeInit(test::env(), nullptr, width, height);
    }
    FakeSurfaceHost host;
};

TEST_F(SurfaceGlue, FirstSurfaceCreatesTheViewThenStartsTheApplication) {
    setSurfaceHost(&host);
    surfaceCreated(720, 1280);
    EXPECT_EQ(host.events, "createView 720x1280;startApplication;");
}

TEST_F(SurfaceGlue, RecreatedSurfaceOnlyRecoversTheContext) {
    setSurfaceHost(&host);
    surfaceCreated(720, 1280);
    // Drops the first creation's events, leaving only those of the two later surfaces.
    host.events.clear();
    // Even a changed size must not create a second view: the expected string holds no createView.
    surfaceCreated(1280, 720);
    surfaceCreated(720, 1280);
    EXPECT_EQ(host.events, "recoverContext;recoverContext;");
}

TEST_F(SurfaceGlue, SurfaceWithoutAHostIsLoggedAndIgnored) {
    testing::internal::CaptureStderr();
    surfaceCreated(720, 1280);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("surface created (720x1280) but no surface host is installed"),
              std::string::npos)
        << log;

    // Nothing was remembered: a host installed later still sees a first creation.
    setSurfaceHost(&host);
    surfaceCreated(720, 1280);
    EXPECT_EQ(host.events, "createView 720x1280;startApplication;");
}

}  // namespace
}  // namespace quellora::android
