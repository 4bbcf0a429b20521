#include "data/entities/HitSphere.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void HitSphere::Describe(Fields& fields) {
    // A sphere that is given any field is meant to be there; an unused one is written {}.
    IsActive = !fields.Keys().empty();
    FIELD(IsActive);
    FIELD(LocalPosition);
    FIELD(Radius).Min(0);
    FIELD(IsWeakpoint);
}

} // namespace halvorn
