#pragma once

#include "engine/scene/Component.h"

#include <string>

// Components to put on an object while hunting a fault. No shipped scene has one.

namespace halvorn {

class Fields;

/// Ends the application when escape is pressed.
class Quit : public Component {
protected:
    void Update() override;
};

/// Moves its object with the gamepad's left stick.
class InputTest : public Component {
public:
    struct Settings {
        /// Units a second at full deflection.
        float Speed = 100;

        void Describe(Fields& fields);
    };

    explicit InputTest(const Settings& settings) : _settings(settings) {}

protected:
    void Update() override;

private:
    Settings _settings;
};

/// Logs when its object is switched off or destroyed.
class WhoKilledMe : public Component {
protected:
    void OnDisable() override;
    void OnDestroy() override;
};

/// Gives the mesh on its object fresh normals and bounds.
class NormalsFixer : public Component {
public:
    /// The object gets a corrected copy, so others that share the mesh keep theirs.
    void Recalculate();
};

/// Marks an object as meant for one platform. It switches nothing.
class SetActiveOn : public Component {
public:
    struct Settings {
        std::string Target;
        bool Android = false;

        void Describe(Fields& fields);
    };

    explicit SetActiveOn(const Settings&) {}
};

/// Marks where the version is shown. It prints nothing.
class VersionPrinter : public Component {};

} // namespace halvorn
