#pragma once

#include "core/utils/IntRange.h"
#include "engine/routines/Routine.h"
#include "levels/props/AbstractInteractableController.h"

namespace halvorn {

struct ChestSituation;

/// The particles that a chest throws out with its reward.
struct RewardFeedbackData {
    struct Burst : PropEmission {
        IntRange Amount{1, 1};

        void Describe(Fields& fields);
    };

    std::vector<Burst> Bursts;

    void Describe(Fields& fields);
};

/// A chest. Once opened it rewards one of the players beside it: with health for everybody when that player is badly
/// hurt, else with a choice of items or with scrap. Every level gives at least one choice of items.
class ChestController : public AbstractInteractableController {
public:
    struct Settings : AbstractInteractableController::Settings {
        /// The first is shown with the reward.
        std::vector<RewardFeedbackData> RewardFeedbacks;
        float RewardDelay = 0.2f;     ///< Seconds from opening to the reward.
        float UpgradedChance = 0.05f; ///< That the items on offer are upgraded; the player's luck adds to it.
        float HealthTreshold = 0.33f; ///< Only below this share of health can the reward be health.

        void Describe(Fields& fields);
    };

    explicit ChestController(const Settings& settings);

    int BucketX() const { return _bucket.x; }
    int BucketY() const { return _bucket.y; }
    void SetBucket(int x, int y) { _bucket = {x, y}; }

protected:
    void Wake() override;
    void OnOpened() override;

private:
    Routine RewardAfterDelay();
    void GiveReward();
    void ShowFeedback() const;
    ChestSituation Situation() const;
    void MarkEntityOpened() const;
    void GiveScrap() const;
    void GiveHealth() const;
    void OfferItems(int rewardGroup);
    void StopListening();
    void HandleOnItemSelected(int selectedIndex, bool isUpgraded);
    void ShowIcon(const ParticleConfiguration* icon) const;

    const Settings& _settings;
    IVec2 _bucket{0};
    int _playerIndex = 0; ///< The slot of the player who gets the reward.
};

} // namespace halvorn
