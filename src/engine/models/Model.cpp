/*
 * Turns the written lines of a model into a skeleton, a list of pieces and one mesh. Finish runs
 * the script over the lines, adds the undersuit and then meshes everything against the final
 * skeleton; Verify needs that mesh to check the seams. A model that uses this one as a part copies
 * its pieces and not its mesh, so a listed part has to be finished before its user.
 */
#include "engine/models/Model.h"

#include "engine/assets/Fields.h"
#include "engine/models/LineReader.h"
#include "engine/models/ModelMesher.h"
#include "engine/models/ModelScript.h"
#include "engine/models/Palette.h"
#include "engine/models/SeamCheck.h"

#include <algorithm>

namespace halvorn {

void Model::Describe(Fields& fields) {
    FIELD(_rig);
    FIELD(_parts).NoGaps();
    FIELD(_part);
    FIELD(_girth).Range(0.25, 4);
    FIELD(_paint);
    FIELD(_shapes);
}

void Model::Finish(AssetProblems& problems) {
    ReportLineErrors(problems, "paint", [&] {
        for (LineReader line(_paint); !line.AtEnd();) {
            _swaps.Add(line.Word("a swap"));
        }
    });

    // A line may move joints that earlier shapes hang on, so nothing is meshed until all lines have run.
    _skeleton = _rig ? _rig->_skeleton : Skeleton();
    ModelScript script(_skeleton,
                       [this](std::string_view name, const Paint& swaps) { return PiecesOfPart(name, swaps); });
    std::vector<std::pair<std::string, std::vector<ModelPiece>>> groups;
    for (size_t i = 0; i < _shapes.size(); ++i) {
        auto& [field, pieces] = groups.emplace_back(fmt::format("shapes[{}]", i), std::vector<ModelPiece>());
        // Errors are caught line by line, so a bad line leaves its own group empty while the
        // others still run and report.
        ReportLineErrors(problems, field, [&] { pieces = Sided(script.Run(_shapes[i])); });
    }
    // Grown after the shapes, since their lines may still move joints. It does not pass through
    // Sided.
    ReportLineErrors(problems, "part", [&] { groups.emplace_back("part", Undersuit::Grow(_part, _skeleton, _girth)); });

    ModelMesher mesher(_skeleton);
    for (auto& [field, pieces] : groups) {
        ReportLineErrors(problems, field, [&] {
            for (ModelPiece& piece : pieces) {
                mesher.Add(piece, Palette::Find(_swaps.Apply(piece.Colour)));
                // Stored with its colour from before the swaps, so that PiecesOfPart can put a
                // user's swaps ahead of this model's own.
                _pieces.push_back(std::move(piece));
            }
        });
    }
    auto mesh = std::make_shared<Mesh>(mesher.Finish());
    mesh->Name = AssetName();
    _mesh = std::move(mesh);
}

void Model::Verify(AssetProblems& problems) {
    if (_part == BodyPart::None) {
        return;
    }
    if (const auto fault = FindSeamFault(*_mesh, _part, _skeleton)) {
        problems.Add("shapes", "would not weld: " + *fault);
    }
}

/// Arms and hands are always written on the right side.
std::vector<ModelPiece> Model::Sided(std::vector<ModelPiece> pieces) const {
    if (_part == BodyPart::LeftArm || _part == BodyPart::LeftHand) {
        std::ranges::transform(pieces, pieces.begin(), &ModelPiece::Mirrored);
    }
    return pieces;
}

std::vector<ModelPiece> Model::PiecesOfPart(std::string_view name, const Paint& swaps) const {
    const auto part = std::ranges::find(_parts, name, &Asset::ShortName);
    if (part == _parts.end()) {
        throw LineError(fmt::format("\"parts\" lists no model whose name ends in \"{}\"", name));
    }
    std::vector<ModelPiece> pieces = (*part)->_pieces;
    for (ModelPiece& piece : pieces) {
        // The swaps of the "use" line act first and the part's own on their result: with red=teal
        // on the line and teal=blue in the part, a red piece turns blue.
        piece.Colour = std::string((*part)->_swaps.Apply(swaps.Apply(piece.Colour)));
    }
    return pieces;
}

} // namespace halvorn
