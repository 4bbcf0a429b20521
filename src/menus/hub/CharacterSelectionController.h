#pragma once

#include "data/enums/CharacterEnums.h"
#include "menus/panels/AbstractPanelController.h"

namespace halvorn {

/// Lets each active player in turn choose a start character. `PlayerIndex` is the turn. It also shows the hub's
/// "CharactersButton" for as long as there is a choice: before the run, and once a second character is unlocked.
class CharacterSelectionController : public AbstractPanelController {
public:
    explicit CharacterSelectionController(const Settings& settings) : AbstractPanelController(settings) {}

    void Refresh();
    void Show() override;
    /// Passes the turn, and closes after the last player's.
    void Hide(bool isVictory) override;
    /// The character that was unlocked last.
    void SelectDefault() override;
    /// Makes the player whose turn it is this character, and passes the turn.
    void Choose(StartCharacterType character);

protected:
    void Start() override;

private:
    void BeginTurn(int turn);
};

/// One start character: "Unlocked", with its "Choose" button and its "Portrait", or "Locked".
class CharacterSelectionEntryController : public UIWidget {
public:
    struct Settings {
        StartCharacterType Type = StartCharacterType::Pimsel;

        void Describe(Fields& fields);
    };

    explicit CharacterSelectionEntryController(const Settings& settings) : _type(settings.Type) {}

    /// Takes the focus when this is the character that was unlocked last.
    void SelectIfNewest() const;

protected:
    void Wake() override;
    void OnEnable() override;

private:
    void HandleOnButtonPressed() const;

    StartCharacterType _type;
};

} // namespace halvorn
