// The absolute difference of the two pictures, amplified so that small errors show.

uniform sampler2D fixedPicture;
uniform sampler2D twinPicture;
uniform float factor;

varying vec2 pictureCoord;

void main() {
    vec3 difference = abs(texture2D(fixedPicture, pictureCoord).rgb -
                          texture2D(twinPicture, pictureCoord).rgb);
    gl_FragColor = vec4(clamp(difference * factor, 0.0, 1.0), 1.0);
}
