/*
 * Collects what a view can see, sorts it and hands it to the device along with the light values
 * that shaders read. DrawScreen raises the interface event, gathers, counts, paints textures and
 * then draws; Render takes a shorter path for another view, and Photograph bypasses the scene with
 * a list of its own. Render and DrawScreen share the draw list and the global values, so each
 * gathers and publishes afresh. Without a device, pictures are filled with a plain colour.
 */
#include "engine/graphics/Graphics.h"

#include "engine/base/Capacity.h"
#include "engine/base/Profiler.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/gl/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

/// The studio's key light, as the view sees it: above the viewer's left shoulder.
constexpr Vec3 ToStudioLight{-0.45f, 0.65f, -0.61f};
/// Meshes drawn for one frame only, such as the floor's tiles in view; more than a frame ever needs, so that a camera
/// that sees a few more tiles than before never asks the heap for memory mid-fight.
constexpr size_t LooseMeshCapacity = 1024;
/// Renderers enabled at once: some twenty times what a fight of four players and its bosses has.
constexpr size_t RendererCapacity = 2048;
/// The interface's shapes in one frame: four times what a fight of four players draws.
constexpr size_t InterfaceVertexCapacity = 64 * 1024;
constexpr size_t InterfaceRunCapacity = 2048;
constexpr size_t InterfaceClipCapacity = 64;

void PublishAmbient(ShaderValues& values, const AmbientLight& ambient) {
    values.SetColor("_AmbientSky", ambient.Sky);
    values.SetColor("_AmbientEquator", ambient.Equator);
    values.SetColor("_AmbientGround", ambient.Ground);
}

void PublishMainLight(ShaderValues& values, Vec3 toLight, const Color& color) {
    values.SetVector("_ToMainLight", Vec4(toLight, 0));
    values.SetColor("_MainLightColor", color);
}

/// Without a light, the cone is still well formed, and black.
void PublishSpotLight(ShaderValues& values, const Light* light) {
    const auto cosineOfHalf = [](float degrees) { return std::cos(degrees * DegToRad / 2); };
    constexpr float NarrowestFringe = 0.001f;
    // A wider angle has a smaller cosine, so the inner cone's value must be the larger one. Angles
    // of 60 and 40 degrees give 0.866 and 0.940; equal angles of 60 give 0.866 and 0.867, which
    // keeps the two apart.
    const float outer = light ? cosineOfHalf(light->SpotAngle()) : 0;
    const float inner = light ? cosineOfHalf(light->InnerSpotAngle()) : 1;
    values.SetVector("_SpotCone", {outer, std::max(inner, outer + NarrowestFringe), 0, 0});
    values.SetColor("_SpotColor", light ? light->LightColor() * light->Intensity() : Colors::Black);
    if (light) {
        values.SetVector("_SpotPosition", Vec4(light->Owner().Position(), 1 / std::max(light->Range(), NoLength)));
        values.SetVector("_SpotDirection", Vec4(light->Owner().Forward(), 0));
    }
}

/// Painting a texture may take a photograph, which must not begin in the middle of another picture.
void PaintAhead(const Texture* texture) {
    if (texture)
        texture->Pixels();
}

} // namespace

Graphics::Graphics(Platform& platform)
    : _platform(platform), _device(platform.CanDraw() ? std::make_unique<Device>() : nullptr) {
    _renderers.reserve(RendererCapacity);
    _interface.Reserve(InterfaceVertexCapacity, InterfaceRunCapacity, InterfaceClipCapacity);
    _loose.reserve(LooseMeshCapacity);
    KeepRoomToDraw();
}

Graphics::~Graphics() = default;

void Graphics::Add(Renderer& renderer) {
    NoteIfFull(_renderers, _renderersPassedRoom, "The list of enabled renderers");
    renderer._listIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(&renderer);
    KeepRoomToDraw();
}

void Graphics::KeepRoomToDraw() {
    // Room for 2048 renderers and 1024 loose meshes asks for at least 3072 items here. Capacities
    // are compared, not sizes, so this does nothing until one of the lists reallocates.
    if (const size_t most = _renderers.capacity() + _loose.capacity(); _items.Capacity() < most)
        _items.Reserve(most);
}

void Graphics::Remove(Renderer& renderer) {
    const int index = renderer._listIndex;
    if (index < 0)
        return;
    // The last renderer moves into the gap, which takes constant time but changes the list's
    // order. When the removed one is itself the last, the next line writes its old index again, so
    // the reset to -1 has to come at the end.
    _renderers[index] = _renderers.back();
    _renderers[index]->_listIndex = index;
    _renderers.pop_back();
    renderer._listIndex = -1;
}

void Graphics::DrawMesh(const Mesh& mesh, const Mat4& transform, const Material& material, int layer) {
    NoteIfFull(_loose, _loosePassedRoom, "The list of meshes drawn for one frame");
    _loose.push_back({{&mesh, &material, transform}, layer});
    KeepRoomToDraw();
}

void Graphics::DrawFrame() {
    DrawScreen();
    if (_platform.Display() == DisplayKind::Window)
        _device->Screen.CopyToWindow();
}

int Graphics::MaximumTextureSize() const {
    constexpr int WithoutDevice = 8192;
    return _device ? Device::MaximumTextureSize() : WithoutDevice;
}

Image Graphics::Screenshot() {
    DrawScreen();
    return _device ? _device->Screen.Read() : Image(_platform.ScreenSize(), Pixel::From(Colors::Black));
}

