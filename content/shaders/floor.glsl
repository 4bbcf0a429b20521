// The level's floor, with the cliffs that rise from it or the pits that sink into it. They are one mesh, told apart
// by height and slope. Textures are laid out in the world, so they run on across the tiles.

#include "include/vertex.glsl"

#ifdef FRAGMENT
#include "include/fog.glsl"
#include "include/lighting.glsl"

uniform int _LOD;

// Two grey textures, whose scales are repeats per unit: wide patches, and the grain of the ground, which is neutral
// at mid grey.
uniform sampler2D _FloorFirstAlbedoMap;
uniform vec2 _FloorFirstAlbedoMapScale;
uniform sampler2D _FloorSecondAlbedoMap;
uniform vec2 _FloorSecondAlbedoMapScale;

uniform vec4 _FloorColor;    // = 0.33 0.31 0.30 1
uniform vec4 _PatchColor;    // = 0.40 0.33 0.27 1
uniform float _PatchCover;   // = 0.45
uniform float _Grain;        // = 0.35
uniform vec4 _CliffColor;    // = 0.36 0.27 0.23 1
uniform vec4 _CliffTopColor; // = 0.20 0.19 0.21 1
uniform float _Strata;       // = 0.14
// The bottom of a pit; its alpha is how much it glows.
uniform vec4 _PitColor;  // = 0.04 0.05 0.08 0
uniform float _PitDepth; // = 2

out vec4 outColor;

// The true normal of the triangle, which makes rock out of a smooth mesh.
vec3 FacetNormal(vec3 smoothNormal) {
    vec3 normal = normalize(cross(dFdx(vPosition), dFdy(vPosition)));
    return dot(normal, smoothNormal) < 0.0 ? -normal : normal;
}

vec3 Ground(float patches, float grain) {
    // The grain frays the patches' edges, and a patch has a paler heart.
    float depth = patches + (grain - 0.5) * 0.1 - mix(0.75, 0.25, _PatchCover);
    float cover = 0.65 * smoothstep(-0.012, 0.012, depth) + 0.35 * smoothstep(0.085, 0.11, depth);
    return mix(_FloorColor.rgb, _PatchColor.rgb, cover) * (0.88 + 0.24 * patches);
}

vec3 Cliff(float height, float patches) {
    float layer = abs(fract(height * 1.7 + patches * 2.5) - 0.5);
    float foot = mix(0.72, 1.02, smoothstep(0.0, 1.1, height));
    return _CliffColor.rgb * (1.0 + _Strata * (smoothstep(0.22, 0.28, layer) - 0.5)) * (height > 0.0 ? foot : 1.0);
}

void main() {
    float patches = texture(_FloorFirstAlbedoMap, vPosition.xz * _FloorFirstAlbedoMapScale, float(_LOD)).r;
    float grain = texture(_FloorSecondAlbedoMap, vPosition.xz * _FloorSecondAlbedoMapScale, float(_LOD) * 0.7 - 0.5).r;
    float height = vPosition.y;
    vec3 smoothNormal = normalize(vNormal);
    vec3 normal = FacetNormal(smoothNormal);

    // Vertices at the foot of a wall lean with it, and so tell the floor where the wall's shade falls.
    float open = smoothstep(0.55, 1.0, smoothNormal.y);
    vec3 ground = Ground(patches, grain) * mix(0.6, 1.0, open);
    // A low outcrop is all cliff, however flat: in the top's colour it would pass for a shadow.
    float level = smoothstep(0.66, 0.8, mix(normal.y, smoothNormal.y, 0.4)) * smoothstep(0.45, 0.7, height);
    vec3 rock = mix(Cliff(height, patches), _CliffTopColor.rgb * (0.8 + 0.4 * patches), level);
    float raised = smoothstep(0.01, 0.07, abs(height));

    vec3 albedo = mix(ground, rock, raised) * (1.0 + 2.0 * _Grain * (grain - 0.5) * mix(1.0, 0.4 * level, raised));
    vec3 light = LightAt(vPosition, normal);
    // What glows down there is brightest along the shore and in its cracks, and crusted over elsewhere.
    float shore = 1.0 - smoothstep(0.6, 0.98, smoothNormal.y);
    float crack = 1.0 - smoothstep(0.2, 0.4, grain);
    float heat = 0.3 + 0.5 * smoothstep(0.4, 0.7, patches) + 0.5 * shore + 0.45 * crack;
    vec3 pit = _PitColor.rgb * mix(light, vec3(heat), _PitColor.a);
    vec3 color = mix(albedo * light, pit, smoothstep(0.0, _PitDepth, -height));
    outColor = vec4(mix(color, _FogColor.rgb, FogAt(vPosition)), 1.0);
}
#endif
