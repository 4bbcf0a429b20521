// Fog thickens outwards from the point on the floor that the camera follows, so the fight itself stays clear.

uniform vec4 _CameraFloorPosition;
uniform vec4 _FogColor;     // all zero for no fog
uniform float _FogRadius;   // the haze at the centre: 0 is none, and at 0.8 nothing shows
uniform float _FogDistance; // what each unit of distance adds to that

float FogAt(vec3 position) {
    float haze = _FogRadius + _FogDistance * distance(position.xz, _CameraFloorPosition.xz);
    return min(haze * haze * 1.5, 1.0) * _FogColor.a;
}
