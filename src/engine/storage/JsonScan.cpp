#include "engine/storage/JsonScan.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace halvorn {
namespace {

using Json = nlohmann::ordered_json;

/// Repeats beyond these are only counted.
constexpr size_t MostRepeatsNamed = 20;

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

/// Builds the value as the parser walks the text, and notes the keys that an object names twice.
class Reader : public nlohmann::json_sax<Json> {
public:
    Reader(std::string_view text, Json& root, size_t deepestKept, JsonScan& scan)
        : _text(text), _root(root), _deepestKept(deepestKept), _scan(scan) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& text) override {
        if (IsInnermostKept() && text.find_first_of(".eE") == text.npos)
            _scan.RoundedWholeNumbers.push_back(Path());
        return Add(value);
    }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(std::move(value)); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        if (!IsInnermostKept())
            return true;
        Frame& frame = _frames.back();
        const auto place = frame.Places.find(key);
        frame.Place = place == frame.Places.end() ? NewKey : place->second;
        frame.Key = std::move(key);
        if (frame.Place != NewKey && ++_scan.RepeatCount <= MostRepeatsNamed)
            _scan.RepeatedKeys.push_back(Path());
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        _scan.Refusal = fmt::format("the reader stops at {}: {}", PlaceOf(_text, position), ReasonOf(error.what()));
        return false;
    }

private:
    static constexpr size_t NewKey = SIZE_MAX;

    /// A list or an object that is kept.
    struct Frame {
        Json* Container = nullptr;
        /// The key of the value being read, in an object, and where that key stands in it.
        std::string Key;
        size_t Place = NewKey;
        /// The index of the value being read, in a list.
        size_t Index = 0;
        std::unordered_map<std::string, size_t> Places;
    };

    /// Whether the innermost open list or object is kept, and so are all around it.
    bool IsInnermostKept() const { return !_frames.empty() && _depth == _frames.size(); }

    /// Puts a value where it belongs. Null when it lies too deep to be kept.
    Json* Insert(Json value) {
        if (_depth > _deepestKept)
            return nullptr;
        if (_frames.empty())
            return &(_root = std::move(value));
        Frame& frame = _frames.back();
        if (frame.Container->is_array()) {
            frame.Container->push_back(std::move(value));
            return &frame.Container->back();
        }
        auto& members = frame.Container->get_ref<Json::object_t&>();
        if (frame.Place != NewKey)
            return &((members.begin() + static_cast<std::ptrdiff_t>(frame.Place))->second = std::move(value));
        frame.Places.emplace(frame.Key, members.size());
        // The members were looked up above: a search of them for each key would take as long as their count squared.
        members.emplace_back(frame.Key, std::move(value));
        return &members.back().second;
    }

    /// A value of the innermost list or object is complete.
    bool Next() {
        if (IsInnermostKept())
            ++_frames.back().Index;
        return true;
    }

    bool Add(Json value) {
        Insert(std::move(value));
        return Next();
    }

    bool Open(Json empty) {
        if (Json* container = Insert(std::move(empty)))
            _frames.push_back({.Container = container});
        ++_depth;
        return true;
    }

    bool Close() {
        if (_depth-- == _frames.size())
            _frames.pop_back();
        return Next();
    }

    /// Where the value being read lies.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : _frames) {
            if (frame.Container->is_object())
                path += path.empty() ? frame.Key : "." + frame.Key;
            else
                path += fmt::format("[{}]", frame.Index);
        }
        return path;
    }

    std::string_view _text;
    Json& _root;
    size_t _deepestKept;
    JsonScan& _scan;
    std::vector<Frame> _frames;
    /// Lists and objects open, kept or not.
    size_t _depth = 0;
};

} // namespace

JsonScan ReadJsonObject(std::string_view text, Json& value, size_t deepestKept) {
    JsonScan scan;
    value = nullptr;
    Reader reader(text, value, deepestKept, scan);
    if (Json::sax_parse(text, &reader) && !value.is_object())
        scan.Refusal = "it holds no JSON object";
    if (!scan.Refusal.empty())
        value = nullptr;
    return scan;
}

} // namespace halvorn
