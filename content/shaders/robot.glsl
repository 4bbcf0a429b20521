// Players and bosses. The mask's red, green and blue scale the vertices' glow, accent and gloss.

#include "include/vertex.glsl"

#ifdef FRAGMENT
#include "include/fog.glsl"
#include "include/lighting.glsl"
#include "include/model.glsl"

uniform sampler2D _AlbedoMap;
uniform sampler2D _MaskMap;

void main() {
    vec3 surface = vSurface * texture(_MaskMap, vUv).rgb;
    vec3 albedo = Tinted(vColor.rgb * texture(_AlbedoMap, vUv).rgb, _AccentColor.rgb, surface.y);
    Finish(Dissolved(Shade(albedo, normalize(vNormal), surface.x, surface.z), _Dissolve, 0.0), surface.x);
}
#endif
