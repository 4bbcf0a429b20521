/*
 * Turns an opened prop into a reward of scrap, health or a choice of items. Opening starts a
 * routine that waits out the delay and any pause, draws a player in range and lets the situation
 * choose the reward. Scrap and health are given at once, while an item arrives later through the
 * events of the RewardChoice. The chests share the number of closed ones and the LootIndex through
 * PropsManager, so the order of changes matters.
 */
#include "levels/props/ChestController.h"

#include "actions/ActionManager.h"
#include "characters/CharacterModulesManager.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/props/ChestReward.h"
#include "levels/props/PropsManager.h"
#include "levels/props/RewardChoice.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// The share of their maximum health that a health reward gives every player.
constexpr float HealthReward = 0.4f;

SharedPropState& Chests() {
    return PropsManager::Instance()->Shared();
}

} // namespace

void RewardFeedbackData::Burst::Describe(Fields& fields) {
    PropEmission::Describe(fields);
    FIELD(Amount).Min(0);
}

void RewardFeedbackData::Describe(Fields& fields) {
    FIELD(Bursts);
}

void ChestController::Settings::Describe(Fields& fields) {
    AbstractInteractableController::Settings::Describe(fields);
    FIELD(RewardFeedbacks).Required();
    FIELD(RewardDelay).Min(0);
    FIELD(UpgradedChance).Range(0, 1);
    FIELD(HealthTreshold).Range(0, 1);
}

ChestController::ChestController(const Settings& settings)
    : AbstractInteractableController(settings), _settings(settings) {}

void ChestController::Wake() {
    AbstractInteractableController::Wake();
    // Covers each feedback in the list, though ShowFeedback plays only the first. Config is
    // dereferenced, so a burst must have one.
    for (const RewardFeedbackData& feedback : _settings.RewardFeedbacks) {
        for (const RewardFeedbackData::Burst& burst : feedback.Bursts)
            ParticleManager::Instance()->RegisterParticleConfiguration(*burst.Config);
    }
    ++Chests().ClosedChestAmount;
}

// The count falls at once, not with the reward, so a chest does not count itself in its own
// Situation: of three closed chests, the first to open sees at most 2.
void ChestController::OnOpened() {
    --Chests().ClosedChestAmount;
    if (AudioData* sound = AudioManager::Instance()->ChestOpeningSound())
        sound->PlaySoundAndForget();
    StartRoutine(this, RewardAfterDelay());
}

Routine ChestController::RewardAfterDelay() {
    co_await Delay(_settings.RewardDelay);
    // A choice must not open over the pause menu, or over another chest's choice.
    while (UpdateManager::IsPaused())
        co_await NextFrame();
    GiveReward();
    // Raised only after GiveReward, because Situation takes a ChestCount of 0 for the first chest
    // ever.
    ++PlayerManager::SaveData().ChestCount;
    // Until now the chest kept updating, so its marks could follow players who came or went during
    // the delay.
    SetEnabled(false);
}

void ChestController::GiveReward() {
    ShowFeedback();
    // Comes before Situation, which reads this player's health, and is kept because an item is
    // selected only later.
    _playerIndex = DrawPlayerInRange().Index();

    const ChestSituation situation = Situation();
    MarkEntityOpened();
    switch (situation.ChooseReward(Random::Generator())) {
    case RewardType::Scrap: GiveScrap(); break;
    case RewardType::Item: OfferItems(situation.RewardGroup()); break;
    case RewardType::Health: GiveHealth(); break;
    }
}

void ChestController::ShowFeedback() const {
    for (const RewardFeedbackData::Burst& burst : _settings.RewardFeedbacks.front().Bursts) {
        for (int count = 0; count < burst.Amount.GetRandomValueInRange(); ++count)
            Emit(burst);
    }
}

