// Enemies, summons, litter and gore: drawn as a crowd with effects for each figure, or singly in the menus.

#include "include/vertex.glsl"

#ifdef FRAGMENT
#include "include/fog.glsl"
#include "include/lighting.glsl"
#include "include/model.glsl"

uniform vec4 _HitColor;
uniform vec4 _FreezeColor;
uniform vec4 _BloodColor;
// 1 gives the accented parts the colour of blood.
uniform float _Bloody; // = 0

void main() {
    float hit = vEffects.x;
    float freeze = vEffects.y;
    vec3 normal = normalize(vNormal);
    vec3 albedo = Tinted(vColor.rgb, mix(_AccentColor.rgb, _BloodColor.rgb, _Bloody), vSurface.y);

    // Ice keeps the figure's lights and darks, so its kind can still be told.
    float lightness = dot(albedo, vec3(0.3, 0.6, 0.1));
    albedo = mix(albedo, _FreezeColor.rgb * (0.6 + 0.7 * lightness), 0.9 * freeze);
    float glow = vSurface.x * (1.0 - freeze);

    vec3 color = Shade(albedo, normal, glow, max(vSurface.z, freeze));
    color += _FreezeColor.rgb * (0.45 * freeze * Edge(normal));
    color = mix(color, _HitColor.rgb, hit * (0.7 + 0.3 * Edge(normal)));
    // Only a death flares; the uniform fades a figure from view.
    Finish(Dissolved(color, max(vEffects.z, _Dissolve), step(_Dissolve, vEffects.z)), max(glow, hit));
}
#endif
