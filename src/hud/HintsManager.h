#pragma once

#include "core/shell/AbstractPersistentManager.h"
#include "engine/assets/Asset.h"
#include "engine/base/Singleton.h"
#include "engine/text/LocalizedText.h"

namespace halvorn {

/// The hints of the loading screen.
struct HintSettings : Asset {
    std::vector<LocalizedText> HintKeys;
    /// Those that make no sense with touch controls.
    std::vector<LocalizedText> IgnoreOnTouch;
    /// A hint's last showing is kept among the preferences, under this and its key.
    std::string PrefPrefix = "hints.";

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
};

/// Hands out the loading screen's hints, the one unseen for longest first. The order is fixed at start-up.
class HintsManager : public AbstractPersistentManager, public Singleton<HintsManager> {
public:
    explicit HintsManager(const HintSettings& settings) : Singleton(Unpublished{}), _settings(settings) {}

    void SetInstance() override { PublishInstance(); }
    void Initialize() override;

    /// The next hint in the player's language, which counts as shown from now. Empty when there are none.
    std::string GetNextHint();
    /// For developers: logs the text of one hint.
    void Test(int index) const;

private:
    const HintSettings& _settings;
    std::vector<size_t> _sortedKeyIndexes;
    size_t _index = 0;
};

} // namespace halvorn
