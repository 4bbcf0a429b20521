#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace halvorn {

class Image;
class Texture;
struct EntityBucket;

/// Shows the level in the image on its object, one pixel a bucket: what the players have seen of it, who is there, and
/// where they and the bosses stand. The picture is taken each time the component is enabled. The image is
/// enlarged until the level's border lies outside its rectangle, so its parent should clip.
class MiniMapController : public UIWidget {
public:
    struct Settings {
        Color FloorColor = Colors::Clear;
        Color FloorEdgeColor = Colors::Clear;
        Color WallColor = Colors::Clear;
        Color WallEdgeColor = Colors::Clear;
        Color BossColor = Colors::Clear;
        Color UnseenColor = Colors::Clear;
        Color PlayerColor = Colors::Clear;
        Color EnemyColor{1, 0, 0, 1};
        Color SummonColor{0, 1, 0, 1};
        Color ChestColorClosed = Colors::White;

        void Describe(Fields& fields);
    };

    explicit MiniMapController(const Settings& settings);
    ~MiniMapController() override;

    /// Does nothing outside a level.
    void CreateTexture();

    /// Markers of five pixels. What lies outside the image is left out.
    static void DrawPlus(Image& image, IVec2 centre, Color color);
    static void DrawCross(Image& image, IVec2 centre, Color color);

protected:
    void OnEnable() override { CreateTexture(); }
    void OnDisable() override;

private:
    Color ColorOf(const EntityBucket& bucket) const;
    void MarkRobots(Image& image) const;

    const Settings& _settings;
    std::unique_ptr<Texture> _texture;
};

} // namespace halvorn
