#pragma once

#include "engine/assets/Asset.h"
#include "engine/text/NumberFormat.h"

#include <map>
#include <string>
#include <vector>

namespace halvorn {

/// One file of a language's texts, such as text/en/menus.json. Its keys are the texts' keys; a nested object puts its
/// own key and a dot before those inside it.
class StringTable : public Asset {
public:
    struct Entry {
        std::string Key;
        std::string Text;
    };

    const std::vector<Entry>& Entries() const { return _entries; }

    void Describe(Fields& fields) override;

private:
    std::vector<Entry> _entries;
};

/// A language that the player can choose, such as text/en.json. It has the texts of all the tables in the folder of
/// the same name.
class Locale : public Asset {
public:
    /// Such as "en".
    std::string_view Code() const { return ShortName(); }
    /// What its own speakers call it.
    const std::string& Name() const { return _name; }
    /// Its place in the list of languages. The first is the one that the others fall back on.
    int Order() const { return _order; }
    NumberStyle Numbers() const { return {_thousands.at(0), _decimal.at(0)}; }
    /// Null when it has no such text.
    const std::string* Find(std::string_view key) const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    /// Reports a key that is given twice, and one that content or another language has and this one lacks.
    void Verify(AssetProblems& problems) override;

private:
    std::string _name;
    int _order = 0;
    std::string _thousands = ",";
    std::string _decimal = ".";
    std::map<std::string_view, const std::string*> _texts;
    std::vector<std::string_view> _repeatedKeys;
};

} // namespace halvorn
