/*
 * Turns a model file into objects ready to draw, all within the constructor. Geometry is read and
 * placed, then gets its normals and textures; axes are converted before the tangent steps, so
 * those work in the axes that are drawn. If reading fails, the lists stay empty and the drawing
 * loops do nothing.
 */
#include "model_gl/model3ds.h"

#include <new>

#include "model3ds/flat_map_frames.h"
#include "model_import/model_file.h"

Model3ds::Model3ds(const std::string& path, const ModelOptions& options, const GlCaps& caps,
                   LoadReport& report)
    : buildFaceLinks(options.faceLinks == FaceLinks::Build),
      flatNormals(options.normals == ModelNormals::Flat),
      caps(caps) {
    const bool bumpMaps = options.bumpMaps == BumpMaps::Load;
    ModelFile file;
    if (!readModelFile(path, file, report)) {
        return;
    }
    // Only materials and objects are moved out; file.up and file.pictures are still needed below.
    materials = std::move(file.materials);
    objects = std::move(file.objects);
    placeModel(objects, options.placement, file.up);
    if (buildFaceLinks) {
        try {
            for (ModelObject& object : objects) {
                computeFaceLinks(object);
            }
        } catch (const std::bad_alloc&) {
            report.markFailed();
            return;
        }
    }
    for (ModelObject& object : objects) {
        // A failure ends this loop, not the load: drawing sends normals only when their count
        // matches, and bumpSurface turns away objects without a full frame.
        if (!computeNormals(object, options.normals, options.faceLinks)) {
            break;
        }
    }
    // The texture loads have said what went wrong.
    if (!loadMaterialTextures(path, file.pictures, options.filter, options.bumpMaps,
                              options.normalMapLevels, report)) {
        report.markFailed();
    }
    for (ModelObject& object : objects) {
        convertAxes(object);
    }
    if (bumpMaps) {
        for (ModelObject& object : objects) {
            if (!computeTangentSpace(object, options.normals)) {
                break;
            }
        }
        // Objects without a colour texture are lit per pixel through a flat normal map, which
        // needs only an orthonormal frame about each normal.
        for (ModelObject& object : objects) {
            if (!object.hasTexture && !computeFlatMapFrames(object, options.normals)) {
                break;
            }
        }
        // An object left without a flat map or plain base gets no surface from bumpSurface, so the
        // bump passes skip it.
        if (!makePlainTextures(report)) {
            report.markFailed();
        }
    }
}

Model3ds::~Model3ds() = default;
