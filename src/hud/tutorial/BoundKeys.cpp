/*
 * Rebuilds a hint's text from its tokens, with each {key:…} mark replaced by the display names of
 * what is bound to its action. The bindings of that action are tried in order until one in the
 * scheme yields a name, and a part of a composite brings in the parts beside it. Marks of other
 * kinds pass through as written, so {if:…} parts have to be settled beforehand.
 */
#include "hud/tutorial/BoundKeys.h"

#include "core/Constants.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "hud/tutorial/HintMarkup.h"

#include <algorithm>
#include <array>
#include <span>

namespace halvorn {
namespace {

constexpr std::string_view Unbound = "?";
/// The order in which keyboards put the keys of a direction composite.
constexpr std::array<std::string_view, 4> PartOrder{"up", "left", "down", "right"};

bool IsInScheme(const InputBinding& binding, std::string_view scheme) {
    std::string_view groups = binding.Groups();
    for (std::size_t end = groups.find(';'); !groups.empty(); end = groups.find(';')) {
        if (groups.substr(0, end) == scheme)
            return true;
        // Drops the entry just compared along with its semicolon, so "Gamepad;MouseKeyboard"
        // leaves "MouseKeyboard". The last entry has no semicolon: everything goes and the loop
        // ends.
        groups.remove_prefix(end == std::string_view::npos ? groups.size() : end + 1);
    }
    return false;
}

/// The parts of the composite that the part at `index` belongs to, in keyboard order.
std::string CompositeNames(std::span<const InputBinding> bindings, std::size_t index) {
    std::size_t first = index;
    // The parts of a composite lie side by side, so walking back from any of them reaches the
    // first.
    while (first > 0 && bindings[first - 1].IsPartOfComposite())
        --first;
    std::string names;
    for (const std::string_view direction : PartOrder)
        for (std::size_t part = first; part < bindings.size() && bindings[part].IsPartOfComposite(); ++part)
            if (bindings[part].Name() == direction && !bindings[part].EffectivePath().empty())
                names += (names.empty() ? "" : " ") + bindings[part].DisplayString();
    return names;
}

std::string KeyNames(PlayerInput* input, std::string_view action, std::string_view scheme) {
    const InputAction* found = input ? input->FindAction(Constants::ActionMap_Gameplay, action) : nullptr;
    if (!found)
        return std::string(Unbound);
    const std::span<const InputBinding> bindings = found->Bindings();
    for (std::size_t index = 0; index < bindings.size(); ++index) {
        const InputBinding& binding = bindings[index];
        if (binding.EffectivePath().empty() || !IsInScheme(binding, scheme))
            continue;
        std::string names = binding.IsPartOfComposite() ? CompositeNames(bindings, index) : binding.DisplayString();
        // A composite with no part named in PartOrder gives no names, and the search goes on with
        // the next binding.
        if (!names.empty())
            return names;
    }
    return std::string(Unbound);
}

} // namespace

std::string FillInBoundKeys(std::string_view text, PlayerInput* input, std::string_view scheme) {
    std::string filled;
    for (const HintToken& token : SplitHintText(text))
        filled += token.Type == HintToken::Kind::Key ? KeyNames(input, token.Action, scheme) : std::string(token.Text);
    return filled;
}

} // namespace halvorn
