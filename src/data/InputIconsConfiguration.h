#pragma once

#include "engine/assets/Asset.h"
#include "engine/input/Control.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/text/Lettering.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

class Locale;
class Sprite;

/// The pictures of keys and buttons that captions show for a binding, plain and with an outline. A key whose cap
/// carries a word has a blank cap for a picture: this says which word goes on it and how it is written, and the
/// interface writes it there.
class InputIconsConfiguration : public Asset {
public:
    /// The key under which the catalogue knows the one asset of this type.
    static constexpr char FileName[] = "InputIconsConfiguration";

    InputIconsConfiguration();
    ~InputIconsConfiguration() override;

    /// Null when the content has none.
    static InputIconsConfiguration* Instance();

    /// The icon of a control, or null. A gamepad path is tried with the current pad's family and then the generic
    /// pad; any path is then tried by itself and at last by the control's readable name. For a key whose cap carries
    /// a word, its blank cap.
    Sprite* GetIcon(std::string_view path, std::string_view displayString) const;
    Sprite* GetIconWithOutline(std::string_view path, std::string_view displayString) const;
    /// The same for a pad of this family, whichever pad is current.
    Sprite* GetIconWithOutline(std::string_view path, std::string_view displayString, GamepadFamily family) const;
    /// What the cap of a key whose picture is lettered says in the player's language, or in the one given, and nothing
    /// for any other control. Without a text for it, the readable name.
    std::optional<std::string> CapLettering(std::string_view path, std::string_view displayString,
                                            const Locale* language = nullptr) const;
    /// How that word is written on the blank cap.
    const LetteringStyle& CapStyle() const { return _capStyle; }

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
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

    /// How a key's name is written on its cap.
    struct Lettering {
        /// Left, top, width and height of the room for the word, in units of the picture's natural size from its top
        /// left corner, as in its drawing.
        Vec4 Box{0};
        Color Ink{0, 0, 0};
        /// Characters that the font lacks, each with the shape that is drawn for it.
        std::vector<std::string> Symbols;
        std::vector<Sprite*> Shapes;

        void Describe(Fields& fields);
    };

    Sprite* Find(std::string_view path, std::string_view displayString, bool withOutline, GamepadFamily family) const;
    const Table* FamilyTable(GamepadFamily family) const;

    Table _displayString;
    Table _path;
    Table _genericGamepad;
    Table _xbox;
    Table _playstation;
    Table _lettered;
    Lettering _lettering;
    /// Made from `_lettering`.
    LetteringStyle _capStyle;
};

} // namespace halvorn
