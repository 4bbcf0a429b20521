#pragma once

#include "engine/assets/Asset.h"

#include <ranges>

namespace halvorn {

class AudioData;
class PartVisitor;

/// Base of the configuration assets that have nested assets or sounds.
///
/// References are resolved once, at start-up, and stay whole. What comes and goes with a scene is only the
/// registration of sounds and a little state such as override textures and weapon indexes. An asset is shared, and
/// its owners do not know of each other, so that state lasts as long as the scene does, whoever lets go earlier.
class ConfigurationAsset : public Asset {
public:
    /// Readies the asset and all its parts for the scene being loaded or played. Harmless when repeated.
    void InitializeAssetCatalog();
    /// Ends one owner's use. While a scene is being left this drops the state of the asset and all its parts;
    /// within a scene they are kept for their other owners. Harmless when repeated or never initialised.
    virtual void Release();

    /// Shows the visitor every nested asset and sound that this one uses.
    virtual void VisitParts(PartVisitor& visit) = 0;

private:
    /// Forgets what was set for the scene that is ending.
    virtual void ReleaseSceneState() {}
};

/// Walks the nested assets and sounds of an asset, to initialise, release or check them.
class PartVisitor {
public:
    /// Takes any number of assets, sounds and lists of them. Null is skipped.
    template <typename... Parts>
    void operator()(const Parts&... parts) {
        (Take(parts), ...);
    }

    /// Whether the walk wants every part, or only those that the current scene needs.
    virtual bool WantsAll() const { return true; }
    /// Whether the walk wants the parts that only a level needs.
    bool WantsGameSceneParts() const;

protected:
    ~PartVisitor() = default;

private:
    virtual void Visit(ConfigurationAsset& asset) = 0;
    virtual void Visit(AudioData& sound) = 0;

    template <typename Part>
    void Take(Part* part) {
        if (part)
            Visit(*part);
    }

    void Take(const std::ranges::range auto& parts) {
        for (auto* part : parts)
            Take(part);
    }
};

} // namespace halvorn
