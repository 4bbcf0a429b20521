#pragma once

#include "core/shell/AbstractPersistentManager.h"
#include "engine/assets/Asset.h"
#include "engine/base/Singleton.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace halvorn {

/// The tuning of UIColors.
struct UIColorSettings : Asset {
    Color IncreasedColor{0, 1, 0, 1};
    Color DecreasedColor{1, 0, 0, 1};
    Color UpgradedColor{1, 0, 1, 1};
    Color DefaultTextColor{1, 1, 1, 1};

    void Describe(Fields& fields) override;
};

/// The four colours in which the menus tell a better figure from a worse one, and an upgraded piece from a plain one.
class UIColors : public AbstractPersistentManager, public Singleton<UIColors> {
public:
    explicit UIColors(const UIColorSettings& settings) : Singleton(Unpublished{}), _settings(settings) {}

    void SetInstance() override { PublishInstance(); }

    static Color IncreasedColor() { return Instance()->_settings.IncreasedColor; }
    static Color DecreasedColor() { return Instance()->_settings.DecreasedColor; }
    static Color UpgradedColor() { return Instance()->_settings.UpgradedColor; }
    static Color DefaultTextColor() { return Instance()->_settings.DefaultTextColor; }

    /// The colour of a change that is not 0: a rise is good, unless less is better.
    static Color OfChange(float change, bool isLowerBetter = false);

private:
    const UIColorSettings& _settings;
};

/// Rich text in a colour.
std::string Colored(std::string_view text, Color color);

} // namespace halvorn
