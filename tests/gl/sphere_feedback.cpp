/*
 * Turns a draw call into a list of triangles and compares that list with expected strips.
 * captureTriangles has GL write transformed vertices into a float buffer instead of drawing
 * pixels, then decodes the records in order. matchStrips walks the same list strip by strip, so it
 * depends on the triangles staying in the order they were drawn.
 */
#include "tests/gl/sphere_feedback.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <sstream>

// Viewport, depth range and projection stay changed afterwards. The modelview matrix is used as
// the caller left it.
std::vector<FeedbackTriangle> captureTriangles(const std::function<void()>& draw,
                                               const std::function<void()>& projection,
                                               size_t maxTriangles) {
    // A 2 x 2 viewport at (-1, -1) makes window x, y equal to normalised device x, y.
    glViewport(-1, -1, 2, 2);
    glDepthRange(0, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (projection) {
        projection();
    }
    glMatrixMode(GL_MODELVIEW);

    // A token, a corner count and three vertices of 11 values each per triangle.
    std::vector<GLfloat> buffer(std::max<size_t>(200000, maxTriangles * 35));
    // GL needs the buffer before it enters feedback mode. The default 5000 triangles need 5000 *
    // 35 = 175000 values, so the floor of 200000 applies.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number on
    // overflow; the loop below then never runs and the result is empty.
    const GLint count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer overflow";

    std::vector<FeedbackTriangle> triangles;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        const GLint corners = token == GL_POLYGON_TOKEN ? static_cast<GLint>(buffer[i++]) : 0;
        // Clipping can give a polygon more corners, and other tokens have records of other
        // lengths, so decoding stops here rather than read on out of step.
        if (corners != 3) {
            ADD_FAILURE() << "unexpected feedback token " << token << " with " << corners;
            break;
        }
        FeedbackTriangle triangle;
        for (StreamVertex& vertex : triangle) {
            const GLfloat* v = &buffer[i];
            // Window depth runs from 0 to 1 and is stretched back to -1 to 1, so 0.5 becomes 0.
            vertex.position = Vector3(v[0], v[1], 2.0f * v[2] - 1.0f);
            vertex.colour[0] = v[3];
            vertex.colour[1] = v[4];
            vertex.colour[2] = v[5];
            // The 11 values are x, y, z, then four of colour and four of texture coordinates;
            // alpha at v[6] is skipped.
            vertex.s = v[7];
            vertex.t = v[8];
            i += 11;
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

namespace {
// Positions come back through window space, hence the looser tolerance there.
bool same(const StreamVertex& a, const StreamVertex& b) {
    // Colour is not compared, so a match says nothing about it.
    return std::fabs(a.position.x - b.position.x) < 2e-5f &&
           std::fabs(a.position.y - b.position.y) < 2e-5f &&
           std::fabs(a.position.z - b.position.z) < 2e-5f && std::fabs(a.s - b.s) < 1e-6f &&
           std::fabs(a.t - b.t) < 1e-6f;
}

std::string describe(const StreamVertex& v) {
    std::ostringstream text;
    text << "(" << v.position.x << ", " << v.position.y << ", " << v.position.z << ") st (" << v.s
         << ", " << v.t << ")";
    return text.str();
}
}  // namespace

::testing::AssertionResult matchStrips(const std::vector<FeedbackTriangle>& triangles,
                                       const std::vector<std::vector<StreamVertex>>& strips,
                                       std::vector<std::vector<StreamVertex>>* captured) {
    size_t expectedTriangles = 0;
    for (const auto& strip : strips) {
        // A strip of 14 vertices makes 12 triangles. The size is unsigned, so a strip needs at
        // least two vertices.
        expectedTriangles += strip.size() - 2;
    }
    // The equal counts also keep triangles[next] below within range.
    if (triangles.size() != expectedTriangles) {
        return ::testing::AssertionFailure()
               << triangles.size() << " triangles, expected " << expectedTriangles;
    }
    size_t next = 0;
    for (size_t b = 0; b < strips.size(); ++b) {
        const std::vector<StreamVertex>& strip = strips[b];
        std::vector<StreamVertex> found(strip.size());
        for (size_t k = 0; k + 2 < strip.size(); ++k, ++next) {
            FeedbackTriangle triangle = triangles[next];
            int order[3] = {0, 1, 2};
            bool matched = false;
            // Starting from sorted order, next_permutation goes through all six orders and then
            // returns false. A match ends the loop before another permutation, so order still
            // holds the matching one.
            do {
                matched = same(triangle[order[0]], strip[k]) &&
                          same(triangle[order[1]], strip[k + 1]) &&
                          same(triangle[order[2]], strip[k + 2]);
            } while (!matched && std::next_permutation(order, order + 3));
            if (!matched) {
                return ::testing::AssertionFailure()
                       << "strip " << b << " triangle " << k << " holds " << describe(triangle[0])
                       << " " << describe(triangle[1]) << " " << describe(triangle[2])
                       << ", expected " << describe(strip[k]) << " " << describe(strip[k + 1])
                       << " " << describe(strip[k + 2]);
            }
            for (int corner = 0; corner < 3; ++corner) {
                // Neighbouring triangles share vertices, so an inner vertex is written up to three
                // times and the last triangle's copy stays.
                found[k + corner] = triangle[order[corner]];
            }
        }
        if (captured) {
            // Strips are appended without clearing the vector, and after a mismatch it holds just
            // the strips before the failing one.
            captured->push_back(found);
        }
    }
    return ::testing::AssertionSuccess();
}
