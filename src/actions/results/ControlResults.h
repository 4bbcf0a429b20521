#pragma once

#include "actions/results/ResultUse.h"

/// The results that push a character, hold it or pose it. Those with a flag are undone by passing false. Each does
/// nothing to a target that it does not suit.
namespace halvorn::ControlResults {

/// Away from the creator, or towards it with a negative power.
void KnockBack(const ResultApplication& use);
/// The four movement results, for players and bosses. They are switches, not counters: the last one holds.
void SetMovementLock(const ResultApplication& use, bool isOn);
void SetAttackBlocked(const ResultApplication& use, bool isOn);
/// Switches the turrets off during the boss fight, for as long as any such result on the players' side lasts.
void SetDefensesBlocked(const ResultApplication& use, bool isOn);

void PlayAnimation(const ResultApplication& use);
void SetAlpha(const ResultApplication& use);

} // namespace halvorn::ControlResults
