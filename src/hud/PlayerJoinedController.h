#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/text/LocalizedText.h"

namespace halvorn {

class Fields;
class UIGroup;
class UIText;

/// Announces that a player has joined or left, with the groups "Joined" and "Left" below its object. Each has a text
/// called "Text". Should a banner go missing, it logs so and announces nothing more.
class PlayerJoinedController : public Component {
public:
    struct Settings {
        /// Milliseconds between the fades.
        int ShowTime = 1000;
        /// Opacity per second.
        float FadeInSpeed = 5;
        float FadeOutSpeed = 5;
        /// With "{0}" for the player's number. Without a text there is no banner.
        LocalizedText Join;
        LocalizedText Left;

        void Describe(Fields& fields);
    };

    explicit PlayerJoinedController(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Banner {
        Handle<UIGroup> Screen;
        Handle<UIText> Text;
        RoutineHandle Showing;
    };

    Banner FindBanner(std::string_view name) const;
    void HandleOnPlayerActivated(int playerIndex);
    void HandleOnPlayerDeactivated(int playerIndex);
    /// False when a part of the banner is missing, which ends the announcements.
    bool Announce(Banner& banner, const LocalizedText& text, int playerIndex);
    Routine ShowAndHide(Handle<UIGroup> screen, bool isJoin);
    void StopListening();

    const Settings& _settings;
    Banner _joined;
    Banner _left;
};

} // namespace halvorn
