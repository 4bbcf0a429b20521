#include "data/ConfigurationAsset.h"

#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"

namespace halvorn {
namespace {

class Initializer final : public PartVisitor {
    bool WantsAll() const override { return false; }
    void Visit(ConfigurationAsset& asset) override { asset.InitializeAssetCatalog(); }
    void Visit(AudioData& sound) override { sound.InitializeAssetCatalog(); }
};

class Releaser final : public PartVisitor {
    void Visit(ConfigurationAsset& asset) override { asset.Release(); }
    void Visit(AudioData& sound) override { sound.Release(); }
};

} // namespace

void ConfigurationAsset::InitializeAssetCatalog() {
    Initializer initializer;
    VisitParts(initializer);
}

void ConfigurationAsset::Release() {
    if (!LoadingManager::IsReleasingAssetCatalog())
        return;
    ReleaseSceneState();
    Releaser releaser;
    VisitParts(releaser);
}

bool PartVisitor::WantsGameSceneParts() const {
    return WantsAll() || LoadingManager::InGameScene();
}

} // namespace halvorn
