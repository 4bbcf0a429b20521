/*
 * Walks C++ values and a JSON tree in step, so that one description of a type both reads and
 * writes it. A Fields object matches each listed member to a key, runs that member's Transfer on
 * the value there, and hands back a FieldRule that tests the JSON itself. They all share one
 * Document, whose IsReading picks the direction. A mismatch is reported through Fail and the walk
 * goes on, so one pass can gather many problems. Each JsonValue points up at its parent, so a
 * parent must outlive its children.
 */
#include "engine/assets/Fields.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Document.h"
#include "engine/assets/RawJson.h"

#include <nlohmann/json.hpp>

namespace halvorn {

using Json = nlohmann::ordered_json;

// A friend of JsonValue, through which the free functions here reach the JSON that it wraps.
struct JsonAccess {
    static Json& Of(JsonValue& value) { return value._json; }
};

namespace {

// Only a member's name is changed: the member `_Id` gives "id", while a key given as "_Id" stays
// as it is. An empty name is fine, since key[0] then reads the terminator.
std::string KeyOf(std::string_view name, bool isMember) {
    std::string key(name.substr(isMember && name.starts_with('_') ? 1 : 0));
    if (isMember && key[0] >= 'A' && key[0] <= 'Z')
        key[0] += 'a' - 'A';
    return key;
}

bool IsGap(const Json& json) {
    return json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty());
}

// Searches nested lists too, so Min(0) fails [[1, -2], [3, 4]] because of the -2. An absent field,
// a text or an object gives false, so the number rules pass it.
template <class Test>
bool AnyNumber(const Json* json, Test test) {
    if (json && json->is_array())
        return std::ranges::any_of(*json, [&](const Json& element) { return AnyNumber(&element, test); });
    return json && json->is_number() && test(json->get<double>());
}

// A number written as 3.0 is a float to the parser and is refused. Signed and unsigned values need
// separate range tests: 18446744073709551615 taken as int64_t would turn into -1 and pass for an
// int. On failure the old number stays.
template <class T>
void TransferInteger(JsonValue& value, T& number) {
    Json& json = JsonAccess::Of(value);
    if (!value.IsReading())
        json = number;
    else if (!json.is_number_integer())
        value.Fail("must be a whole number");
    else if (json.is_number_unsigned() ? std::in_range<T>(json.get<uint64_t>()) : std::in_range<T>(json.get<int64_t>()))
        number = json.get<T>();
    else
        value.Fail("is out of range");
}

template <int N, class T>
void TransferVector(JsonValue& json, glm::vec<N, T>& vector) {
    if (json.IsReading() && json.IsNumber()) {
        Transfer(json, vector.x);
        vector = glm::vec<N, T>(vector.x);
        return;
    }
    std::array<T, N> components;
    // Starting from the current values means that a short list changes only what it gives: [5]
    // read onto (1, 2, 3) yields (5, 2, 3), and the array's Transfer reports the wrong length.
    std::copy_n(&vector.x, N, components.begin());
    Transfer(json, components);
    for (int i = 0; i < N; ++i)
        vector[i] = components[i];
}

} // namespace

void AssetProblems::Add(std::string_view field, std::string_view reason) {
    _lines.push_back(field.empty() ? fmt::format("{}: {}", _where, reason)
                                   : fmt::format("{}: {}: {}", _where, field, reason));
}

bool JsonValue::IsReading() const {
    return _document.IsReading;
}

bool JsonValue::IsNull() const {
    return _json.is_null();
}

bool JsonValue::IsBool() const {
    return _json.is_boolean();
}

bool JsonValue::IsNumber() const {
    return _json.is_number();
}

bool JsonValue::IsText() const {
    return _json.is_string();
}

bool JsonValue::IsList() const {
    return _json.is_array();
}

bool JsonValue::IsObject() const {
    return _json.is_object();
}

size_t JsonValue::Size() const {
    // The library gives size 1 for a number or a text, hence the test for a list or an object
    // first.
    return _json.is_structured() ? _json.size() : 0;
}

// Writing fills the list with nulls, which the caller then overwrites through Element. The closing
// IsList serves both directions, as it is true once the list has been made.
bool JsonValue::BeginList(size_t sizeToWrite) {
    if (!IsReading())
        _json = Json::array_t(sizeToWrite);
    else if (!IsList())
        Fail("must be a list");
    return IsList();
}

JsonValue JsonValue::Element(size_t index) {
    return {_document, _json.at(index), this, {}, index};
}

// Without a Problems list the reason is dropped. Either way control returns to the caller, which
// must leave its value usable.
void JsonValue::Fail(std::string_view reason) const {
    if (_document.Problems)
        _document.Problems->Add(Path(), reason);
}

// Recursion builds it from the root down: "" for the root, then "results" without a dot,
// "results[2]" and "results[2].value".
std::string JsonValue::Path() const {
    if (!_parent)
        return {};
    const std::string above = _parent->Path();
    if (_key.empty())
        return fmt::format("{}[{}]", above, _index);
    return fmt::format("{}{}{}", above, above.empty() ? "" : ".", _key);
}

