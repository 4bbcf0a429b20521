/*
 * Reads a controller asset, then declares its parameters and links its layers to them and to the
 * rig.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/assets/Fields.h"
#include "engine/models/LineReader.h"
#include "engine/models/Model.h"

namespace halvorn {

void AnimatorController::Describe(Fields& fields) {
    FIELD(_rig).Required();
    FIELD(_floats);
    FIELD(_bools);
    FIELD(_triggers);
    FIELD(_layers).Required();
}

void AnimatorController::Finish(AssetProblems& problems) {
    using enum AnimatorParameters::Kind;
    // Declared before the layers are linked, as Link is given the parameters. Pointers spare
    // copying the name lists.
    for (const auto& [names, kind] : {std::pair(&_floats, Float), {&_bools, Bool}, {&_triggers, Trigger}}) {
        for (const std::string& name : *names) {
            _parameters.Declare(name, kind);
        }
    }
    problems.Require(Rig().Count() > 0, "rig", "has no bones");
    for (size_t i = 0; i < _layers.size(); ++i) {
        // The index in the label tells the author which layer an error belongs to.
        ReportLineErrors(problems, fmt::format("layers[{}]", i), [&] { _layers[i].Link(_parameters, Rig()); });
    }
}

const Skeleton& AnimatorController::Rig() const {
    return _rig->Bones();
}

} // namespace halvorn
