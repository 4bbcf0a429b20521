#pragma once

#include "actions/ActionOverlay.h"
#include "control/InGameInterface.h"
#include "data/enums/CharacterEnums.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "particles/OverlayPlacer.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace halvorn {

class ActionConfiguration;
class Camera;
class ParticleUIElement;
class OverlaySettings;
class Texture;

/// The overlay of a level: sticks, module buttons, action icons, counters and guide markers. Every piece of it is a
/// particle that is held on a plane in front of the camera. The manager chooses between the controls for touch and
/// those without, lays everything out when the screen or a setting changes, and routes fingers to the controls.
///
/// Players are named by save slot, or by entity index, which is the number of ordinary entity slots more.
class ParticleUIManager : public Component, public OverlayPlacer, public ActionOverlay, public TouchSource {
public:
    /// The scene's overlay, or null.
    static ParticleUIManager* Instance() { return static_cast<ParticleUIManager*>(OverlayPlacer::Instance()); }

    /// The camera must outlive it.
    ParticleUIManager(const OverlaySettings& settings, const Camera& mainCamera);
    ~ParticleUIManager() override;

    /// Prepares the elements and every icon that the level can show. The particle pools must exist; the players need
    /// not.
    void Initialize();
    /// Lays out whatever is shown.
    void UpdateScalingAndOffsets();
    void UpdateUIParticle(ParticleData& particle) override;

    /// The sticks, the six module buttons and the menu button, indexed by type.
    std::span<ParticleUIElement> TouchElements();
    TouchElementEvents& TouchEvents(ParticleUIElementType element) override;
    /// Takes the key pictures off the first player's module buttons.
    void HideInputCaptions();

    /// Points a player's buttons and aim markers at their action slots, once the module actions have been added.
    void ActivatePlayerActions(int playerIndex);
    /// Binds a place in the row of a player other than the first to an action that a button triggers.
    void InitializeActiveActionUIElements(ActionConfiguration& action, int actionId, int entityIndex,
                                          EquipmentType equipmentType) override;
    /// Adds the action's icon, if it has one, to a player's corner. Throws outside a load for one that was not
    /// prepared.
    void AddPassivePlayerAction(ActionConfiguration& action, int actionId, int entityIndex) override;
    /// Closes the gap in the corner. Any entity but a player is ignored.
    void RemovePassivePlayerAction(int actionId, int entityIndex) override;

    /// Where an icon is, from 0 to 1 across the screen; (0, 0) when there is no such icon.
    Vec2 GetActiveUIElementPosition(int playerIndex, EquipmentType equipmentType) const;
    Vec2 GetPassiveUIElementPosition(int playerIndex, int index) const;
    /// The screen pixels of the key picture beside a module button, and the picture; nothing where none shows.
    std::optional<Rect> GetInputCaptionArea(int playerIndex, EquipmentType equipmentType) const;
    const Texture* GetInputCaptionPicture(int playerIndex, EquipmentType equipmentType) const;
    /// The place in a player's corner of this action's icon, after skipping so many others of it; or -1.
    int FindPassiveUIElement(int playerIndex, const ActionConfiguration& action, int skipped = 0) const;
    /// The screen pixels taken by the controls, by each shown row and corner of icons and by the counters that show,
    /// which the guide markers keep clear of. Valid until the next call of this or of IconAreasWithoutCounters.
    std::span<const Rect> IconAndCounterAreas();
    /// Those and the others that a guide marker keeps clear of: a tip and the pause panel on the screen, the first
    /// player's robot and its bars, and for the chest's marker the gate's, which points the way that matters most.
    /// Valid until the next call of this or of the two above.
    std::span<const Rect> MarkerAreas(ParticleUIElementType marker);
    /// How far a tip that covers these screen pixels must move to keep clear of the controls, rows and corners, and of
    /// the first player's robot and its bars, and on the screen.
    Vec2 ShiftClearOfIcons(const Rect& covered);
    /// Records the screen pixels where a tip stands, which the guide markers keep clear of in this frame and the next.
    void RecordTipArea(const Rect& tip);
    /// Records the screen pixels where the pause panel rests, which the guide markers keep clear of in this frame and
    /// the next. While the game is paused they step aside again as soon as it moves.
    void RecordPanelArea(const Rect& panel);
    /// How far a panel in the middle of the screen, which covers these screen pixels, must move up or down to keep
    /// clear of the rows and corners above and below it.
    float ShiftBetweenIcons(const Rect& covered);

protected:
    void Start() override;
    void Update() override;

private:
    /// The collaborators that do the work.
    struct Parts;

    void LayOut(int playerCount);
    /// Moves the scrap counter and the frame counter from their authored places onto the screen and off the icons.
    void KeepCountersClear();
    /// Moves a counter, whose groups share one centre, and returns what it then covers.
    Rect PlaceCounter(std::initializer_list<ParticleUIElement*> groups, std::span<const Rect> areas);
    /// The areas of the controls, rows and corners alone, in the buffer that IconAndCounterAreas fills too.
    std::span<const Rect> IconAreasWithoutCounters();
    void HandleOnPlayerAndBossCreated();
    /// Prepares the key pictures that a player who joins during the level may need, for their row, in every language.
    void PreloadInputCaptionsOfJoiners();
    /// Gives the buttons the pictures of their keys with the caps in the language now chosen.
    void HandleOnLocaleChanged();
    void HandleOnGameSceneFinalizationEvent();
    void HandleOnUseTouchUISettingsChangedEvent(bool isOn);
    void HandleOnShowFPSSettingsChangedEvent(bool isOn);
    void HandleOnOtherPlayerActivated(int position);
    void HandleOnOtherPlayerDeactivated(int playerIndex);

    std::unique_ptr<Parts> _parts;
};

} // namespace halvorn
