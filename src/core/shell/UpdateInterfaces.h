#pragma once

namespace halvorn {

/// Something that UpdateManager's update list, or an UpdateCaller, drives once a frame.
class IUpdate {
public:
    /// `deltaTime` is the length of the frame in seconds.
    virtual void UpdateComponent(float deltaTime) = 0;

protected:
    ~IUpdate() = default;
};

/// Something that UpdateManager's late list, or an UpdateCaller, drives once a frame, after animation.
class ILateUpdate {
public:
    /// `deltaTime` is the length of the frame in seconds.
    virtual void LateUpdateComponent(float deltaTime) = 0;

protected:
    ~ILateUpdate() = default;
};

/// Something that UpdateManager's fixed list drives at a rate that does not depend on the frame rate.
class IFixedUpdate {
public:
    /// `fixedDeltaTime` is the length of the step in seconds.
    virtual void FixedUpdateComponent(float fixedDeltaTime) = 0;

protected:
    ~IFixedUpdate() = default;
};

} // namespace halvorn
