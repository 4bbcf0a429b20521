// Shadows, blood and scorch marks: they darken what lies under them, and fade towards white.

#include "include/particle.glsl"

#ifdef FRAGMENT
void main() {
    vec4 picture = Picture();
    vec3 overWhite = picture.rgb + (1.0 - picture.a);
    outColor = vec4(mix(vec3(1.0), overWhite, min(vAlpha, 1.0) * (1.0 - vFog)), 1.0);
}
#endif
