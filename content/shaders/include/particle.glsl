// What the four particle pools share: finding a particle's image in the pool's atlas.

uniform sampler2D _AlbedoMap;

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec2 vQuad;      // 0 to 1 across the quad
flat VARYING vec4 vArea; // the image's corner and size in the atlas
flat VARYING float vAlpha;
flat VARYING float vFog;

#ifdef VERTEX
#include "include/fog.glsl"

layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in mat4 iTransform;
// x packs the image's width and height in cells; y and z are its corner; w is the particle's alpha.
layout(location = 11) in vec4 iValue;

uniform mat4 _ViewProjection;
uniform int _GridWidth;    // = 32
uniform vec4 _GridConvert; // = 0.03125 0.03125 1 1

void main() {
    int cellCode = int(iValue.x);
    vec2 cells = vec2(cellCode % _GridWidth, cellCode / _GridWidth);
    vQuad = aUv;
    vArea = vec4(iValue.yz, cells * _GridConvert.xy);
    vAlpha = iValue.w;
    vFog = FogAt(iTransform[3].xyz);
    // An image that covers no cell shows nothing.
    vec3 corner = cells.x * cells.y > 0.0 ? aPosition : vec3(0.0);
    gl_Position = _ViewProjection * iTransform * vec4(corner, 1.0);
}
#else
out vec4 outColor;

// Stays half a texel inside the image, so that its neighbours never bleed in.
vec4 Picture() {
    vec2 margin = 0.5 / vec2(textureSize(_AlbedoMap, 0));
    return texture(_AlbedoMap, vArea.xy + clamp(vQuad * vArea.zw, margin, vArea.zw - margin));
}
#endif
