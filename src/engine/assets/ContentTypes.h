#pragma once

#include "engine/assets/Fields.h"

#include <functional>
#include <map>
#include <memory>

namespace halvorn {

class Component;
class SceneObject;
struct ContentFile;

/// The types that content may name. Each folder adds its own before the catalogue loads.
class ContentTypes {
public:
    using AssetMaker = std::unique_ptr<Asset> (*)();
    using ComponentMaker = std::function<Component&(SceneObject&)>;
    /// Gives the pieces of a file's text, with their own names as paths; an empty one stands for the file itself.
    /// Throws when the text is broken.
    using FileSplitter = std::vector<ContentFile> (*)(std::string_view text);
    using ComponentReader = ComponentMaker (*)(Fields&);

    /// For JSON that says `"asset": name`.
    template <class T>
    void AddAsset(std::string name) {
        _assets[std::move(name)] = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    }

    /// For every file with an extension such as ".svg". The asset is given the text through ReadSource.
    template <class T>
    void AddFileType(std::string extension) {
        AddAsset<T>(std::move(extension));
    }

    /// Lets files with this extension hold several assets, each named by the file's name, "/" and its own.
    void AddFileSplitter(std::string extension, FileSplitter split) { _splitters[std::move(extension)] = split; }

    /// For templates that say `"component": name`. If T has a record `T::Settings`, that is read from the same object
    /// and given to the constructor; it lives as long as the catalogue, so the component may keep a reference.
    template <class T, class Owner = SceneObject>
    void AddComponent(std::string name) {
        _components[std::move(name)] = []([[maybe_unused]] Fields& fields) -> ComponentMaker {
            if constexpr (requires { typename T::Settings; }) {
                auto settings = std::make_shared<typename T::Settings>();
                settings->Describe(fields);
                return [settings](Owner& object) -> Component& { return object.template AddComponent<T>(*settings); };
            } else {
                return [](Owner& object) -> Component& { return object.template AddComponent<T>(); };
            }
        };
    }

    /// Null for a name or an extension that was not added.
    const AssetMaker* FindAsset(std::string_view name) const { return Find(_assets, name); }
    const FileSplitter* FindSplitter(std::string_view extension) const { return Find(_splitters, extension); }
    const ComponentReader* FindComponent(std::string_view name) const { return Find(_components, name); }

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    template <class T>
    static const T* Find(const Table<T>& table, std::string_view name) {
        const auto entry = table.find(name);
        return entry == table.end() ? nullptr : &entry->second;
    }

    Table<AssetMaker> _assets;
    Table<FileSplitter> _splitters;
    Table<ComponentReader> _components;
};

} // namespace halvorn
