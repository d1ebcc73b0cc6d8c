/*
 * Derives an object's lighting geometry from its vertices and faces: neighbours across edges, face
 * planes, normals, the turn to drawing axes and tangent frames. Normals and tangents are both
 * summed over the faces around a vertex, found through one shared index. Planes are filled only
 * into links that already exist, and tangents need one normal per vertex, so links, normals, axes
 * and tangents are computed in that order. Each face corner must index a vertex of the object.
 */
#include "model3ds/model_data.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

Vector3 normalized(Vector3 v) {
    v.normalize();
    return v;
}

// The faces around each vertex, gathered in one pass over the faces: the faces of vertex v are
// faces[first[v]] .. faces[first[v + 1] - 1], in ascending order, each face listed once even
// when it names the vertex at more than one corner.
struct VertexFaces {
    std::vector<int32_t> first;
    std::vector<int32_t> faces;

    // Two passes, count then place. Faces (0,1,2) and (0,2,3) over four vertices give counts 2, 1,
    // 2, 1, so first becomes 0, 2, 3, 5, 6 and faces becomes 0, 1, 0, 0, 1, 1.
    explicit VertexFaces(const ModelObject& object) : first(object.vertexCount + 1, 0) {
        auto forEachCorner = [&](auto&& visit) {
            for (int32_t f = 0; f < object.faceCount; ++f) {
                const ModelFace& face = object.faces[f];
                for (int k = 0; k < 3; ++k) {
                    const bool repeated =
                        (k > 0 && face[k] == face[0]) || (k > 1 && face[k] == face[1]);
                    if (!repeated) {
                        visit(face[k], f);
                    }
                }
            }
        };
        // Counting one slot up keeps first[0] at 0, so the running sum below yields start offsets
        // directly.
        forEachCorner([&](uint16_t vertex, int32_t) { ++first[vertex + 1]; });
        for (size_t v = 1; v < first.size(); ++v) {
            first[v] += first[v - 1];
        }
        faces.resize(first.back());
        // The write positions advance in a copy, because first must keep the starts.
        std::vector<int32_t> next(first.begin(), first.end() - 1);
        forEachCorner([&](uint16_t vertex, int32_t f) { faces[next[vertex]++] = f; });
    }

    template <typename Visit>
    void forEachFace(int32_t vertex, Visit&& visit) const {
        for (int32_t i = first[vertex]; i < first[vertex + 1]; ++i) {
            visit(faces[i]);
        }
    }
    int32_t count(int32_t vertex) const { return first[vertex + 1] - first[vertex]; }
};

}  // namespace

// Links faces that share an edge, whichever way each runs along it. With faces (0,1,2) and
// (2,1,3), edge 1-2 is corner 1 of face 0 and corner 0 of face 1, so those two slots point at each
// other. A slot without a partner stays -1; the plane stays zero until computeNormals.
void computeFaceLinks(ModelObject& object) {
    object.faceLinks.assign(object.faceCount, FaceLink{{-1, -1, -1}, 0, 0, 0, 0});

    // Every corner's edge under a direction-free key, sorted by key, then face, then corner: the
    // later faces sharing an edge are a run of this list.
    struct Edge {
        uint32_t key;
        int32_t face;
        int32_t corner;
    };
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(object.faceCount) * 3);
    for (int32_t f = 0; f < object.faceCount; ++f) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t p = object.faces[f][k];
            const uint32_t q = object.faces[f][(k + 1) % 3];
            // The smaller index goes in the high half, so 1-2 and 2-1 both give 65538; 16-bit
            // indices cannot collide.
            edges.push_back({std::min(p, q) << 16 | std::max(p, q), f, k});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
        return x.key != y.key     ? x.key < y.key
               : x.face != y.face ? x.face < y.face
                                  : x.corner < y.corner;
    });
    // Where each face's corner sits in the sorted list.
    std::vector<int32_t> position(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        position[static_cast<size_t>(edges[i].face) * 3 + edges[i].corner] =
            static_cast<int32_t>(i);
    }

    // Only later faces are searched for, so the last face needs no turn of its own.
    for (int32_t b = 0; b + 1 < object.faceCount; ++b) {
        for (int l = 0; l < 3; ++l) {
            if (object.faceLinks[b].neighbours[l] != -1) {
                continue;
            }
            size_t i = position[static_cast<size_t>(b) * 3 + l];
            const uint32_t key = edges[i].key;
            // Passes over this face's own entries, so a face naming one edge twice never becomes
            // its own neighbour.
            while (i < edges.size() && edges[i].key == key && edges[i].face <= b) {
                ++i;
            }
            for (; i < edges.size() && edges[i].key == key; ++i) {
                // The last face of the run wins here: when faces 0, 1 and 2 share an edge, 0 ends
                // up pointing at 2, while 1 and 2 both point at 0.
                object.faceLinks[b].neighbours[l] = edges[i].face;
                object.faceLinks[edges[i].face].neighbours[edges[i].corner] = b;
            }
        }
    }
}

