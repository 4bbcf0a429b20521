#pragma once

#include "engine/models/ModelPiece.h"

#include <functional>
#include <string_view>
#include <vector>

namespace halvorn {

class LineReader;
class Paint;
class Skeleton;

/// Runs the lines of a model one by one. A "bone" or "on" line chooses the bones that the shapes after it hang on;
/// every other line places a shape or a part.
class ModelScript {
public:
    /// Gives the pieces of the part that a "use" line names, repainted; throws a LineError when there is none.
    using PartSource = std::function<std::vector<ModelPiece>(std::string_view name, const Paint& paint)>;

    /// "bone" lines add to the skeleton or move its joints.
    ModelScript(Skeleton& skeleton, PartSource parts) : _skeleton(skeleton), _parts(std::move(parts)) {}

    /// The pieces that the line places. Throws a LineError when it is faulty.
    std::vector<ModelPiece> Run(std::string_view text);

private:
    void ReadBone(LineReader& line);
    void ReadChoiceOfBones(LineReader& line);
    std::vector<ModelPiece> ReadShape(LineReader& line) const;
    void PlaceBone(std::string_view name, std::string_view parent, Vec3 position);

    Skeleton& _skeleton;
    PartSource _parts;
    std::vector<std::string> _bones;
    bool _mirrors = false;
};

} // namespace halvorn
