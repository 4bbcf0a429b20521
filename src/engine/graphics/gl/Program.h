#pragma once

#include "engine/graphics/ShaderValues.h"

#include <GLES3/gl3.h>

#include <initializer_list>

namespace halvorn {

class GpuResources;
class Shader;

/// What feeds the vertex stage. A shader is compiled once for each kind that it is drawn with.
enum class VertexSource { Plain, Skinned, Crowd, Quads };

/// A shader compiled for one vertex source, which fills its uniforms by name.
class Program {
public:
    /// The unit that a crowd's baked frames are bound to; a material's textures take the ones after it.
    static constexpr int FramesUnit = 0;

    /// A shader that does not compile is logged, and gives a program that is not usable.
    Program(const Shader& shader, VertexSource source);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool IsUsable() const { return _name != 0; }
    /// Makes the program current. Each uniform takes the first value that the layers have for it, or else zero; a
    /// texture falls back on `blank`.
    void Use(std::initializer_list<const ShaderValues*> layers, GpuResources& resources, const Texture& blank);
    /// These set "_Model" and "_ViewProjection" of the current program.
    void SetModel(const Mat4& matrix) const;
    void SetViewProjection(const Mat4& matrix) const;

private:
    struct Uniform {
        ShaderProperty Property;
        GLint Location = -1;
        GLenum Type = GL_FLOAT;
        int Unit = 0;
        /// What the program holds now.
        Vec4 Value{0};
    };

    void ListUniforms();
    static void Upload(Uniform& uniform, Vec4 value);

    GLuint _name = 0;
    std::vector<Uniform> _uniforms;
    GLint _model = -1;
    GLint _viewProjection = -1;
};

} // namespace halvorn
