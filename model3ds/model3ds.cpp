/*
 * Builds the whole model in its constructor, where the order matters: face links come before
 * normals, which write plane equations into them, and tangent frames come last, from vertices and
 * normals already turned to the drawing axes.
 */
#include "model3ds/model3ds.h"

#include <new>

#include "app/shell_state.h"
#include "model3ds/reader3ds.h"

Model3ds::Model3ds(const std::string& path, TextureFilter filterMode, bool flatNormals,
                   bool buildFaceLinks, bool bumpMaps)
    : buildFaceLinks(buildFaceLinks), flatNormals(flatNormals) {
    if (!read3dsFile(path, materials, objects)) {
        return;
    }
    if (buildFaceLinks) {
        try {
            for (ModelObject& object : objects) {
                computeFaceLinks(object);
            }
        } catch (const std::bad_alloc&) {
            loadFailed = true;
            return;
        }
    }
    for (ModelObject& object : objects) {
        // False means memory ran out: the objects after this one are not attempted, yet the
        // constructor carries on.
        if (!computeNormals(object, flatNormals, buildFaceLinks)) {
            break;
        }
    }
    if (!loadMaterialTextures(path, filterMode, bumpMaps)) {
        loadFailed = true;
    }
    for (ModelObject& object : objects) {
        convertAxes(object);
    }
    if (bumpMaps) {
        for (ModelObject& object : objects) {
            if (!computeTangentSpace(object, flatNormals)) {
                break;
            }
        }
    }
}

Model3ds::~Model3ds() = default;
