/*
 * Splices a shader's includes into one source and collects its uniforms and their defaults on the
 * way. Finish starts Expand on the text that ReadSource kept; Expand goes line by line, calls
 * itself for an include and passes uniforms to ReadUniform. Results are appended, so Finish should
 * run once for a text.
 */
#include "engine/graphics/Shader.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Markup.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::string_view IncludeStart = "#include \"";
constexpr std::string_view DefaultStart = "// = ";
constexpr int DeepestInclude = 8;

} // namespace

ShaderProperty Shader::PropertyOf(std::string_view uniform) {
    if (uniform.ends_with("MapScale"))
        uniform.remove_suffix(std::string_view("Scale").size());
    return ShaderProperty(uniform);
}

void Shader::Finish(AssetProblems& problems) {
    Expand(_text, 0, problems);
    _fingerprint = std::hash<std::string>()(_source);
}

void Shader::Expand(std::string_view text, int depth, AssetProblems& problems) {
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // The last line may have no line break, and then there is one character less to remove.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.starts_with("uniform "))
            ReadUniform(line);
        if (!line.starts_with(IncludeStart)) {
            _source.append(line).push_back('\n');
            continue;
        }
        // Cuts from the last dot, then the start: an include of "lib/fog.glsl" leaves lib/fog.
        const std::string_view name = line.substr(0, line.rfind('.')).substr(IncludeStart.size());
        const Shader* included = AssetCatalog::Instance()->Find<Shader>(fmt::format("shaders/{}", name));
        // Takes the raw text, so the included shader need not be finished yet. The depth limit is
        // what ends a circle of includes.
        if (included && depth < DeepestInclude)
            Expand(included->_text, depth + 1, problems);
        else
            problems.Add(line, included ? "includes itself without end" : "there is no such file");
    }
}

void Shader::ReadUniform(std::string_view line) {
    const std::string_view declaration = line.substr(0, line.find(';'));
    const ShaderProperty property = PropertyOf(declaration.substr(declaration.rfind(' ') + 1));
    _uniforms.push_back(property);
    if (const size_t start = line.find(DefaultStart); start != std::string_view::npos) {
        std::vector<float> numbers = ReadNumbers(line.substr(start));
        // Missing numbers become 0: a default of 0.5 is stored as 0.5, 0, 0, 0.
        numbers.resize(4);
        _defaults.SetVector(property, {numbers[0], numbers[1], numbers[2], numbers[3]});
    }
}

bool Shader::Declares(ShaderProperty property) const {
    return std::ranges::find(_uniforms, property) != _uniforms.end();
}

} // namespace halvorn
