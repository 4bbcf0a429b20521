#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

/// What the JSON text of a file that should hold one object shows beyond its value. The value keeps the last of the
/// values that an object gives one key, so a loader that compares what it read with what it keeps cannot see the
/// earlier ones; and a parser refuses a text without saying why to anyone but its caller.
struct JsonScan {
    /// Where and why the text is no JSON object, such as "the reader stops at line 1, column 15: ...". Empty when it
    /// is one.
    std::string Refusal;
    /// The first repeated keys as paths, such as "_playerDatas[0]._points", in the order found.
    std::vector<std::string> RepeatedKeys;
    /// All repeated keys, named or not.
    size_t RepeatCount = 0;
    /// Whole numbers too long for 64 bits, which the value holds only to a double's precision, as paths.
    std::vector<std::string> RoundedWholeNumbers;
};

/// Reads the text into `value` in one pass, which is null when the text is refused. A value inside more than
/// `deepestKept` lists and objects is dropped, keys and all, and its keys are not compared: copying such a value would
/// overflow the stack, and brackets alone would take memory without end.
JsonScan ReadJsonObject(std::string_view text, nlohmann::ordered_json& value, size_t deepestKept);

} // namespace halvorn
