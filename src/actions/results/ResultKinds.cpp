/*
 * Answers questions about result types, by enum ranges and short lists, for code that must know
 * what can be undone and what stays in force.
 */
#include "actions/results/ResultKinds.h"

#include "core/audio/AudioData.h"

namespace halvorn::ResultKinds {
namespace {

using enum ActionResultType;

// Relies on the order of the enum: a type inserted between the two ends of a range silently joins
// it. The same goes for ChangesVitals and DealsDamage.
bool IsSwitch(ActionResultType type) {
    return (type >= Movement_AllowMoveThroughEnemies && type <= Movement_ForceForward) || type == Attack_Block ||
           type == Attack_BlockDefenses || type == ShowHealthbar;
}

} // namespace

bool IsUndo(ActionResultType type) {
    return type == Undo_TriggerResult || type == Undo_TickResult;
}

bool ChangesVitals(ActionResultType type) {
    return type >= Modify_HealthRelative && type <= Modify_ShieldAbsolute;
}

bool DealsDamage(ActionResultType type) {
    return type >= DealDamage_Physical && type <= DealDamage_Chemical;
}

// Has to agree with the cases of ResultEffects::UndoActionResult, which logs an error for any type
// outside them.
bool CanBeUndone(ActionResultType type) {
    return ChangesVitals(type) || IsSwitch(type) || type == Modify_Charges || type == Modify_Stats ||
           type == Audio_PlaySound || type == Particle_SingleParented;
}

// Looks at the settings as well as the type: a sound that does not loop ends by itself, and
// particles on drones or spawned and forgotten are never booked for an undo.
bool IsLasting(const ActionResultConfiguration& result) {
    switch (result.Type()) {
    case Modify_Stats: return true;
    case Audio_PlaySound: return result.Sound() && result.Sound()->IsLooping();
    case Particle_SingleParented:
        return !result.SpawnAndForget() && result.LocalOriginType() != ActionLocalOriginType::Drones;
    default: return IsSwitch(result.Type());
    }
}

} // namespace halvorn::ResultKinds
