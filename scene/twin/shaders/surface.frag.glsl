// Every term of the per-pixel lighting in floating point. The program is built once per term,
// with the defines that pick its parts: a vector shown as a colour, or a sum of lit terms.

uniform sampler2D normalMap;
uniform sampler2D baseMap;
uniform vec3 lightPosition;  // object space
uniform vec3 eyePosition;    // object space
uniform float ambient;
uniform float specularScale;
uniform float specularExponent;

varying vec3 surfacePosition;
varying vec2 surfaceTexCoord;
varying vec3 surfaceTangent;
varying vec3 surfaceBinormal;
varying vec3 surfaceNormal;

// A direction's components along the pixel's own, renormalised tangent frame.
vec3 inTangentSpace(vec3 direction) {
    return vec3(dot(direction, normalize(surfaceTangent)),
                dot(direction, normalize(surfaceBinormal)),
                dot(direction, normalize(surfaceNormal)));
}

vec3 asColour(vec3 v) {
    return 0.5 * v + 0.5;
}

void main() {
    vec3 n = normalize(texture2D(normalMap, surfaceTexCoord).rgb * 2.0 - 1.0);
    vec3 toLight = lightPosition - surfacePosition;
    vec3 l = normalize(inTangentSpace(toLight));
    // The half vector of the unnormalised sum, as the vertex colours carry it.
    vec3 h = normalize(inTangentSpace(toLight + (eyePosition - surfacePosition)));
    vec3 base = texture2D(baseMap, surfaceTexCoord).rgb;
    float nl = max(dot(n, l), 0.0);
    float nh = max(dot(n, h), 0.0);

    vec3 colour = vec3(0.0);
#if defined(SHOW_NORMAL)
    colour = asColour(n);
#elif defined(SHOW_LIGHT)
    colour = asColour(l);
#elif defined(SHOW_HALF)
    colour = asColour(h);
#else
#ifdef DIFFUSE
    colour += vec3(nl);
#endif
#ifdef DIFFUSE_BASE
    colour += nl * base;
#endif
#ifdef AMBIENT_INTERPOLATE
    colour += vec3(ambient + (1.0 - ambient) * nl);
#endif
#ifdef AMBIENT_INTERPOLATE_BASE
    colour += (ambient + (1.0 - ambient) * nl) * base;
#endif
#ifdef AMBIENT_CONSTANT
    colour += vec3(ambient);
#endif
#ifdef SPECULAR
    colour += vec3(pow(nh, specularExponent) * specularScale);
#endif
#ifdef AMBIENT_BASE
    colour += ambient * base;
#endif
#endif
    gl_FragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
