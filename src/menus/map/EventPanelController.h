#pragma once

#include "data/enums/MapEnums.h"
#include "menus/panels/AbstractPanelController.h"

#include <array>

namespace halvorn {

/// Decides what an event node really is, converts it, and shows the outcome. Its "Close" button enters the node.
///
/// The children of "Pictures" and of the button's "Icons" are named after node types; a type may lack either.
class EventPanelController : public AbstractPanelController {
public:
    using ChanceTable = std::array<float, MapNodeTypeCount>;

    struct Settings : AbstractPanelController::Settings {
        /// Indexed by MapNodeType. What they leave of 1 is Normal.
        ChanceTable Chances{};

        void Describe(Fields& fields);
    };

    explicit EventPanelController(const Settings& settings)
        : AbstractPanelController(settings), _chances(settings.Chances) {}

    /// The type that a draw from 0 to 1 gives on a level of the run.
    static MapNodeType Roll(const ChanceTable& chances, float draw, int level);

    void Show() override;
    void SelectDefault() override;

protected:
    void Start() override;

private:
    void HandleOnCloseClicked();

    ChanceTable _chances;
};

} // namespace halvorn
