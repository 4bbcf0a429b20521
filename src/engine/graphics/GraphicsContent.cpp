/*
 * Tells the content system which file extensions and type names stand for the graphics types, and
 * how a drawing file is cut into parts.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentTypes.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/NoiseTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SvgDocument.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

std::vector<ContentFile> SplitIntoDrawings(std::string_view text) {
    std::vector<ContentFile> drawings;
    // Each parsed drawing becomes a content file of its own, known by its id and holding just that
    // drawing written back to text.
    for (const auto& drawing : SvgDocument::Parse(text))
        drawings.push_back({drawing->Id, drawing->ToText()});
    return drawings;
}

} // namespace

void RegisterGraphicsContent(ContentTypes& types) {
    types.AddFileType<Shader>(".glsl");
    types.AddFileType<Sprite>(".svg");
    // Uses the same extension as Sprite above, so that one file can yield several sprites.
    types.AddFileSplitter(".svg", SplitIntoDrawings);
    types.AddAsset<Sprite>("Sprite");
    types.AddAsset<NoiseTexture>("NoiseTexture");
    types.AddAsset<Material>("Material");
    types.AddComponent<Camera>("Camera");
    types.AddComponent<Light>("Light");
    types.AddComponent<SceneLighting>("SceneLighting");
    types.AddComponent<SquareRenderer>("SquareRenderer");
}

} // namespace halvorn
