// Props darken and take on the ground's colour where they meet the floor, which seats them in it.

#include "include/vertex.glsl"

#ifdef FRAGMENT
#include "include/fog.glsl"
#include "include/lighting.glsl"
#include "include/model.glsl"

uniform vec4 _GroundColor;
uniform sampler2D _FloorMap;
uniform float _FloorScaleX;    // = 0
uniform float _FloorScaleZ;    // = 0
uniform float _FloorMaxHeight; // = 0
uniform float _Grime;          // = 0.45
uniform float _GrimeHeight;    // = 0.45

void main() {
    float floorHeight = texture(_FloorMap, vPosition.xz * vec2(_FloorScaleX, _FloorScaleZ)).r * _FloorMaxHeight;
    float grime = _Grime * (1.0 - smoothstep(0.0, _GrimeHeight, vPosition.y - floorHeight)) * (1.0 - vSurface.x);
    vec3 albedo = mix(Tinted(vColor.rgb, _AccentColor.rgb, vSurface.y), _GroundColor.rgb, grime);
    Finish(Dissolved(Shade(albedo, normalize(vNormal), vSurface.x, vSurface.z), _Dissolve, 0.0), vSurface.x);
}
#endif
