#pragma once

#include "data/collectables/AbstractCollectableConfiguration.h"

namespace halvorn {

/// A collectable that is carried rather than built in.
class ItemConfiguration : public AbstractCollectableConfiguration {
public:
    /// The catalogue label of every item.
    static constexpr char Label[] = "Item";

    /// Whether the item leaves its pool once it has been drawn.
    bool IsUnique() const { return _isUnique; }

    void Describe(Fields& fields) override;
    std::vector<std::string> Labels() const override;

private:
    bool _isUnique = false;
};

} // namespace halvorn
