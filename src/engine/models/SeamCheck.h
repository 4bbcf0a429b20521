#pragma once

#include "engine/models/Undersuit.h"

#include <optional>
#include <string>

namespace halvorn {

class Mesh;

/// Why a body module would not weld to its neighbours, or nothing when it would: it must be open in one clean ring
/// around each of its part's joints, touched by no armour, and closed everywhere else.
std::optional<std::string> FindSeamFault(const Mesh& mesh, BodyPart part, const Skeleton& skeleton);

} // namespace halvorn
