#pragma once

#include "particles/ParticleData.h"
#include "particles/ParticleSettings.h"

namespace halvorn {

struct EntityInstanceData;
struct EntityValueData;

/// What the layout needs of the camera, taken once a frame.
struct OverheadView {
    /// Of the camera that does not shake.
    Vec3 CameraPosition{0};
    Vec3 CameraRight = Axis::Right;
    /// The visible floor: the x of its left and right corners at the near and the far edge, and the z of those edges.
    FloatRange NearEdge;
    FloatRange FarEdge;
    FloatRange Depth;
};

/// Places and sizes what hangs above heads: bars, warnings and status icons. A bar is a row of segments, each a
/// particle that is told apart by its kind.
class OverheadLayout {
public:
    explicit OverheadLayout(const ParticleSettings& settings) : _settings(settings) {}

    /// Draws the full sizes of the bars from their kinds.
    void ChooseBarSizes();

    /// `head` is the point that the bar hangs at.
    void UpdateHealthBar(ParticleData& segment, Vec3 head, const EntityInstanceData& entity,
                         const EntityValueData& stats, bool isRobot) const;
    void UpdateAmmunitionBar(ParticleData& segment, Vec3 feet, float fill, bool isReloading) const;
    void UpdateProgressBar(ParticleData& segment, Vec3 feet, float progress) const;
    /// `height` is that of the body.
    Vec3 GetStatusIconPosition(int actionId, const EntityInstanceData& entity, float height) const;

    /// Keeps a position on the visible floor, widened by the margins and moved left by `offset`.
    Vec3 ClampInScreenXZ(Vec3 position, float offset) const;
    /// The same point of the screen, nearer to the camera.
    Vec3 PulledTowardsCamera(Vec3 position) const;

    OverheadView View;

private:
    /// `start` and `width` are shares of the bar.
    void PlaceSegment(ParticleData& segment, Vec3 centre, Vec2 barSize, float start, float width) const;

    const ParticleSettings& _settings;
    Vec2 _healthBarStartScale{1};
    Vec2 _ammunitionBarStartScale{1};
    Vec2 _progressBarStartScale{1};
};

} // namespace halvorn
