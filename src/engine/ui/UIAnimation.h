#pragma once

#include "engine/math/Curve.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

/// Moves, scales, turns and fades its object along curves whose x runs from 0 to 1. It runs while the game is paused,
/// and the object is back at rest when it stops.
class UIAnimation : public UIWidget {
public:
    struct Settings {
        float Seconds = 1;
        bool Loops = false;
        bool PlaysOnEnable = false;
        Curve X;
        Curve Y;
        Curve Roll;
        Curve Scale{{0, 1}};
        Curve Alpha{{0, 1}};

        void Describe(Fields& fields);
    };

    explicit UIAnimation(const Settings& settings);

    /// Starts from the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Pose(float progress) const;

    bool _isPlaying = false;
    float _elapsed = 0;
    Settings _settings;
};

} // namespace halvorn
