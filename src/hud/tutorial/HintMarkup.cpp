#include "hud/tutorial/HintMarkup.h"

#include <array>

namespace halvorn {
namespace {

using enum HintToken::Kind;

constexpr std::string_view EndIfMark = "{/if}";
/// The marks that name an action before their "}".
constexpr std::array<std::pair<std::string_view, HintToken::Kind>, 2> NamingMarks{{{"{key:", Key}, {"{if:", If}}};

/// The mark at the start of `rest`, or words up to the next "{".
HintToken NextToken(std::string_view rest) {
    if (rest.starts_with(EndIfMark))
        return {EndIf, rest.substr(0, EndIfMark.size()), {}};
    for (const auto& [opening, kind] : NamingMarks) {
        if (!rest.starts_with(opening))
            continue;
        const std::size_t close = rest.find('}');
        if (close == std::string_view::npos)
            return {Unclosed, rest, {}};
        return {kind, rest.substr(0, close + 1), rest.substr(opening.size(), close - opening.size())};
    }
    return {Words, rest.substr(0, rest.find('{', 1)), {}};
}

} // namespace

std::vector<HintToken> SplitHintText(std::string_view text) {
    std::vector<HintToken> tokens;
    while (!text.empty()) {
        HintToken token = NextToken(text);
        text.remove_prefix(token.Text.size());
        // Words that run into a brace that starts no mark go on as words.
        if (token.Type == Words && !tokens.empty() && tokens.back().Type == Words)
            tokens.back().Text =
                std::string_view(tokens.back().Text.data(), tokens.back().Text.size() + token.Text.size());
        else
            tokens.push_back(token);
    }
    return tokens;
}

} // namespace halvorn
