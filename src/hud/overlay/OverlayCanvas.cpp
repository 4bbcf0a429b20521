/*
 * Turns screen pixels into offsets in the camera's space and offsets into world points, and keeps
 * the table that leads from a particle's slot to its element. Creating a particle fills an entry
 * of that table and deleting it empties the entry, so a lookup tells the overlay's particles from
 * others. Kinds that were given a picture are noted, and the destructor resets them.
 */
#include "hud/overlay/OverlayCanvas.h"

#include "data/particles/ParticleConfiguration.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "particles/ParticleManager.h"

namespace halvorn {

OverlayCanvas::~OverlayCanvas() {
    for (ParticleConfiguration* kind : _configsToCleanup)
        kind->SetOverrideTexture(nullptr);
}

Vec2 OverlayCanvas::ScreenSize() const {
    return Vec2(_camera.PixelSize());
}

Vec3 OverlayCanvas::GetPositionOffset(Vec2 screenPosition, float depth) const {
    const SceneObject& eye = _camera.Owner();
    const Vec3 point = _camera.ScreenToWorldPoint(Vec3(screenPosition, _settings.ScreenDistance + depth));
    // Exactly reverses ToWorld, so an offset can be kept while the camera moves and turned into a
    // world point again later.
    return Inverse(eye.Rotation()) * (point - eye.Position());
}

Vec3 OverlayCanvas::ToWorld(Vec3 offset) const {
    const SceneObject& eye = _camera.Owner();
    return eye.Position() + eye.Rotation() * offset;
}

float OverlayCanvas::PixelsPerUnit(float depth) const {
    const auto screenX = [&](float x) {
        return _camera.WorldToScreenPoint(ToWorld({x, 0, _settings.ScreenDistance + depth})).x;
    };
    return screenX(1) - screenX(0);
}

float OverlayCanvas::Clearance() const {
    constexpr float AuthoredHeight = 720;
    // An authored clearance of 10 becomes 20 pixels on a screen 1440 high.
    return _settings.IconClearance * ScreenSize().y / AuthoredHeight;
}

int OverlayCanvas::PassiveActionsPerRow() const {
    return _playerCount < 3 ? _settings.PassiveActionsPerRow : _settings.PassiveActionsPerRowThreePlayers;
}

void OverlayCanvas::SetPicture(ParticleConfiguration& kind, Texture* picture) {
    kind.SetOverrideTexture(picture);
    kind.SetColorShift(0);
    _configsToCleanup.push_back(&kind);
    ParticleManager::Instance()->RegisterParticleConfiguration(kind);
}

int OverlayCanvas::CreateParticle(const ParticleConfiguration& kind, ParticleUIElement& owner, int playerIndex) {
    const int ownerId = EntityManager::Instance()->MaximumEntities() + playerIndex;
    const int id = ParticleManager::Instance()->CreateParticle(kind, Team::NeutralFriendly, ownerId, Vec3(0), Vec3(0));
    if (id < 0)
        return -1;
    // The table grows to the highest slot seen, and resize fills the skipped entries with null.
    if (id >= std::ssize(_particleIdToUIElement))
        _particleIdToUIElement.resize(id + 1);
    _particleIdToUIElement[id] = &owner;
    return id;
}

void OverlayCanvas::DeleteParticle(int id) {
    // The particle goes at the end of the frame, but FindOwner gives null for it from here on. The
    // id must be a slot that CreateParticle returned, not its -1.
    ParticleManager::Instance()->DeleteParticleEndOfFrame(ParticleRenderType::TransparentUI, id);
    _particleIdToUIElement[id] = nullptr;
}

ParticleUIElement* OverlayCanvas::FindOwner(int id) const {
    return id >= 0 && id < std::ssize(_particleIdToUIElement) ? _particleIdToUIElement[id] : nullptr;
}

} // namespace halvorn