// Without NamesEnumerators the value is a plain whole number, and the table is not consulted. With
// it, writing ends once the name is stored; reading looks the text up and, if it is unknown, keeps
// the value and lists the choices.
void JsonValue::TransferEnum(int& value, const EnumTable& table) {
    if (!_document.NamesEnumerators)
        return Transfer(*this, value);
    std::string name(table.NameOf(value));
    Transfer(*this, name);
    if (!IsReading() || !IsText())
        return;
    if (const auto found = table.ValueOf(name)) {
        value = *found;
        return;
    }
    std::string choices;
    for (const auto& entry : table.Entries())
        choices += fmt::format(" {}", entry.Name);
    Fail(fmt::format("'{}' is none of{}", name, choices));
}

void JsonValue::TransferReference(Asset*& asset, bool (*isOfType)(Asset*)) {
    if (!IsReading()) {
        _json = asset ? asset->AssetName() : "";
        return;
    }
    // A reference that is given but cannot be resolved ends as null. An absent field never gets
    // here and keeps its asset.
    asset = nullptr;
    if (IsGap(_json))
        return;
    if (!IsText())
        return Fail("must be an asset's name, or an object that gives its \"asset\" type");
    const auto& name = _json.get_ref<const std::string&>();
    Asset* found = _document.Catalog ? _document.Catalog->Find<Asset>(name) : nullptr;
    if (!found)
        return Fail(fmt::format("no asset is called '{}'", name));
    if (!isOfType(found))
        return Fail(fmt::format("'{}' is of another type", name));
    // Only an asset that was found and has the right type is recorded, along with the path that
    // named it.
    _document.References.push_back({asset = found, Path()});
}

void JsonValue::WriteNull() {
    _json = nullptr;
}

// Tested only while reading. An empty list counts as missing, but an empty object does not. If the
// parent is not an object, List finds no JSON, so this reports as well.
FieldRule& FieldRule::Required() {
    if (_fields.IsReading() && (!_json || IsGap(*_json) || (_json->is_array() && _json->empty())))
        Fail("is required");
    return NoGaps();
}

FieldRule& FieldRule::NoGaps() {
    if (_json && _json->is_array() && std::ranges::any_of(*_json, IsGap))
        Fail("has an empty entry");
    return *this;
}

FieldRule& FieldRule::Min(double minimum) {
    if (AnyNumber(_json, [&](double number) { return number < minimum; }))
        Fail(fmt::format("must be at least {}", minimum));
    return *this;
}

FieldRule& FieldRule::Max(double maximum) {
    if (AnyNumber(_json, [&](double number) { return number > maximum; }))
        Fail(fmt::format("must be at most {}", maximum));
    return *this;
}

FieldRule& FieldRule::Positive() {
    if (AnyNumber(_json, [](double number) { return number <= 0; }))
        Fail("must be above 0");
    return *this;
}

// Looks at lists only, so a vector given as a single number passes.
FieldRule& FieldRule::Count(size_t minimum, size_t maximum) {
    if (_json && _json->is_array() && (_json->size() < minimum || _json->size() > maximum))
        Fail(minimum == maximum ? fmt::format("needs exactly {} entries", minimum)
                                : fmt::format("needs {} to {} entries", minimum, maximum));
    return *this;
}

void FieldRule::Fail(std::string_view reason) {
    _fields.Fail(KeyOf(_key, _isMember), reason);
}

// Only reading an object gives _isListed one flag per key. Otherwise it stays empty, and the
// destructor has nothing to report.
Fields::Fields(JsonValue& object) : _object(object) {
    if (!IsReading())
        object._json = Json::object();
    else if (object.IsObject())
        _isListed.resize(object.Size());
    else
        object.Fail("must be an object");
}

// Flag i belongs to the i-th key, which holds because List adds no members while reading. All
// fields must therefore be listed before this object goes.
Fields::~Fields() {
    for (size_t i = 0; i < _isListed.size(); ++i)
        if (!_isListed[i])
            Fail(Keys()[i], "unknown field");
}

bool Fields::Has(std::string_view key) const {
    return _object.IsObject() && _object._json.contains(std::string(key));
}

std::vector<std::string> Fields::Keys() const {
    std::vector<std::string> keys;
    if (_object.IsObject())
        for (const auto& [key, value] : _object._json.get_ref<Json::object_t&>())
            keys.push_back(key);
    return keys;
}

// The temporary child exists only to give the path. It wraps the object's own JSON because the key
// may be absent, and Fail never looks at the value.
void Fields::Fail(std::string_view key, std::string_view reason) {
    JsonValue(_object._document, _object._json, &_object, key).Fail(reason);
}

// The document must have been given Types, as ReadExpandedContent does; there is no test for null.
const ContentTypes& Fields::Types() const {
    return *_object._document.Types;
}

