// One main light, three-colour ambient light and one spot light. Colours are lit as they were authored, without
// a conversion to linear light: a face turned to the sky and the sun shows about its own colour.

uniform vec3 _CameraPosition;
uniform vec3 _AmbientSky;
uniform vec3 _AmbientEquator;
uniform vec3 _AmbientGround;
uniform vec3 _ToMainLight;
uniform vec3 _MainLightColor;
uniform vec4 _SpotPosition; // w is one over the range
uniform vec3 _SpotDirection;
uniform vec2 _SpotCone;     // cosines of half the outer and inner angles
uniform vec3 _SpotColor;

const float MainLightShare = 0.62;

vec3 SpotLightAt(vec3 position, vec3 normal) {
    vec3 offset = position - _SpotPosition.xyz;
    float reach = length(offset);
    vec3 direction = offset / max(reach, 1e-4);
    float cone = smoothstep(_SpotCone.x, _SpotCone.y, dot(direction, _SpotDirection));
    float fade = 1.0 - smoothstep(0.35, 1.0, reach * _SpotPosition.w);
    // A torch grazes the floor, which must light up all the same.
    float facing = clamp(0.65 - 0.5 * dot(normal, direction), 0.0, 1.0);
    return _SpotColor * (cone * fade * facing);
}

vec3 LightAt(vec3 position, vec3 normal) {
    vec3 ambient = mix(_AmbientEquator, normal.y > 0.0 ? _AmbientSky : _AmbientGround, abs(normal.y));
    float sun = clamp((dot(normal, _ToMainLight) + 0.15) / 1.15, 0.0, 1.0);
    return ambient + _MainLightColor * (sun * MainLightShare) + SpotLightAt(position, normal);
}
