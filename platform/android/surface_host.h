// What the native start-up glue needs from the engine when the host's
// drawing surface appears. The engine implements it and installs it before
// the renderer reports its first surface.
#pragma once

namespace quellora::android {

struct SurfaceHost {
    virtual ~SurfaceHost() = default;
    // Whether the director has a GL view already (the surface was re-created).
    virtual bool hasView() = 0;
    // Sets the shared GL view's frame size, in pixels, and gives it to the director.
    virtual void createView(int width, int height) = 0;
    // Creates the single GameApplication and runs it (the launch sequence).
    virtual void startApplication() = 0;
    // After the GL context was lost: invalidate the GL state cache, re-initialise
    // shaders and primitive drawing, reload cached textures, post the
    // come-to-foreground notification and set the GL defaults again.
    virtual void recoverContext() = 0;
};

// Installs the host the renderer entry drives; null uninstalls it. Not owned.
void setSurfaceHost(SurfaceHost* host);

}  // namespace quellora::android
