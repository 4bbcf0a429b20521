#include "engine/storage/JsonScan.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace halvorn {
namespace {

using Json = nlohmann::json;

/// Repeats beyond these are only counted.
constexpr size_t MostRepeatsNamed = 20;
/// Objects and lists nested deeper are passed over. It bounds the memory that a text of brackets alone can take.
constexpr size_t DeepestCompared = 64;

/// The line and column of a character, both counted from 1, as the parser's own messages give them.
std::string PlaceOf(std::string_view text, size_t position) {
    const std::string_view before = text.substr(0, std::min(position, text.size()));
    const size_t lineStart = before.rfind('\n') == before.npos ? 0 : before.rfind('\n') + 1;
    return fmt::format("line {}, column {}", std::ranges::count(before, '\n') + 1, before.size() - lineStart);
}

/// The parser's message without its exception id, and without a place where it gives one.
std::string ReasonOf(std::string_view message) {
    if (const size_t idEnd = message.find("] "); message.starts_with("[json.exception.") && idEnd != message.npos)
        message.remove_prefix(idEnd + 2);
    if (const size_t placeEnd = message.find(": "); message.starts_with("parse error") && placeEnd != message.npos)
        message.remove_prefix(placeEnd + 2);
    return std::string(message);
}

/// Follows the text's nesting, and notes the keys that an object names twice.
class Scanner : public nlohmann::json_sax<Json> {
public:
    Scanner(std::string_view text, JsonScan& scan) : _text(text), _scan(scan) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }

    bool start_object(std::size_t) override {
        if (_depth == 0)
            _isObject = true;
        return Open(true);
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        if (_depth > _frames.size())
            return true;
        Frame& frame = _frames.back();
        frame.Key = key;
        if (!frame.Keys.insert(std::move(key)).second && ++_scan.RepeatCount <= MostRepeatsNamed)
            _scan.RepeatedKeys.push_back(Path());
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        _scan.Refusal = fmt::format("the reader stops at {}: {}", PlaceOf(_text, position), ReasonOf(error.what()));
        return false;
    }

    bool IsObject() const { return _isObject; }

private:
    struct Frame {
        bool IsObject = false;
        /// The key of the value being read, in an object.
        std::string Key;
        /// The index of the value being read, in a list.
        size_t Index = 0;
        std::unordered_set<std::string> Keys;
    };

    bool Value() {
        if (_depth > 0 && _depth <= _frames.size() && !_frames.back().IsObject)
            ++_frames.back().Index;
        return true;
    }

    bool Open(bool isObject) {
        if (_depth++ < DeepestCompared)
            _frames.push_back({.IsObject = isObject});
        return true;
    }

    bool Close() {
        if (_depth-- <= DeepestCompared)
            _frames.pop_back();
        return Value();
    }

    /// Where the value being read lies.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : _frames) {
            if (frame.IsObject)
                path += path.empty() ? frame.Key : "." + frame.Key;
            else
                path += fmt::format("[{}]", frame.Index);
        }
        return path;
    }

    std::string_view _text;
    JsonScan& _scan;
    std::vector<Frame> _frames;
    size_t _depth = 0;
    bool _isObject = false;
};

} // namespace

JsonScan ScanJsonObject(std::string_view text) {
    JsonScan scan;
    Scanner scanner(text, scan);
    if (Json::sax_parse(text, &scanner) && !scanner.IsObject())
        scan.Refusal = "it holds no JSON object";
    return scan;
}

} // namespace halvorn
