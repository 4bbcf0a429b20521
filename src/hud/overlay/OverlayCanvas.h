#pragma once

#include "engine/math/Vector.h"
#include "hud/overlay/OverlaySettings.h"

#include <vector>

namespace halvorn {

class Camera;
class ParticleUIElement;
class Texture;

/// What the overlay's elements share: the plane in front of the camera on which they lie, and the particles that show
/// them. An offset is a point in the camera's own space, so whatever is put there stays still on the screen.
class OverlayCanvas {
public:
    OverlayCanvas(const OverlaySettings& settings, const Camera& camera) : _settings(settings), _camera(camera) {}
    /// Takes back the pictures it has given, because the kinds outlive the scene.
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;

    const OverlaySettings& Settings() const { return _settings; }
    const Camera& MainCamera() const { return _camera; }
    Vec2 ScreenSize() const;

    /// The offset under a screen pixel, `depth` units behind the plane.
    Vec3 GetPositionOffset(Vec2 screenPosition, float depth) const;
    Vec3 ToWorld(Vec3 offset) const;
    /// The size on screen of one unit of the plane, or of a part that lies `depth` units behind it.
    float PixelsPerUnit(float depth = 0) const;
    /// The pixels kept free between icons and what must not cover them, for the present screen.
    float Clearance() const;

    /// How many icons a corner's column holds.
    int PassiveActionsPerRow() const;
    void SetPlayerCount(int count) { _playerCount = count; }

    /// Makes a kind show a picture until the scene ends, or its own again with null. Only while the level loads.
    void SetPicture(ParticleConfiguration& kind, Texture* picture);

    /// Returns the particle's slot, or -1 when the pool is full.
    int CreateParticle(const ParticleConfiguration& kind, ParticleUIElement& owner, int playerIndex);
    void DeleteParticle(int id);
    /// Null for a particle that is not the overlay's.
    ParticleUIElement* FindOwner(int id) const;

private:
    const OverlaySettings& _settings;
    const Camera& _camera;
    int _playerCount = 1;
    /// By slot.
    std::vector<ParticleUIElement*> _particleIdToUIElement;
    std::vector<ParticleConfiguration*> _configsToCleanup;
};

} // namespace halvorn
