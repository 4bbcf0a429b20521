#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

/// What the JSON text of a file that should hold one object shows beyond its parsed value. The parser keeps the last
/// value of a key that an object repeats, so a loader that compares what it read with what it keeps cannot see the
/// earlier ones; and it refuses a text without saying why to anyone but the caller.
struct JsonScan {
    /// Where and why the text is no JSON object, such as "the reader stops at line 1, column 15: ...". Empty when it
    /// is one.
    std::string Refusal;
    /// The first repeated keys as paths, such as "_playerDatas[0]._points", in the order found.
    std::vector<std::string> RepeatedKeys;
    /// All repeated keys, named or not.
    size_t RepeatCount = 0;
};

/// Reads the text without building it. Keys nested deeper than any file of ours goes are not compared.
JsonScan ScanJsonObject(std::string_view text);

} // namespace halvorn
