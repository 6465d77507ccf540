// The surface-created entry driving the real engine and game: the first
// surface launches the game, a re-created one keeps scene and settings.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine.h"
#include "platform/android/engine_surface_host.h"
#include "platform/android/native_glue.h"
#include "test_jvm.h"

namespace quellora::android {
namespace {

TEST(EngineSurface, FirstSurfaceLaunchesTheGameAndARecreatedOneKeepsIt) {
    qe::FileUtils::instance().setAssetRoot(QUELLORA_TEST_ASSETS);
    qe::UserDefault::instance().setFilePath(testing::TempDir() + "/quellora-surface/settings.txt");
    installEngineSurfaceHost();

    Java_com_tamro_Quellora_QuelloraRenderer_nativeInit(test::env(), nullptr, 720, 1280);
    auto& director = qe::Director::instance();
    ASSERT_TRUE(director.hasView());
    EXPECT_EQ(director.getWinSize(), qe::Size(720, 1280));
    EXPECT_EQ(qe::FileUtils::instance().searchPaths().size(), 34u);
    qe::Scene* scene = director.getRunningScene();
    ASSERT_NE(scene, nullptr);

    m_nVoiceState = 1;  // as if the player had muted meanwhile
    Java_com_tamro_Quellora_QuelloraRenderer_nativeInit(test::env(), nullptr, 720, 1280);
    EXPECT_EQ(director.getRunningScene(), scene);
    EXPECT_EQ(m_nVoiceState, 1);
    EXPECT_EQ(director.getWinSize(), qe::Size(720, 1280));

    setSurfaceHost(nullptr);
    director.reset();
}

}  // namespace
}  // namespace quellora::android
