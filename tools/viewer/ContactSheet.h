#pragma once

#include "engine/graphics/Image.h"

#include <string>
#include <vector>

namespace halvorn {

/// Pictures with captions, set out in a grid on a dark ground.
class ContactSheet {
public:
    /// The cells are as large as the largest picture.
    void Add(Image picture, std::string caption);
    bool IsEmpty() const { return _cells.empty(); }
    /// With 0 columns, the sheet chooses so many that it is about as wide as a screen.
    Image Compose(int columns) const;

private:
    struct Cell {
        Image Picture;
        std::string Caption;
    };

    std::vector<Cell> _cells;
};

} // namespace halvorn
