#include "scene/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/gl_caps.h"
#include "app/settings.h"
#include "app/shell_state.h"
#include "platform/platform.h"

Scene::Scene() {
    if (!queryGlCaps()) {
        loadFailed = true;
        return;
    }
    if (!checkRequirements()) {
        loadFailed = true;
        return;
    }
}

Scene::~Scene() {}

bool Scene::checkRequirements() {
    struct Requirement {
        bool met;
        const char* english;
        const char* slovak;
    };
    const Requirement requirements[] = {
        {glCaps.hasMultitexture, "GL_ARB_multitexture unsupported !",
         "GL_ARB_multitexture nepodporovany !"},
        {glCaps.maxTextureUnits > 1, "Only one texturing unit, requires minimal 2 units !",
         "Iba jedna texturovacia jednotka, pozadovane su minimalne 2!"},
        {glCaps.hasTextureEnvCombine, "GL_ARB_texture_env_combine unsupported !",
         "GL_ARB_texture_env_combine nepodporovany !"},
        {glCaps.hasTextureEnvDot3, "GL_ARB_texture_env_dot3 unsupported !",
         "GL_ARB_texture_env_dot3 nepodporovany !"},
    };
    for (const Requirement& requirement : requirements) {
        if (!requirement.met) {
            platform().messageBox("ERROR", inLanguage(requirement.english, requirement.slovak),
                                  MessageButtons::Ok, MessageIcon::None, MessageOwner::Window);
            return false;
        }
    }
    return true;
}

void Scene::resize(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
    applyProjection(width, height);
}

void Scene::applyProjection(int width, int height) {
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::renderFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