// Reads the health of the drawn player alone; without a robot it counts as full, which is 1.
ChestSituation ChestController::Situation() const {
    const SaveData& save = PlayerManager::SaveData();
    const PlayerController* robot = PlayerManager::Instance()->FindPlayerRobot(_playerIndex);
    return {
        .PlayerHealth = robot ? robot->EntityInstanceData()._normalizedHealth : 1,
        .HealthTreshold = _settings.HealthTreshold,
        .ItemProbability = CharacterModulesManager::Instance()->GetChestProbability(save.Level, RewardType::Item),
        .IsFirstChestEver = save.ChestCount == 0,
        .ClosedChestAmount = Chests().ClosedChestAmount,
        .LootIndex = Chests().LootIndex,
        .NumberOfRewardChoices = LevelManager::CurrentMap()->NumberOfRewardChoices(),
    };
}

// The record is a copy, so the entity changes only when it is written back. Here _killerId takes a
// player index, not an entity index.
void ChestController::MarkEntityOpened() const {
    EntityManager& entities = *EntityManager::Instance();
    EntityInstanceData record = entities.Entities()[PropId()];
    record._killerId = _playerIndex;
    entities.UpdateEntityInstanceData(record, PropId());
}

void ChestController::GiveScrap() const {
    const int amount = LevelManager::Instance()->GetChestScrapAmount();
    PlayerManager::Instance()->AddScrap(amount);
    ParticleManager& particles = *ParticleManager::Instance();
    particles.AddDamageNumber(static_cast<float>(amount), Owner().Position() + Axis::Up, Axis::Up,
                              DamageNumberType::Scrap);
    ShowIcon(particles.Settings().ScrapIconParticleConfiguration);
}

// Reaches each active player who has a robot, not only the one whose health went into Situation.
void ChestController::GiveHealth() const {
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        const PlayerController* robot = player->CurrentInstance();
        if (!robot)
            continue;
        ActionManager::Instance()->ChangeHealth(HealthReward, true, -1, robot->EntityIndex(), nullptr, true,
                                                robot->Position(), Vec3(0), false);
        ShowIcon(ParticleManager::Instance()->Settings().HealthIconParticleConfiguration);
    }
}

void ChestController::OfferItems(int rewardGroup) {
    const float luck = EntityManager::Instance()->GetPlayerEntityValueData(_playerIndex).Luck.Value();
    // Luck adds straight to the chance: with an UpgradedChance of 0.1 and a Luck of 0.15, a draw
    // of 0.2 is below 0.25 and upgrades.
    const bool isUpgraded = Random::Value() < _settings.UpgradedChance + luck;
    // The first index of the group: with three items a choice, group 2 starts at 6.
    const int rewardIndex = rewardGroup * CharacterModulesManager::Instance()->ItemsPerChoice();
    // Raised after Situation has read it, so the new value counts from the next reward on, even if
    // no choice can be shown here.
    ++Chests().LootIndex;

    RewardChoice* choice = RewardChoice::Current();
    if (!choice || !choice->Show(rewardIndex, _playerIndex, isUpgraded))
        return;
    choice->OnItemSelected.Subscribe(this, &ChestController::HandleOnItemSelected);
    choice->OnChoiceEnded.Subscribe(this, &ChestController::StopListening);
}

// Both events lead here, so the chest lets go whether an item was selected or not. Left
// subscribed, it could equip its player again when a later choice is answered.
void ChestController::StopListening() {
    RewardChoice::Current()->OnItemSelected.Unsubscribe(this);
    RewardChoice::Current()->OnChoiceEnded.Unsubscribe(this);
}

void ChestController::HandleOnItemSelected(int selectedIndex, bool isUpgraded) {
    StopListening();
    ItemConfiguration* item = LevelManager::CurrentMap()->RewardItems().at(selectedIndex);
    // An empty entry among the reward items gives neither an item nor an icon.
    if (!item)
        return;
    EquipInLevel(PlayerManager::SaveData().PlayerDatas[_playerIndex], *item, isUpgraded);
    // The particle settings may hold fewer item icons than the map has reward items; those beyond show none.
    const ParticleSettings::Kinds& icons = ParticleManager::Instance()->CharacterModuleIconParticleConfigurations();
    ShowIcon(selectedIndex < std::ssize(icons) ? icons[selectedIndex] : nullptr);
}

void ChestController::ShowIcon(const ParticleConfiguration* icon) const {
    CreateParticle(icon, Owner().Position(), Axis::Up);
}

} // namespace halvorn