void Graphics::Upload(const Mesh& mesh) {
    if (_device && mesh.Gpu().IsStale)
        _device->Resources().Bind(mesh);
}

void Graphics::Upload(const CrowdModel& model) {
    Upload(model.Geometry());
    if (_device && model.Gpu().IsStale)
        _device->Resources().BindFrames(model);
}

DeviceTotals Graphics::Totals() const {
    if (!_device)
        return {};
    return {_device->ObjectsMade(), _device->Screen.ReadCount() + _device->Offscreen.ReadCount()};
}

void Graphics::DrawScreen() {
    const ProfileScope scope("Graphics.Draw");
    _interface.Clear();
    OnDrawInterface.Raise(_interface);

    const Camera* camera = Camera::Main();
    // Without a main camera, a view with no layers stands in, so that the interface is still
    // drawn.
    View view = camera ? camera->CurrentView() : View{.Layers = 0};
    view.Background.a = 1;
    Gather(view);
    // Comes before the device check, so that a headless run has statistics too.
    Count();
    if (!_device)
        return;

    for (const Renderer* renderer : _renderers)
        renderer->UploadAhead();
    for (const Batch2D::Run& run : _interface.Runs())
        PaintAhead(run.Fill.Map);
    PublishLights();
    DrawWorld(_device->Screen, _platform.ScreenSize(), view, _items.Items(), _globals);
    if (_interfaceShader)
        _device->DrawInterface(_interface, *_interfaceShader, _platform.ScreenSize());
}

Image Graphics::Render(const View& view, IVec2 size) {
    if (!_device)
        return Image(size, Pixel::From(view.Background));
    // This overwrites the items gathered for the screen, and leaves the statistics as they were.
    Gather(view);
    PublishLights();
    DrawWorld(_device->Offscreen, size, view, _items.Items(), _globals);
    return _device->Offscreen.Read();
}

Image Graphics::Photograph(std::span<const DrawItem> items, const View& view, IVec2 size) {
    if (!_device)
        return Image(size, Pixel::From(view.Background));
    // A local list, because painting a texture during DrawWorld may take a photograph while the
    // caller still holds a span into the shared one.
    DrawList list;
    for (const DrawItem& item : items)
        list.Add(item, view);
    list.Sort();

    // A copy, so that the studio's light does not leak into the scene's globals.
    ShaderValues studio = _globals;
    studio.SetColor("_FogColor", Colors::Clear);
    PublishAmbient(studio, {});
    // The inverse view matrix turns the light's direction from view space to world space, which is
    // why it follows the camera.
    PublishMainLight(studio, TransformVector(glm::inverse(view.WorldToView), ToStudioLight), Colors::White);
    PublishSpotLight(studio, nullptr);
    DrawWorld(_device->Offscreen, size, view, list.Items(), studio);
    return _device->Offscreen.Read();
}

void Graphics::Gather(const View& view) {
    _items.Clear();
    for (Renderer* renderer : _renderers)
        if (renderer->SharedMaterial() && view.ShowsLayer(renderer->Owner().Layer()))
            if (const std::optional<DrawItem> item = renderer->Prepare(view))
                _items.Add(*item, view);
    for (const LooseMesh& loose : _loose)
        if (view.ShowsLayer(loose.Layer) && view.MaySee(loose.Item.Geometry->LocalBounds(), loose.Item.Transform))
            _items.Add(loose.Item, view);
    _items.Sort();
}

void Graphics::DrawWorld(FrameBuffer& target, IVec2 size, const View& view, std::span<const DrawItem> items,
                         ShaderValues& globals) {
    // Painting comes before the device starts, since a photograph draws into the offscreen buffer,
    // which may be this very target.
    for (const DrawItem& item : items)
        for (const ShaderValues::Entry& entry : item.Look->Entries())
            PaintAhead(entry.Map.get());
    globals.SetVector("_CameraPosition", glm::inverse(view.WorldToView)[3]);
    _device->DrawWorld(target, size, _sampleCount, view, items, globals);
}

void Graphics::PublishLights() {
    const Light* main = nullptr;
    const Light* spot = nullptr;
    for (const Light* light : _lights)
        (light->Type() == LightType::Spot ? spot : main) = light;
    PublishAmbient(_globals, _ambient);
    // Forward runs from the light into the scene and the shaders take the direction to the light,
    // hence the minus. With no main light, up is still a valid direction and black adds nothing.
    PublishMainLight(_globals, main ? -main->Owner().Forward() : Axis::Up,
                     main ? main->LightColor() * main->Intensity() : Colors::Black);
    PublishSpotLight(_globals, spot);
}

void Graphics::Count() {
    _statistics = {.DrawCalls = static_cast<int>(_items.Items().size() + _interface.Runs().size())};
    for (const DrawItem& item : _items.Items()) {
        const auto quads = static_cast<int>(item.Quads.size());
        const auto figures = static_cast<int>(item.Figures.size());
        _statistics.Quads += quads;
        _statistics.Figures += figures;
        // Quads come first because such an item may have no geometry. A mesh of 500 triangles with
        // 30 figures counts 15000; a plain mesh has no figures and counts once.
        _statistics.Triangles += quads > 0 ? quads * 2 : item.Geometry->TriangleCount() * std::max(figures, 1);
    }
}

} // namespace halvorn
