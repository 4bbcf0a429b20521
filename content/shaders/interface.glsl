// Panels, pictures and text, in screen pixels.

#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform vec2 _ScreenSize;

out vec2 vUv;
out vec4 vTint;

void main() {
    vUv = aUv;
    vTint = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition / _ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D _MainTex;
uniform float _Hue;
uniform float _Saturation;
uniform vec4 _AlphaTintColor;
uniform vec4 _OuterOutlineColor;
uniform float _OutlineWidth;

in vec2 vUv;
in vec4 vTint;
out vec4 outColor;

const int OutlineTaps = 12;

// The same turn of hue as a conversion to hue, saturation and value and back.
vec3 TurnHue(vec3 color, float turns) {
    float high = max(color.r, max(color.g, color.b));
    float chroma = high - min(color.r, min(color.g, color.b));
    vec3 sixths = (color.gbr - color.brg) / max(chroma, 1e-5) + vec3(0.0, 2.0, 4.0);
    float hue = (high == color.r ? sixths.x : high == color.g ? sixths.y : sixths.z) + turns * 6.0;
    vec3 wheel = mod(vec3(5.0, 3.0, 1.0) + hue, 6.0);
    return high - chroma * clamp(min(wheel, 4.0 - wheel), 0.0, 1.0);
}

// The greatest opacity on a circle around this pixel.
float OpacityNearby(mat2 pixelsToUv) {
    float opacity = 0.0;
    for (int tap = 0; tap < OutlineTaps; ++tap) {
        float angle = 6.2831853 * float(tap) / float(OutlineTaps);
        opacity = max(opacity, textureLod(_MainTex, vUv + pixelsToUv * vec2(cos(angle), sin(angle)), 0.0).a);
    }
    return opacity;
}

vec4 Under(vec4 top, vec4 color, float opacity) {
    return top + vec4(color.rgb, 1.0) * (color.a * opacity * (1.0 - top.a));
}

void main() {
    // The bias keeps a picture sharp when it is shown a little smaller than it was painted.
    vec4 color = texture(_MainTex, vUv, -0.6);
    mat2 pixelsToUv = mat2(dFdx(vUv), dFdy(vUv)) * _OutlineWidth;
    if (_Hue != 0.0)
        color.rgb = TurnHue(color.rgb, _Hue);
    color.rgb = mix(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.rgb, _Saturation);
    if (_OuterOutlineColor.a > 0.0)
        color = Under(color, _OuterOutlineColor, OpacityNearby(pixelsToUv));
    if (_AlphaTintColor.a > 0.0)
        color = Under(color, _AlphaTintColor, 0.6 * (1.0 - smoothstep(0.05, 0.5, length(vUv - 0.5))));
    outColor = color * vTint;
}
#endif
