/*
 * Turns the camera's lens values and its object's pose into matrices, point conversions and rays,
 * and enters enabled cameras in the list that Graphics holds. Screen conversions go through
 * viewport space, and both directions share HalfExtentAt, so they undo each other. A camera with a
 * target is drawn into it by Render and is passed over by Main.
 */
#include "engine/graphics/Camera.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

// Sets one bit per layer, so 0 and 3 give 9. The shift needs layers from 0 to 31, the range given
// in Describe.
LayerMask MaskOf(std::span<const int> layers) {
    LayerMask mask = 0;
    for (const int layer : layers)
        mask |= LayerMask{1} << layer;
    return mask;
}

} // namespace

void Camera::Settings::Describe(Fields& fields) {
    FIELD(FieldOfView).Range(1, 170);
    FIELD(OrthographicSize).Min(0);
    FIELD(NearPlane).Positive();
    FIELD(FarPlane).Positive();
    FIELD(Background);
    FIELD(Layers).Range(0, 31);
    FIELD(HiddenLayers).Range(0, 31);
    FIELD(TargetSize).Range(1, 4096);
    FIELD(Enabled);
}

Camera::Camera() : Camera(Settings{}) {}

// The hidden mask is taken away last, so a layer that is both listed and hidden stays hidden.
Camera::Camera(const Settings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _fieldOfView(settings.FieldOfView),
      _orthographicSize(settings.OrthographicSize), _nearPlane(settings.NearPlane), _farPlane(settings.FarPlane),
      _background(settings.Background),
      _layers((settings.Layers.empty() ? AllLayers : MaskOf(settings.Layers)) & ~MaskOf(settings.HiddenLayers)) {
    if (settings.TargetSize != IVec2(0))
        _target = std::make_shared<Texture>(Image(settings.TargetSize), TextureFilter::Mipmapped);
    SetEnabled(settings.Enabled);
}

Camera* Camera::Main() {
    Camera* main = nullptr;
    // There is no early exit: OnEnable appends, so the last match is the camera enabled last.
    for (Camera* camera : Graphics::Instance()->_cameras)
        if (!camera->_target)
            main = camera;
    return main;
}

void Camera::OnEnable() {
    Graphics::Instance()->_cameras.push_back(this);
}

void Camera::OnDisable() {
    // What was submitted for this camera may be going with it, when the scene is replaced before the frame is drawn.
    if (Main() == this)
        Graphics::Instance()->_loose.clear();
    // Must come after the check above, since Main searches this list.
    std::erase(Graphics::Instance()->_cameras, this);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    _nearPlane = nearPlane;
    _farPlane = farPlane;
}

void Camera::Render() const {
    if (_target)
        _target->SetPixels(Graphics::Instance()->Render(CurrentView(), _target->Size()));
}

IVec2 Camera::PixelSize() const {
    return _target ? _target->Size() : Platform::Instance()->ScreenSize();
}

float Camera::Aspect() const {
    const Vec2 size(PixelSize());
    return size.x / size.y;
}

Mat4 Camera::Projection() const {
    return _orthographicSize > 0 ? View::Orthographic(_orthographicSize, Aspect(), _nearPlane, _farPlane)
                                 : View::Perspective(_fieldOfView, Aspect(), _nearPlane, _farPlane);
}

Mat4 Camera::WorldToView() const {
    const Quat back = Inverse(Owner().Rotation());
    // Turning after moving back equals back * point + back * -position, hence the rotated offset.
    // Unrotated at z 5, the camera sees a world z of 8 as 3.
    return ComposeMatrix(back * -Owner().Position(), back);
}

View Camera::CurrentView() const {
    return {WorldToView(), Projection(), _background, _layers};
}

Vec2 Camera::HalfExtentAt(float depth) const {
    // An orthographic view is the same size at any depth. In perspective, 90 degrees at depth 10
    // gives a half height of 10, and an aspect of 2 makes the half width 20.
    const float halfHeight = _orthographicSize > 0 ? _orthographicSize : depth * std::tan(_fieldOfView * DegToRad / 2);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 seen = Inverse(Owner().Rotation()) * (point - Owner().Position());
    const Vec2 half = HalfExtentAt(seen.z);
    // A perspective view has no extent at depth 0, so the division is avoided there. With half
    // extents 20 and 10, a seen x of 5 becomes 0.625. Behind a perspective camera x and y come out
    // mirrored, and the negative z tells.
    return half.y == 0 ? Vec3(0) : Vec3(Vec2(seen) / half * 0.5f + 0.5f, seen.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    return WorldToViewportPoint(point) * Vec3(Vec2(PixelSize()), 1);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    // Undoes WorldToViewportPoint: 0.625 becomes 0.25 of the half width, 5 for a half width of 20.
    return Owner().Position() + Owner().Rotation() * Vec3((Vec2(point) * 2.f - 1.f) * HalfExtentAt(point.z), point.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    return ViewportToWorldPoint(point / Vec3(Vec2(PixelSize()), 1));
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Vec3 origin = ViewportToWorldPoint({point, _nearPlane});
    // Taking the direction between two depths suits both projections: rays spread in perspective
    // and run parallel in an orthographic view. The planes must differ, or there is no direction.
    return {origin, Normalized(ViewportToWorldPoint({point, _farPlane}) - origin)};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    return ViewportPointToRay(point / Vec2(PixelSize()));
}

} // namespace halvorn
