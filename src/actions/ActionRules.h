#pragma once

namespace halvorn {

class ActionConfiguration;
class AssetProblems;

/// What authored actions must keep to if they are to work. Each problem names the asset in place of a field.
namespace ActionRules {

/// The rules for any action.
void VerifyAction(const ActionConfiguration& action, AssetProblems& problems);
/// The further rules for one that a hit or a result gives. It must rank below `lowestPermanentPriority`.
void VerifyTemporary(const ActionConfiguration& action, int lowestPermanentPriority, AssetProblems& problems);
/// Every action, and every module, item, weapon and entity that brings one.
void VerifyCatalog(AssetProblems& problems);

} // namespace ActionRules
} // namespace halvorn
