// Fire, sparks and shots: they add their light.

#include "include/particle.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vec4(Picture().rgb * (vAlpha * (1.0 - 0.5 * vFog)), 0.0);
}
#endif
