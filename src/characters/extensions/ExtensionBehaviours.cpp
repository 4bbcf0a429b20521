/*
 * Maps the script names of rigid extensions to functions that add the matching component, so a new
 * behaviour needs an entry in this table to be found by name.
 */
#include "characters/extensions/ExtensionBehaviours.h"

#include "characters/DroneController.h"
#include "characters/extensions/ExtensionSettings.h"
#include "characters/extensions/Vehicles.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

// The whole pattern expands once per member pointer, so the order of `Tuning` has to match the
// constructor's parameters. With no pointers, as for JetTurbineController, the settings are not
// looked up.
template <class Behaviour, auto... Tuning>
Component& Add(SceneObject& object) {
    return object.AddComponent<Behaviour>(GetAsset<ExtensionSettings>("scenes/extensions").*Tuning...);
}

constexpr std::array<ComponentFactory, 8> Behaviours{{
    {"DroneController", Add<DroneController, &ExtensionSettings::Drone>},
    {"JetTurbineController", Add<JetTurbineController>},
    {"TankBaseController", Add<TankBaseController, &ExtensionSettings::TankBase>},
    {"TankWheelController", Add<TankWheelController, &ExtensionSettings::TankWheel>},
    {"WheelChairController", Add<WheelChairController, &ExtensionSettings::WheelChairAimOffset>},
    {"WheelChairWheelController", Add<WheelChairWheelController, &ExtensionSettings::WheelChairWheel>},
    {"WheelConnectionController", Add<WheelConnectionController, &ExtensionSettings::WheelConnectionSoundLerp>},
    {"WheelController",
     Add<WheelController, &ExtensionSettings::Wheel, &ExtensionSettings::WheelMovementSpeedModifier>},
}};

} // namespace

std::span<const ComponentFactory> ExtensionBehaviours() {
    return Behaviours;
}

} // namespace halvorn
