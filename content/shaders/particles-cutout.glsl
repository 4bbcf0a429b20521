// Solid particles. Alpha decides how many of a pixel's samples are covered, so edges are smooth and nothing needs
// sorting.

#include "include/particle.glsl"

#ifdef FRAGMENT
uniform vec4 _FogColor;

void main() {
    vec4 picture = Picture();
    float coverage = picture.a * min(vAlpha, 1.0);
    if (coverage < 0.1)
        discard;
    // Shots must stay readable in any weather, so the fog only takes half.
    outColor = vec4(mix(picture.rgb / picture.a, _FogColor.rgb, 0.5 * vFog), coverage);
}
#endif
