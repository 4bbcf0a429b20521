/*
 * Paints the level's buckets into an image, draws the markers of players and bosses over them, and
 * hands the result to the UIImage on the same object. This happens once per enabling, so nothing
 * moves while the map is open. The texture is owned here and the UIImage is given a plain pointer
 * to it, which is why disabling detaches it before freeing it.
 */
#include "hud/pause/MiniMapController.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/UIImage.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

/// Buckets of the level's solid border that stay in view, because the boss area may reach into it.
constexpr int ShownBorder = 10;

// The second arm is the first turned by a quarter: (1, 0) gives (0, 1) and so a plus, (1, 1) gives
// (-1, 1) and so a diagonal cross.
void DrawMarker(Image& image, IVec2 centre, Color color, IVec2 arm) {
    const IVec2 otherArm(-arm.y, arm.x);
    for (const IVec2 pixel : {centre, centre + arm, centre - arm, centre + otherArm, centre - otherArm})
        image.Set(pixel.x, pixel.y, Pixel::From(color));
}

bool IsClosedChest(int slot, const EntityManager& horde) {
    if (slot == EntityBucket::Nobody)
        return false;
    const EntityInstanceData& entity = horde.Entities()[slot];
    // The chest's number follows those of the entity types and the props: with 20 and 5 of them it
    // is 25. It counts as closed while its _killerId is -1.
    return entity._prototyp == horde.EntityTypeCount() + horde.PropTypeCount() && entity._killerId == -1;
}

bool HoldsTeam(const EntityBucket& bucket, Team team, const EntityManager& horde) {
    return std::ranges::any_of(bucket._entityInBucket, [&](int slot) {
        return slot != EntityBucket::Nobody && horde.Entities()[slot]._team == team;
    });
}

} // namespace

// The required colors default to clear, which would leave their pixels invisible. The others have
// visible defaults.
void MiniMapController::Settings::Describe(Fields& fields) {
    FIELD(FloorColor).Required();
    FIELD(FloorEdgeColor).Required();
    FIELD(WallColor).Required();
    FIELD(WallEdgeColor).Required();
    FIELD(BossColor).Required();
    FIELD(UnseenColor).Required();
    FIELD(PlayerColor).Required();
    FIELD(EnemyColor);
    FIELD(SummonColor);
    FIELD(ChestColorClosed);
}

MiniMapController::MiniMapController(const Settings& settings)
    : UIWidget(UpdateStage::Never, LateStage::Never), _settings(settings) {}

// Defined here because the header only declares Texture, and the unique_ptr needs the full type to
// delete it.
MiniMapController::~MiniMapController() = default;

void MiniMapController::CreateTexture() {
    const MapGenerator* level = MapGenerator::Instance();
    if (!level || !EntityManager::Instance())
        return;
    Image image({level->Width(), level->Height()}, Pixel::From(_settings.UnseenColor));
    for (const EntityBucket& bucket : EntityManager::Instance()->Buckets())
        image.Set(bucket._xIndex, bucket._yIndex, Pixel::From(ColorOf(bucket)));
    // Comes after the buckets, which would otherwise paint over the markers.
    MarkRobots(image);
    _texture = std::make_unique<Texture>(std::move(image), TextureFilter::Point);
    Owner().GetComponent<UIImage>()->SetSprite(_texture.get());

    // The longer side sets the scale. With 120 by 100 buckets and a border of 30, 20 buckets are
    // pushed out on each side, so the scale is 120 / (120 - 40) = 1.5.
    const auto side = static_cast<float>(std::max(level->Width(), level->Height()));
    Owner().SetLocalScale(Vec3(side / (side - 2 * static_cast<float>(level->BorderSize() - ShownBorder))));
}

void MiniMapController::OnDisable() {
    Owner().GetComponent<UIImage>()->SetSprite(nullptr);
    _texture.reset();
}

// The order of the tests is the priority: an unseen bucket gives away nothing of what it holds, a
// closed chest covers a summon, and a summon covers an enemy.
Color MiniMapController::ColorOf(const EntityBucket& bucket) const {
    const EntityManager& horde = *EntityManager::Instance();
    if (!bucket._wasVisible)
        return _settings.UnseenColor;
    if (bucket.IsBlocked())
        return bucket.IsBlockedEdge() ? _settings.WallEdgeColor : _settings.WallColor;
    // Only the first place of the bucket is checked for a chest, while the teams are looked for in
    // all of them.
    if (IsClosedChest(bucket._entityInBucket.front(), horde))
        return _settings.ChestColorClosed;
    if (HoldsTeam(bucket, Team::Player, horde))
        return _settings.SummonColor;
    if (HoldsTeam(bucket, Team::Enemy, horde))
        return _settings.EnemyColor;
    return bucket.IsMarginal() ? _settings.FloorEdgeColor : _settings.FloorColor;
}

void MiniMapController::MarkRobots(Image& image) const {
    const auto mark = [&](const AbstractPlayerData& build, Color color) {
        if (const AbstractPlayerController* robot = build.Robot()) {
            // Dividing by the scale turns a world position into bucket coordinates: at a scale of
            // 2, x = 30 is column 15. Whether that bucket has been seen makes no difference to the
            // marker.
            const Vec2 cell = XZ(robot->Position()) / MapGenerator::Instance()->Scale();
            DrawPlus(image, {ToInt(cell.x), ToInt(cell.y)}, color);
        }
    };
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        mark(*player, _settings.PlayerColor);
    // Drawn last, so a boss covers a player's marker where the two overlap.
    for (const auto& boss : PlayerManager::Instance()->Bosses())
        mark(*boss, _settings.BossColor);
}

void MiniMapController::DrawPlus(Image& image, IVec2 centre, Color color) {
    DrawMarker(image, centre, color, {1, 0});
}

void MiniMapController::DrawCross(Image& image, IVec2 centre, Color color) {
    DrawMarker(image, centre, color, {1, 1});
}

} // namespace halvorn
