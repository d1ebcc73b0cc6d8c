// A quad given in clip coordinates that covers the viewport.

attribute vec2 corner;

varying vec2 pictureCoord;

void main() {
    pictureCoord = 0.5 * corner + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
