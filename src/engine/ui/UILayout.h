#pragma once

#include "engine/scene/ObjectTemplate.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace halvorn {

class ContentTypes;

/// Named values, styles and component defaults that every layout can use. All themes apply together.
class UITheme : public Asset {
public:
    UITheme();
    ~UITheme() override;

    const nlohmann::ordered_json& Source() const { return *_source; }

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

private:
    std::unique_ptr<nlohmann::ordered_json> _source;
};

/// A screen, or a part of one, in the short notation of docs/content.md. It is expanded once, at load, and is an
/// ordinary template from then on.
class UILayout : public ObjectTemplate {
public:
    UILayout();
    ~UILayout() override;

    const nlohmann::ordered_json& Source() const { return *_source; }

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

private:
    std::unique_ptr<nlohmann::ordered_json> _source;
    /// Valid only while the catalogue loads.
    const ContentTypes* _types = nullptr;
};

} // namespace halvorn
