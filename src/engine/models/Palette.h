#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/Mesh.h"

#include <map>

namespace halvorn {

class JsonValue;

/// A colour and the way it takes the light. Written "#97a1b0 gloss .7", with "glow", "gloss" and "accent" as wanted.
struct Swatch {
    Color Tint;
    Surface Finish;
};

void Transfer(JsonValue& json, Swatch& swatch);

/// The named colours that all models are painted with: the asset "models/palette".
class Palette : public Asset {
public:
    /// The swatch of a name, or a plain one for "#RRGGBB". Throws a LineError for anything else.
    static Swatch Find(std::string_view colour);

    void Describe(Fields& fields) override;

private:
    std::map<std::string, Swatch> _colours;
};

} // namespace halvorn
