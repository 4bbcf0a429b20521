/*
 * Collects the passive actions reachable from the builds, the current map, the bosses and the
 * settings, and binds each distinct icon to a spare particle kind. A visitor first walks the
 * assets and their parts, then its finds pass through PreloadAction and PreloadPicture into one
 * map keyed by picture. Lookups read that map, and KindFor adds to it only while a load is
 * running, so the preparation has to come before play.
 */
#include "hud/overlay/PassiveIconPool.h"

#include "core/loading/LoadingManager.h"
#include "data/actions/ActionConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "hud/overlay/OverlayCanvas.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"

#include <set>
#include <stdexcept>

namespace halvorn {
namespace {

/// Gathers the passive actions with an icon among assets and all their parts: spawned actions, those of impacts.
class PassiveActionFinder final : public PartVisitor {
public:
    void AddBuild(const AbstractPlayerData& build) {
        for (const ItemInstance& item : build.Items())
            (*this)(item.Configuration());
        for (const CharacterModuleInstance& module : build.Equipment())
            (*this)(module.Configuration());
    }

    std::vector<const ActionConfiguration*> Found;

private:
    void Visit(ConfigurationAsset& asset) override {
        // Parts may be shared or lead back to an asset already seen. The set ends such loops and
        // keeps an action from being listed twice.
        if (!_seen.insert(&asset).second)
            return;
        const auto* action = dynamic_cast<const ActionConfiguration*>(&asset);
        // An action that fails this test is only left off the list. Its parts are still walked
        // below, because an action on a button may lead to a passive one.
        if (action && action->Icon() && !action->IsActiveInputAction())
            Found.push_back(action);
        asset.VisitParts(*this);
    }
    void Visit(AudioData&) override {}

    std::set<const ConfigurationAsset*> _seen;
};

} // namespace

void PassiveIconPool::PreparePassivePlayerActions() {
    PassiveActionFinder finder;
    for (const PlayerData& player : PlayerManager::SaveData().PlayerDatas)
        finder.AddBuild(player);
    finder(_canvas.Settings().PreloadedActions, LevelManager::CurrentMap());
    for (const auto& boss : PlayerManager::Instance()->Bosses())
        finder.AddBuild(*boss);
    // These bind first, so if the spares run short it is the settings' own list that goes without.
    for (const ActionConfiguration* action : finder.Found)
        PreloadAction(*action);
    // These are listed for the sake of their icons, so one that has none is worth the error.
    for (const ActionConfiguration* action : _canvas.Settings().PreloadedActions)
        PreloadAction(*action);
}

void PassiveIconPool::PreloadAction(const ActionConfiguration& action) {
    if (!action.Icon())
        return Log::Error("{} has no icon", action.AssetName());
    PreloadPicture(action.Icon());
}

void PassiveIconPool::PreloadPicture(Texture* picture) {
    const OverlaySettings::Kinds& spares = _canvas.Settings().PassiveActionParticleConfigurations;
    if (!picture || _boundKinds.contains(picture))
        return;
    // The map's size doubles as the index of the next spare, which holds because entries are never
    // removed. With 3 pictures bound, the next takes spares[3]. Once all are taken the picture
    // stays unbound, and FindKind returns null for it.
    if (_boundKinds.size() == spares.size())
        return Log::Error("Passive loading action pool is empty");
    ParticleConfiguration& kind = *spares[_boundKinds.size()];
    _canvas.SetPicture(kind, picture);
    _boundKinds.emplace(picture, &kind);
}

ParticleConfiguration* PassiveIconPool::FindKind(const Texture* picture) const {
    const auto bound = _boundKinds.find(picture);
    return bound == _boundKinds.end() ? nullptr : bound->second;
}

ParticleConfiguration* PassiveIconPool::KindFor(const ActionConfiguration& action) {
    if (LoadingManager::IsLoading())
        PreloadAction(action);
    if (ParticleConfiguration* kind = FindKind(action.Icon()))
        return kind;
    if (LoadingManager::IsLoading())
        return nullptr;
    throw std::logic_error("Trying to add a passive action whose icon has not been preloaded yet! " +
                           action.AssetName());
}

} // namespace halvorn
