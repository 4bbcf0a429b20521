#pragma once

#include "engine/assets/Asset.h"
#include "engine/input/Control.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

class Sprite;

/// The pictures of keys and buttons that captions show for a binding, plain and with an outline.
class InputIconsConfiguration : public Asset {
public:
    /// The key under which the catalogue knows the one asset of this type.
    static constexpr char FileName[] = "InputIconsConfiguration";

    /// Null when the content has none.
    static InputIconsConfiguration* Instance();

    /// The icon of a control, or null. A gamepad path is tried with the current pad's family and then the generic
    /// pad; any path is then tried by itself and at last by the control's readable name.
    Sprite* GetIcon(std::string_view path, std::string_view displayString) const;
    Sprite* GetIconWithOutline(std::string_view path, std::string_view displayString) const;
    /// The same for a pad of this family, whichever pad is current.
    Sprite* GetIconWithOutline(std::string_view path, std::string_view displayString, GamepadFamily family) const;

    void Describe(Fields& fields) override;
    AssetKey Key() const override { return {"asset", FileName}; }

private:
    /// Three lists, paired by position. The keys are distinct.
    struct Table {
        std::vector<std::string> Keys;
        std::vector<Sprite*> Values;
        std::vector<Sprite*> ValuesOutline;

        /// The icon of a key that the table holds, which may be none; nothing when the table does not hold the key.
        std::optional<Sprite*> Find(std::string_view key, bool withOutline) const;
        void Describe(Fields& fields);
    };

    Sprite* Find(std::string_view path, std::string_view displayString, bool withOutline, GamepadFamily family) const;
    const Table* FamilyTable(GamepadFamily family) const;

    Table _displayString;
    Table _path;
    Table _genericGamepad;
    Table _xbox;
    Table _playstation;
};

} // namespace halvorn
