// A texture times the vertex colours, without light or fog: portraits, and shadows and glows on the menu's stage.

#include "include/vertex.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;       // = 1 1 1 1
uniform vec4 _AccentColor; // = 1 1 1 1
uniform float _Alpha;      // = 1
// How much darker faces are the further they turn from the sky, which keeps a portrait's shapes apart.
uniform float _Relief; // = 0

out vec4 outColor;

void main() {
    vec3 tint = vColor.rgb * _Color.rgb * mix(vec3(1.0), _AccentColor.rgb, vSurface.y);
    float shade = 0.5 - 0.5 * dot(normalize(vNormal), vec3(-0.36, 0.8, -0.48));
    tint *= 1.0 - _Relief * shade * (1.0 - vSurface.x);
    outColor = texture(_MainTex, vUv) * vec4(tint, 1.0) * (vColor.a * _Color.a * _Alpha);
}
#endif
