// Bars, numbers, warnings and the touch controls: unlit, and over everything. Up to 1, alpha is plain opacity.
// Above that it is a button's state: 1 to 2 running, 2 to 3 cooling down or filling up, 3 to 4 just ready.

#include "include/particle.glsl"

#ifdef FRAGMENT
uniform vec4 _RunningColor; // = 1 0.76 0.25 1

// Values this close above 2 mean running, with no progress to show.
const float RunningWithoutEnd = 2.0005;

// The share of a clockwise turn from twelve o'clock.
float Turn() {
    vec2 fromCentre = vQuad - 0.5;
    return fract(atan(fromCentre.x, fromCentre.y) / 6.2831853 + 1.0);
}

// How many pixels a point lies behind the hand of a clock that has gone so far round; negative ahead of it.
float BehindHand(float progress, float pixel) {
    return (progress - Turn()) * 6.2831853 * length(vQuad - 0.5) / pixel;
}

void main() {
    vec4 picture = Picture();
    float pixel = max(length(dFdx(vQuad)), 1e-5);
    if (vAlpha <= 1.0) {
        outColor = picture * vAlpha;
    } else if (vAlpha < RunningWithoutEnd) {
        float left = vAlpha > 2.0 ? 1.0 : clamp(0.5 - BehindHand(vAlpha - 1.0, pixel), 0.0, 1.0);
        float ring = smoothstep(0.38, 0.41, length(vQuad - 0.5));
        outColor = vec4(mix(picture.rgb, _RunningColor.rgb * picture.a, left * mix(0.22, 0.95, ring)), picture.a);
    } else if (vAlpha < 3.0) {
        float behind = BehindHand(vAlpha - 2.0, pixel);
        vec3 grey = vec3(dot(picture.rgb, vec3(0.3, 0.6, 0.1)));
        // Dark, but as solid as the picture, so that nothing of the level shows through the button.
        vec4 waiting = vec4(mix(grey, picture.rgb, 0.5) * 0.36, picture.a);
        outColor = mix(waiting, vec4(picture.rgb * 0.88, picture.a), clamp(behind + 0.5, 0.0, 1.0));
        outColor.rgb += picture.a * 0.5 * clamp(1.3 - abs(behind), 0.0, 1.0);
    } else {
        float flash = clamp(1.0 - (vAlpha - 3.0) * 1.6, 0.0, 1.0);
        outColor = vec4(mix(picture.rgb, vec3(picture.a), 0.85 * flash * flash), picture.a);
    }
}
#endif