FieldRule Fields::List(std::string_view name, bool isMember, void* value, Transferrer transfer) {
    const std::string key = KeyOf(name, isMember);
    Json* json = nullptr;
    if (!IsReading()) {
        // ordered_json keeps its members in a vector, so adding the next key can move this one.
        // Rules must be chained on a field before another is listed.
        json = &_object._json[key];
    } else if (_object.IsObject()) {
        auto& members = _object._json.get_ref<Json::object_t&>();
        if (const auto member = members.find(key); member != members.end()) {
            json = &member->second;
            _isListed[member - members.begin()] = true;
        }
    }
    if (json) {
        JsonValue field(_object._document, *json, &_object, key);
        transfer(field, value);
    }
    return {*this, json, name, isMember};
}

// raw.Json is a reference, so reading copies the value into the JSON it is bound to and does not
// rebind it.
void Transfer(JsonValue& json, RawJson& raw) {
    if (json.IsReading())
        raw.Json = JsonAccess::Of(json);
    else
        JsonAccess::Of(json) = raw.Json;
}

void ReadExpandedContent(Json& json, const ContentTypes& types, AssetProblems& problems,
                         const std::function<void(JsonValue&)>& transfer) {
    // The document lives only for this call, so `transfer` must not keep the JsonValue that it is
    // handed.
    Document document{.Problems = &problems, .Catalog = AssetCatalog::Instance(), .Types = &types};
    JsonValue root(document, json);
    transfer(root);
}

void Transfer(JsonValue& json, bool& value) {
    if (!json.IsReading())
        JsonAccess::Of(json) = value;
    else if (json.IsBool())
        value = JsonAccess::Of(json).get<bool>();
    else
        json.Fail("must be true or false");
}

void Transfer(JsonValue& json, uint8_t& value) {
    TransferInteger(json, value);
}

void Transfer(JsonValue& json, int& value) {
    TransferInteger(json, value);
}

void Transfer(JsonValue& json, uint32_t& value) {
    TransferInteger(json, value);
}

void Transfer(JsonValue& json, int64_t& value) {
    TransferInteger(json, value);
}

void Transfer(JsonValue& json, double& value) {
    // JSON has no way to write a number that is not finite.
    if (!json.IsReading())
        JsonAccess::Of(json) = std::isfinite(value) ? value : 0.0;
    else if (json.IsNumber())
        value = JsonAccess::Of(json).get<double>();
    else
        json.Fail("must be a number");
}

// Going through double lets 1e39 be caught before the cast. After a failed read `wide` still holds
// the old value, which is cast back unchanged.
void Transfer(JsonValue& json, float& value) {
    double wide = value;
    Transfer(json, wide);
    if (std::abs(wide) <= FloatMax)
        value = static_cast<float>(wide);
    else if (json.IsReading())
        json.Fail("is out of range");
}

void Transfer(JsonValue& json, std::string& value) {
    if (!json.IsReading())
        JsonAccess::Of(json) = value;
    else if (json.IsText())
        value = JsonAccess::Of(json).get<std::string>();
    else
        json.Fail("must be a text");
}

void Transfer(JsonValue& json, Vec2& value) {
    TransferVector(json, value);
}

void Transfer(JsonValue& json, Vec3& value) {
    TransferVector(json, value);
}

void Transfer(JsonValue& json, Vec4& value) {
    TransferVector(json, value);
}

void Transfer(JsonValue& json, IVec2& value) {
    TransferVector(json, value);
}

void Transfer(JsonValue& json, Quat& value) {
    if (json.IsReading() && json.Size() == 3) {
        Vec3 degrees{};
        Transfer(json, degrees);
        value = Euler(degrees);
        return;
    }
    std::array components{value.x, value.y, value.z, value.w};
    Transfer(json, components);
    // The JSON order is x, y, z, w, but this constructor takes w first. Normalizing makes a
    // rotation of hand-written components: (0, 0, 0, 2) becomes (0, 0, 0, 1).
    value = glm::normalize(Quat(components[3], components[0], components[1], components[2]));
}

void Transfer(JsonValue& json, Color& value) {
    if (json.IsReading() && json.IsText()) {
        const auto parsed = Color::Parse(JsonAccess::Of(json).get<std::string>());
        // A text that does not parse leaves the old colour in place.
        value = parsed.value_or(value);
        if (!parsed)
            json.Fail("must be a colour such as \"#FFB020\"");
    } else if (json.IsReading() && json.Size() == 3) {
        Vec3 rgb{};
        Transfer(json, rgb);
        // Three numbers leave alpha out, so it becomes 1 whatever it was before.
        value = Color(Vec4(rgb, 1));
    } else {
        Vec4 rgba = value.Rgba();
        Transfer(json, rgba);
        value = Color(rgba);
    }
}

// A lone number is a constant, held as one key at x = 0: 5 becomes (0, 5). Writing gives the list
// form even then. Two keys may share an x; keys out of order are reported but stay as read.
void Transfer(JsonValue& json, Curve& value) {
    if (json.IsReading() && json.IsNumber()) {
        value.Keys.assign(1, Vec2(0));
        return Transfer(json, value.Keys[0].y);
    }
    Transfer(json, value.Keys);
    if (!std::ranges::is_sorted(value.Keys, {}, [](Vec2 key) { return key.x; }))
        json.Fail("its keys must ascend");
}

} // namespace halvorn
