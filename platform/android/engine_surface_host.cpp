#include "platform/android/engine_surface_host.h"

#include "app/game_application.h"
#include "engine.h"

namespace quellora::android {
namespace {

// The host owns the engine context of the game on the device. The device
// calls each entry on its renderer's thread, but makes no promise that it
// is always the same one: each entry makes the context current for its
// own length.
class EngineSurfaceHost : public SurfaceHost {
public:
    bool hasView() override {
        qe::EngineContext::Use use(context_);
        return qe::Director::instance().hasView();
    }
    void createView(int width, int height) override {
        qe::EngineContext::Use use(context_);
        qe::Director::instance().setFrameSize(width, height);
    }
    void startApplication() override {
        qe::EngineContext::Use use(context_);
        // The one application object lives as long as the process.
        static GameApplication* app = new GameApplication();
        app->run();
    }
    void recoverContext() override {
        qe::EngineContext::Use use(context_);
        // Software-rendered textures survive a lost context; reloading them
        // from their files restores anything the device dropped. The scene,
        // search paths and sound setting stay as they are.
        qe::TextureCache::instance().reloadAllTextures();
        qe::log(qe::LogLevel::Info, "surface re-created: textures reloaded");
    }

private:
    qe::EngineContext context_;
};

}  // namespace

SurfaceHost& engineSurfaceHost() {
    static EngineSurfaceHost host;
    return host;
}

void installEngineSurfaceHost() { setSurfaceHost(&engineSurfaceHost()); }

}  // namespace quellora::android
