#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/graphics/Image.h"

namespace halvorn {

/// The floor plan of a boss area, drawn as a square of characters, one for each layout pixel. It is centred on the
/// level's end point and turned so that its last row faces the way in. Short rows are filled up with blanks.
///
///     (blank)  the level stays as it is        o  floor of the area
///     #        wall                            =  entrance: whoever stands here when the gate shuts is pulled in
///     .        ordinary floor                  x  floor of the area that nobody can enter
class BossAreaLayout : public Asset {
public:
    /// The image to stamp into a level's layout. Its row 0 is the last row of the drawing.
    const Image& Pixels() const { return _pixels; }

    /// Whether a boss can stand this far from the middle.
    bool IsAreaFloor(IVec2 offset) const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;

private:
    int Radius() const { return static_cast<int>(_rows.size()) / 2; }
    char SymbolAt(IVec2 offset) const;
    bool LeaksAt(IVec2 offset) const;
    bool IsJoinedToOutside() const;

    std::vector<std::string> _rows;
    Image _pixels;
};

} // namespace halvorn
