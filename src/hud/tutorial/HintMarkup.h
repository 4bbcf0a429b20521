#pragma once

#include <string_view>
#include <vector>

namespace halvorn {

/// One piece of a hint's text: plain words, or one of the marks "{key:Action}", "{if:Action}" and "{/if}". The game
/// and the content check both read a text through this, so that the check passes just what the game shows.
struct HintToken {
    enum class Kind {
        Words,
        Key,
        If,
        EndIf,
        /// A "{key:" or "{if:" without a "}" after it, and everything after it.
        Unclosed,
    };

    Kind Type = Kind::Words;
    /// The piece as it is written.
    std::string_view Text;
    /// The action that a "{key:…}" or an "{if:…}" names.
    std::string_view Action;
};

/// The pieces of a text, in order. Together their texts are the whole text.
std::vector<HintToken> SplitHintText(std::string_view text);

} // namespace halvorn
