// The vertex stage of everything that is a mesh. The engine defines one of PLAIN, SKINNED and CROWD.

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec3 vSurface; // glow, accent, gloss
#ifdef CROWD
VARYING vec3 vRestPosition;
flat VARYING vec3 vEffects; // hit, freeze, dissolve
#else
#define vRestPosition vPosition
const vec3 vEffects = vec3(0.0);
#endif

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aSurface;
layout(location = 5) in vec4 aBones;
layout(location = 6) in vec4 aWeights; // the used ones come first

uniform mat4 _ViewProjection;

// A bone's matrix is kept as its top three rows, so a point is multiplied from the left.
#if defined(SKINNED)
layout(std140) uniform Skin {
    mat3x4 bones[MAX_BONES];
};

mat3x4 Bone(float bone) {
    return bones[int(bone)];
}
#elif defined(CROWD)
layout(location = 7) in mat4 iTransform;
layout(location = 11) in vec4 iFrames;
layout(location = 12) in vec4 iWeights; // heaviest first
layout(location = 13) in vec4 iEffects;

uniform highp sampler2D _BakedFrames;

// A row of the texture is a frame, so its filter blends a frame with the next.
mat3x4 BakedBone(float bone, float frame) {
    vec2 texel = 1.0 / vec2(textureSize(_BakedFrames, 0));
    vec2 uv = (vec2(bone * 3.0, frame) + 0.5) * texel;
    return mat3x4(textureLod(_BakedFrames, uv, 0.0),
                  textureLod(_BakedFrames, uv + vec2(texel.x, 0.0), 0.0),
                  textureLod(_BakedFrames, uv + vec2(texel.x * 2.0, 0.0), 0.0));
}

mat3x4 Bone(float bone) {
    mat3x4 blend = mat3x4(0.0);
    vec4 frames = iFrames;
    for (vec4 weights = iWeights; weights.x > 0.0; weights = vec4(weights.yzw, 0.0)) {
        blend += BakedBone(bone, frames.x) * weights.x;
        frames = frames.yzwx;
    }
    return blend;
}
#else
uniform mat4 _Model;
#endif

void main() {
    vec3 position = aPosition;
    vec3 normal = aNormal;
#ifndef PLAIN
    mat3x4 skin = mat3x4(0.0);
    vec4 indexes = aBones;
    for (vec4 weights = aWeights; weights.x > 0.0; weights = vec4(weights.yzw, 0.0)) {
        skin += Bone(indexes.x) * weights.x;
        indexes = indexes.yzwx;
    }
    position = vec4(position, 1.0) * skin;
    normal = vec4(normal, 0.0) * skin;
#endif

#if defined(CROWD)
    mat4 model = iTransform;
    vRestPosition = aPosition * length(model[0].xyz);
    vEffects = iEffects.xyz;
#elif defined(SKINNED)
    mat4 model = mat4(1.0);
#else
    mat4 model = _Model;
#endif
    // Dividing by the squared scales keeps the normals of a stretched mesh square to its faces.
    vec3 squaredScale = vec3(dot(model[0], model[0]), dot(model[1], model[1]), dot(model[2], model[2]));
    vNormal = mat3(model) * (normal / max(squaredScale, 1e-8));
    vPosition = (model * vec4(position, 1.0)).xyz;
    vUv = aUv;
    vColor = aColor;
    vSurface = aSurface;
    gl_Position = _ViewProjection * vec4(vPosition, 1.0);
}
#endif
