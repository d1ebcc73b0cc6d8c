#pragma once
// The one scene: owns the assets and cameras, checks the hardware at construction and draws
// each frame. The user-controlled demo state lives outside it and survives a rebuild.

#include "app/frame_timer.h"

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void resize(int width, int height);
    void applyProjection(int width, int height);
    void renderFrame();

    int viewportWidth = 0;
    int viewportHeight = 0;

private:
    // Shows a requirement failure and sets loadFailed; false when the check failed.
    bool checkRequirements();

    FrameTimer timer;
    float frameRate = 200.0f;
    RateMeter rateMeter;
    float farPlane = 100.0f;
};
