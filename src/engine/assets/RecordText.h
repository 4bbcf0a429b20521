#pragma once

#include "engine/assets/Fields.h"

#include <functional>

namespace halvorn {

/// The JSON form of records in files that a player can touch. Enumerators are numbers. Reading survives any input: an
/// unknown key is ignored, a missing or mistyped one keeps its value, and a repeated one reads as its last value, so
/// check ranges afterwards.
namespace RecordText {

using Transferrer = std::function<void(JsonValue&)>;

/// Anything nested deeper is dropped while parsing: copying such a value would overflow the stack.
constexpr int MaximumDepth = 32;

bool ReadWith(std::string_view text, const Transferrer& transfer, AssetProblems* problems = nullptr);
void ReadJsonWith(nlohmann::ordered_json& json, const Transferrer& transfer, AssetProblems* problems);
void WriteJsonWith(const Transferrer& transfer, nlohmann::ordered_json& json);
std::string WriteWith(const Transferrer& transfer);

/// False, and the record untouched, when the text is not a JSON object. Each value that was passed over, and why,
/// goes to `problems` when it is given.
template <class T>
bool Read(std::string_view text, T& record, AssetProblems* problems = nullptr) {
    return ReadWith(
        text, [&](JsonValue& json) { Transfer(json, record); }, problems);
}

/// Reads the record from a text that ReadJsonObject has read to MaximumDepth, for a loader that needs what that
/// reading found as well.
template <class T>
void ReadJson(nlohmann::ordered_json& json, T& record, AssetProblems* problems = nullptr) {
    ReadJsonWith(
        json, [&](JsonValue& value) { Transfer(value, record); }, problems);
}

/// The record as Write gives it, before it becomes text.
template <class T>
void WriteJson(T& record, nlohmann::ordered_json& json) {
    WriteJsonWith([&](JsonValue& value) { Transfer(value, record); }, json);
}

/// One line, with the keys in the order they are listed. A number that is not finite is written as 0.
template <class T>
std::string Write(T& record) {
    return WriteWith([&](JsonValue& json) { Transfer(json, record); });
}

} // namespace RecordText
} // namespace halvorn