// Flat mode replaces the normals with one per face; otherwise there is one per vertex. Running out
// of memory clears them and returns false.
bool computeNormals(ModelObject& object, ModelNormals normals, FaceLinks faceLinks) {
    const bool flatNormals = normals == ModelNormals::Flat;
    const bool buildFaceLinks = faceLinks == FaceLinks::Build;
    try {
        std::vector<Vector3> faceNormals(object.faceCount);
        for (int32_t f = 0; f < object.faceCount; ++f) {
            const ModelFace& face = object.faces[f];
            const Vector3 p0 = object.vertices[face[0]];
            const Vector3 n = cross(object.vertices[face[1]] - p0, object.vertices[face[2]] - p0);
            if (buildFaceLinks && f < static_cast<int32_t>(object.faceLinks.size())) {
                FaceLink& link = object.faceLinks[f];
                const Vector3 plane = normalized(n);
                link.a = plane.x;
                link.b = plane.y;
                link.c = plane.z;
                // Makes ax + by + cz + d zero on the face: normal (0,0,1) through (0,0,5) gives d
                // = -5.
                link.d = -(plane.x * p0.x + plane.y * p0.y + plane.z * p0.z);
            }
            // Unit length here gives each face equal weight in a vertex's mean, whatever its area.
            faceNormals[f] = normalized(n);
        }
        if (flatNormals) {
            object.normals = std::move(faceNormals);
            return true;
        }
        // The file's own normals where they are usable; the mean of the faces where not.
        std::vector<bool> derive(object.vertexCount, true);
        if (object.normals.size() == static_cast<size_t>(object.vertexCount)) {
            for (int32_t v = 0; v < object.vertexCount; ++v) {
                const float length = object.normals[v].length();
                // Zero, infinite and NaN lengths all fail this test and leave the vertex to be
                // derived.
                if (length > 0.0f && std::isfinite(length)) {
                    object.normals[v].normalize();
                    derive[v] = false;
                }
            }
            if (std::find(derive.begin(), derive.end(), true) == derive.end()) {
                return true;
            }
        } else {
            object.normals.assign(object.vertexCount, Vector3(0, 0, 0));
        }
        const VertexFaces around(object);
        for (int32_t v = 0; v < object.vertexCount; ++v) {
            const int32_t count = around.count(v);
            if (!derive[v]) {
                continue;
            }
            // Drops the unusable value first, so a vertex that belongs to no face ends with a zero
            // normal.
            object.normals[v] = Vector3(0, 0, 0);
            if (count == 0) {
                continue;
            }
            Vector3 sum(0, 0, 0);
            around.forEachFace(v, [&](int32_t f) { sum += faceNormals[f]; });
            object.normals[v] = normalized(sum * (1.0f / count));
        }
        return true;
    } catch (const std::bad_alloc&) {
        object.normals.clear();
        return false;
    }
}

// Planes turn from (a, b, c) to (a, c, -b), so (0,0,1) becomes (0,1,0); d stays, as turning about
// the origin keeps the distance. Tangents are not turned, so they must be computed afterwards.
void convertAxes(ModelObject& object) {
    auto toYUp = [](Vector3& v) { v = inDrawingAxes(v); };
    std::for_each(object.vertices.begin(), object.vertices.end(), toYUp);
    std::for_each(object.normals.begin(), object.normals.end(), toYUp);
    for (FaceLink& link : object.faceLinks) {
        const float b = link.b;
        link.b = link.c;
        link.c = -b;
    }
}

bool computeTangentSpace(ModelObject& object, ModelNormals normals) {
    const bool flatNormals = normals == ModelNormals::Flat;
    // Clearing first means that an early return or a failure leaves no frames from before.
    object.tangents.clear();
    object.binormals.clear();
    if (flatNormals || !hasTexCoords(object) || object.faceCount == 0 ||
        object.normals.size() != static_cast<size_t>(object.vertexCount)) {
        return true;
    }
    try {
        std::vector<Vector3> faceTangents(object.faceCount, Vector3(0, 0, 0));
        for (int32_t f = 0; f < object.faceCount; ++f) {
            const ModelFace& face = object.faces[f];
            const Vector3 p0 = object.vertices[face[0]];
            const TexCoord t0 = object.texCoords[face[0]];
            const TexCoord t1 = object.texCoords[face[1]];
            const TexCoord t2 = object.texCoords[face[2]];
            const Vector3 e1 = object.vertices[face[1]] - p0;
            const Vector3 e2 = object.vertices[face[2]] - p0;
            const float ds1 = t1.u - t0.u, dt1 = t1.v - t0.v;
            const float ds2 = t2.u - t0.u, dt2 = t2.v - t0.v;
            const float det = ds1 * dt2 - ds2 * dt1;
            // Zero means the texture coordinates span no area; the face's tangent stays zero and
            // adds nothing to the sums.
            if (det != 0.0f) {
                // Solves for the direction in which u grows. Edges (2,0,0) and (0,3,0) with
                // texture steps (1,0) and (0,1) give det 1 and tangent (2,0,0).
                faceTangents[f] =
                    Vector3((e1.x * dt2 - e2.x * dt1) / det, (e1.y * dt2 - e2.y * dt1) / det,
                            (e1.z * dt2 - e2.z * dt1) / det);
            }
        }
        const VertexFaces around(object);
        std::vector<Vector3> tangents(object.vertexCount, Vector3(0, 0, 0));
        std::vector<Vector3> binormals(object.vertexCount, Vector3(0, 0, 0));
        for (int32_t v = 0; v < object.vertexCount; ++v) {
            Vector3 sum(0, 0, 0);
            around.forEachFace(v, [&](int32_t f) { sum += faceTangents[f]; });
            // A tiny determinant can overflow the division; such a vertex keeps a zero tangent.
            if (std::isfinite(sum.length())) {
                tangents[v] = normalized(sum);
            }
            // The averaged tangent need not be at right angles to the normal, which shortens the
            // cross product, hence the normalizing.
            binormals[v] = normalized(cross(object.normals[v], tangents[v]));
        }
        object.tangents = std::move(tangents);
        object.binormals = std::move(binormals);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
