#pragma once

#include "engine/base/Singleton.h"
#include "engine/routines/Routine.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

class Texture;
class UIButton;
struct MapNode;

/// The button that enters the selected node: it opens its offers or its event, or loads its fight. When the menu is
/// entered it also takes up where the players left off.
///
/// Below it are an "Icon" and the "Captions": "Unselected", and one named after each node type.
class StartButtonController : public UIWidget, public Singleton<StartButtonController> {
public:
    struct Settings {
        /// The button's look while a level is being started.
        const Texture* StartLevelSprite = nullptr;

        void Describe(Fields& fields);
    };

    explicit StartButtonController(const Settings& settings) : _settings(settings) {}

    /// Enters the selected node. One that is reopened keeps the offers that were saved for it.
    void Apply(bool isReopeningLastSession);

protected:
    void Start() override;

private:
    Routine Resume();
    void StartFight(float delay);
    void HandleOnSelectionChanged();
    void HandleOnEventPanelHidden();

    const Settings& _settings;
    UIButton* _button = nullptr;
};

} // namespace halvorn
