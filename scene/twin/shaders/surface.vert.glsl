// The lit surface: the position, texture coordinates and tangent frame in object space, passed
// on for the fragment stage to interpolate and renormalise.

attribute vec3 position;
attribute vec2 texCoord;
attribute vec3 tangent;
attribute vec3 binormal;
attribute vec3 normal;

varying vec3 surfacePosition;
varying vec2 surfaceTexCoord;
varying vec3 surfaceTangent;
varying vec3 surfaceBinormal;
varying vec3 surfaceNormal;

void main() {
    surfacePosition = position;
    surfaceTexCoord = texCoord;
    surfaceTangent = tangent;
    surfaceBinormal = binormal;
    surfaceNormal = normal;
    gl_Position = gl_ModelViewProjectionMatrix * vec4(position, 1.0);
}
