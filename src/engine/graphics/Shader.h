#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/ShaderValues.h"

namespace halvorn {

/// A GLSL file with both stages: the engine compiles it once with VERTEX defined and once with FRAGMENT. An
/// `#include "name.glsl"` is looked up from the shaders folder. A comment such as `// = 1 0.5 0 1` after a uniform
/// is its value in a material that gives none; a uniform without one reads the global of its name.
class Shader : public Asset {
public:
    /// The value that a uniform reads. "_XMapScale" reads the scale that is kept with the texture "_XMap".
    static ShaderProperty PropertyOf(std::string_view uniform);

    void ReadSource(std::string text) override { _text = std::move(text); }
    void Finish(AssetProblems& problems) override;

    /// With every include spelt out.
    const std::string& Source() const { return _source; }
    /// Equal for shaders with the same source.
    std::uint64_t Fingerprint() const { return _fingerprint; }
    bool Declares(ShaderProperty property) const;
    const ShaderValues& Defaults() const { return _defaults; }

private:
    void Expand(std::string_view text, int depth, AssetProblems& problems);
    void ReadUniform(std::string_view line);

    std::string _text;
    std::string _source;
    std::uint64_t _fingerprint = 0;
    std::vector<ShaderProperty> _uniforms;
    ShaderValues _defaults;
};

} // namespace halvorn
