#pragma once

#include "engine/graphics/View.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace halvorn {

class Fields;
class Texture;

/// Looks along its object's +z. An enabled camera without a target draws the screen; a disabled one draws nothing
/// but still converts points. Screen points are pixels from the bottom left, viewport points run from 0 to 1, and
/// the z of both is the distance ahead of the camera.
class Camera : public Component {
public:
    struct Settings {
        float FieldOfView = 60;
        float OrthographicSize = 0;
        float NearPlane = 0.3f;
        float FarPlane = 200;
        Color Background = Colors::Black;
        /// The layers to show; none for all but the hidden ones.
        std::vector<int> Layers;
        std::vector<int> HiddenLayers;
        /// Gives the camera a target of this size.
        IVec2 TargetSize{0, 0};
        bool Enabled = true;

        void Describe(Fields& fields);
    };

    /// The camera that draws the screen: of the enabled ones without a target, the one enabled last. May be null.
    static Camera* Main();

    Camera();
    explicit Camera(const Settings& settings);

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Half the height of an orthographic view; 0 for perspective.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float NearPlane() const { return _nearPlane; }
    float FarPlane() const { return _farPlane; }
    void SetClipPlanes(float nearPlane, float farPlane);
    void SetBackground(const Color& color) { _background = color; }
    void SetLayers(LayerMask layers) { _layers = layers; }

    /// The texture that Render fills, which an interface image can show; null for a camera of the screen.
    const std::shared_ptr<Texture>& Target() const { return _target; }
    void SetTarget(std::shared_ptr<Texture> target) { _target = std::move(target); }
    /// Draws the scene into the target at once, enabled or not.
    void Render() const;

    /// The size of the target, or of the screen.
    IVec2 PixelSize() const;
    float Aspect() const;
    /// Times WorldToView, it takes world points to clip space, with w the distance ahead.
    Mat4 Projection() const;
    /// The inverse of the object's position and rotation.
    Mat4 WorldToView() const;
    View CurrentView() const;

    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    /// Rays start on the near plane and have unit length.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the width and height of what is seen at a distance ahead.
    Vec2 HalfExtentAt(float depth) const;

    float _fieldOfView;
    float _orthographicSize;
    float _nearPlane;
    float _farPlane;
    Color _background;
    LayerMask _layers;
    std::shared_ptr<Texture> _target;
};

} // namespace halvorn
