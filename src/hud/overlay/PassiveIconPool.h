#pragma once

#include <cstddef>
#include <map>

namespace halvorn {

class ActionConfiguration;
class OverlayCanvas;
class ParticleConfiguration;
class Texture;

/// Binds one spare particle kind to each different icon of a passive action, and to each key picture that a player who
/// joins during the level may need. Pictures are baked into the atlas while the level loads, so every icon that a
/// player could gain during the level has to be known by then.
class PassiveIconPool {
public:
    explicit PassiveIconPool(OverlayCanvas& canvas) : _canvas(canvas) {}

    /// Prepares the icons of all four builds and of the chests' items, those of whatever they, the enemies and the
    /// bosses can pass on to a player, and those that the settings list.
    void PreparePassivePlayerActions();
    /// Logs an error for an action without an icon, and when no spare kind is left.
    void PreloadAction(const ActionConfiguration& action);
    /// Binds a spare kind to a picture while the level loads; nothing for none, or one already bound.
    void PreloadPicture(Texture* picture);
    /// The kind bound to a picture; null when it has none.
    ParticleConfiguration* FindKind(const Texture* picture) const;

    /// The kind that shows an action's icon. During a load it is prepared now, and null when none is left; afterwards
    /// it throws for an icon that was not prepared.
    ParticleConfiguration* KindFor(const ActionConfiguration& action);

private:
    OverlayCanvas& _canvas;
    /// Spare kinds are taken in order, for good.
    std::map<const Texture*, ParticleConfiguration*> _boundKinds;
};

} // namespace halvorn
