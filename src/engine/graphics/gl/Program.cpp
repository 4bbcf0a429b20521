/*
 * Compiles one shader for one kind of vertex input and feeds its uniforms from layers of values.
 * The constructor builds both stages, links them and then lists the active uniforms; a failure on
 * the way leaves the name at zero. Use walks that list on each call and uploads only the numbers
 * that differ from what the program already holds.
 */
#include "engine/graphics/gl/Program.h"

#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/gl/GpuResources.h"

namespace halvorn {
namespace {

// Indexed by VertexSource, so the order must follow the enum: Crowd is value 2 and picks "CROWD".
constexpr std::array SourceDefines{"PLAIN", "SKINNED", "CROWD", "QUADS"};

using Text = std::array<char, 1024>;

bool Attach(GLuint program, GLenum stage, const Shader& shader, VertexSource source) {
    const std::string text = fmt::format(
        "#version 300 es\n#define {}\n#define {}\n#define MAX_BONES {}\nprecision highp float;\nprecision highp int;\n"
        "#line 1\n{}",
        stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", SourceDefines[static_cast<size_t>(source)], Mesh::MaxBones,
        shader.Source());
    const char* letters = text.c_str();
    const GLuint name = glCreateShader(stage);
    glShaderSource(name, 1, &letters, nullptr);
    glCompileShader(name);
    GLint compiled = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        Text reason{};
        glGetShaderInfoLog(name, std::ssize(reason), nullptr, reason.data());
        Log::Error("{} does not compile: {}", shader.AssetName(), reason.data());
    }
    glAttachShader(program, name);
    // An attached stage is only marked here; GL frees it together with the program.
    glDeleteShader(name);
    return compiled;
}

bool Link(GLuint program, const Shader& shader) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Text reason{};
        glGetProgramInfoLog(program, std::ssize(reason), nullptr, reason.data());
        Log::Error("{} does not link: {}", shader.AssetName(), reason.data());
    }
    return linked;
}

// An entry in an earlier layer hides later ones even if its Map is null, in which case Use binds
// the blank texture.
const ShaderValues::Entry* Find(std::initializer_list<const ShaderValues*> layers, ShaderProperty property) {
    for (const ShaderValues* layer : layers)
        if (const ShaderValues::Entry* entry = layer->Find(property))
            return entry;
    return nullptr;
}

} // namespace

Program::Program(const Shader& shader, VertexSource source) : _name(glCreateProgram()) {
    // The first failure ends the chain, so a vertex stage that does not compile keeps the fragment
    // stage from being tried or logged.
    if (Attach(_name, GL_VERTEX_SHADER, shader, source) && Attach(_name, GL_FRAGMENT_SHADER, shader, source) &&
        Link(_name, shader))
        ListUniforms();
    else
        glDeleteProgram(std::exchange(_name, 0));
}

Program::~Program() {
    glDeleteProgram(_name);
}

void Program::ListUniforms() {
    // glUniform1i writes to the current program, so this must come before the sampler units are
    // set.
    glUseProgram(_name);
    _model = glGetUniformLocation(_name, "_Model");
    _viewProjection = glGetUniformLocation(_name, "_ViewProjection");
    const GLint frames = glGetUniformLocation(_name, "_BakedFrames");
    // GL ignores location -1, so a program without baked frames needs no check.
    glUniform1i(frames, FramesUnit);

    GLint count = 0;
    glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &count);
    // Counts up from FramesUnit, 0, so the first listed sampler gets unit 1 and the next one 2.
    int lastUnit = FramesUnit;
    for (GLint index = 0; index < count; ++index) {
        Text letters{};
        GLint arrayLength = 0;
        Uniform uniform;
        glGetActiveUniform(_name, index, std::ssize(letters), nullptr, &arrayLength, &uniform.Type, letters.data());
        uniform.Location = glGetUniformLocation(_name, letters.data());
        // Skips uniforms without a location, the frames, whose unit is already set, and 4x4
        // matrices, which do not fit in a Vec4.
        if (uniform.Location < 0 || uniform.Location == frames || uniform.Type == GL_FLOAT_MAT4)
            continue;
        uniform.Property = Shader::PropertyOf(letters.data());
        if (uniform.Type == GL_SAMPLER_2D) {
            uniform.Unit = ++lastUnit;
            glUniform1i(uniform.Location, uniform.Unit);
        }
        _uniforms.push_back(uniform);
    }
}

void Program::Use(std::initializer_list<const ShaderValues*> layers, GpuResources& resources, const Texture& blank) {
    glUseProgram(_name);
    for (Uniform& uniform : _uniforms) {
        const ShaderValues::Entry* entry = Find(layers, uniform.Property);
        if (uniform.Type == GL_SAMPLER_2D) {
            // Bind works on the active unit, so the unit is chosen first.
            glActiveTexture(GL_TEXTURE0 + uniform.Unit);
            resources.Bind(entry && entry->Map ? *entry->Map : blank);
        } else {
            Upload(uniform, entry ? entry->Value : Vec4(0));
        }
    }
}

void Program::Upload(Uniform& uniform, Vec4 value) {
    // Linking sets uniforms to zero, which is also where Value starts, so even the first
    // comparison is right and a zero needs no upload.
    if (std::exchange(uniform.Value, value) == value)
        return;
    switch (uniform.Type) {
    case GL_INT: glUniform1i(uniform.Location, RoundToInt(value.x)); break;
    case GL_FLOAT: glUniform1f(uniform.Location, value.x); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.Location, 1, &value.x); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.Location, 1, &value.x); break;
    default: glUniform4fv(uniform.Location, 1, &value.x); break;
    }
}

void Program::SetModel(const Mat4& matrix) const {
    glUniformMatrix4fv(_model, 1, GL_FALSE, &matrix[0].x);
}

void Program::SetViewProjection(const Mat4& matrix) const {
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &matrix[0].x);
}

} // namespace halvorn
