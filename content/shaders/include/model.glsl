// How robots, enemies and props take the light, and how they dissolve.

uniform vec4 _Color;         // = 1 1 1 1
uniform vec4 _AccentColor;   // = 1 1 1 1
uniform float _Rim;          // = 0.35
uniform float _Alpha;        // = 1
uniform float _Dissolve;     // = 0
uniform vec4 _DissolveColor; // = 1 0.62 0.2 1

out vec4 outColor;

const float DissolveCellsPerUnit = 9.0;
const float DissolveEdge = 0.16;

vec3 ToCamera() {
    return normalize(_CameraPosition - vPosition);
}

// 1 where a surface turns away from the camera.
float Edge(vec3 normal) {
    float away = 1.0 - clamp(dot(normal, ToCamera()), 0.0, 1.0);
    return away * away;
}

vec3 Tinted(vec3 albedo, vec3 accentColor, float accent) {
    return albedo * _Color.rgb * mix(vec3(1.0), accentColor, accent);
}

vec3 Shade(vec3 albedo, vec3 normal, float glow, float gloss) {
    vec3 color = albedo * LightAt(vPosition, normal);

    float mirror = max(dot(normal, normalize(_ToMainLight + ToCamera())), 0.0);
    color += _MainLightColor * (pow(mirror, 24.0) * (0.06 + 0.4 * gloss));

    // The rim lifts a figure off the floor; it is kept from the undersides, where it would look like a gap.
    vec3 rimLight = (_AmbientSky + 0.35 * _MainLightColor) * (0.5 + 0.5 * albedo);
    color += rimLight * (_Rim * Edge(normal) * smoothstep(-0.35, 0.25, normal.y));

    return mix(color, albedo * 1.15 + 0.08, glow);
}

// Breaks a surface up into small cubes. With a flare of 1 each cube flares just before it goes, as a dying thing's
// do; with 0 they go quietly, so that what is left of a figure faded from view never outshines those in view.
vec3 Dissolved(vec3 color, float dissolve, float flare) {
    vec3 cell = floor(vRestPosition * DissolveCellsPerUnit + 0.37);
    float life = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 4375.5453);
    float left = life + DissolveEdge - dissolve * (1.001 + DissolveEdge);
    if (left < 0.0)
        discard;
    return left < DissolveEdge ? mix(color, _DissolveColor.rgb, flare) : color;
}

// Glowing parts shine through some of the fog.
void Finish(vec3 color, float glow) {
    color = mix(color, _FogColor.rgb, FogAt(vPosition) * (1.0 - 0.6 * glow));
    outColor = vec4(color, 1.0) * min(_Alpha, 1.0);
}
