#include "platform/android/engine_surface_host.h"

#include "app/game_application.h"
#include "engine.h"

namespace quellora::android {
namespace {

class EngineSurfaceHost : public SurfaceHost {
public:
    bool hasView() override { return qe::Director::instance().hasView(); }
    void createView(int width, int height) override {
        qe::Director::instance().setFrameSize(width, height);
    }
    void startApplication() override {
        // The one application object lives as long as the process.
        static GameApplication* app = new GameApplication();
        app->run();
    }
    void recoverContext() override {
        // Software-rendered textures survive a lost context; reloading them
        // from their files restores anything the device dropped. The scene,
        // search paths and sound setting stay as they are.
        qe::TextureCache::instance().reloadAllTextures();
        qe::log(qe::LogLevel::Info, "surface re-created: textures reloaded");
    }
};

}  // namespace

SurfaceHost& engineSurfaceHost() {
    static EngineSurfaceHost host;
    return host;
}

void installEngineSurfaceHost() { setSurfaceHost(&engineSurfaceHost()); }

}  // namespace quellora::android
