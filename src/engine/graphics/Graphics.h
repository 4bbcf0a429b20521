#pragma once

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/graphics/Batch2D.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ShaderValues.h"
#include "engine/graphics/View.h"

#include <memory>
#include <vector>

namespace halvorn {

class Camera;
class ContentTypes;
class Device;
class FrameBuffer;
class Platform;
class Renderer;
class Shader;

/// What the last picture of the screen took.
struct DrawStatistics {
    int DrawCalls = 0;
    int Triangles = 0;
    int Quads = 0;
    int Figures = 0;
};

/// What has been asked of the device so far, of the things that stall a frame.
struct DeviceTotals {
    int ObjectsMade = 0;
    int ReadBacks = 0;
};

/// Draws the frame: the enabled renderers as the main camera sees them, then the interface. Without a device that
/// can draw, everything here still works and the pictures are blank.
class Graphics : public Singleton<Graphics> {
public:
    explicit Graphics(Platform& platform);
    ~Graphics();

    /// The values that every shader sees, unless its material has one of the same name.
    ShaderValues& Globals() { return _globals; }
    AmbientLight& Ambient() { return _ambient; }
    bool CrowdsPaused() const { return _crowdsPaused; }
    void SetCrowdsPaused(bool paused) { _crowdsPaused = paused; }
    /// Samples a pixel for smooth edges; 1 for none. The device may offer fewer.
    void SetSampleCount(int samples) { _sampleCount = samples; }
    /// The shader that flat shapes are drawn with. Without one there is no interface.
    void SetInterfaceShader(const Shader* shader) { _interfaceShader = shader; }

    /// Forgets the last frame's DrawMesh calls. Called at the start of every frame, drawn or not.
    void BeginFrame() { _loose.clear(); }
    /// Shows a mesh in this frame only. Mesh and material must last until the next frame begins.
    void DrawMesh(const Mesh& mesh, const Mat4& transform, const Material& material, int layer = 0);
    /// Draws the screen. Headless, it only gathers what would be drawn and counts it.
    void DrawFrame();
    /// Draws the screen as it is now and reads it back.
    Image Screenshot();

    /// A picture of the scene from any view.
    Image Render(const View& view, IVec2 size);
    /// A picture of the given items alone, under studio lights that follow the view and without fog: a thumbnail.
    Image Photograph(std::span<const DrawItem> items, const View& view, IVec2 size);

    /// The longest side that a texture may have, in texels.
    int MaximumTextureSize() const;

    const DrawStatistics& Statistics() const { return _statistics; }
    DeviceTotals Totals() const;

    /// Make the device's copy now, and not in the frame that first draws it. They cost nothing when it is up to date.
    void Upload(const Mesh& mesh);
    void Upload(const CrowdModel& model);

    /// Raised for each picture of the screen, for the interface to add its shapes.
    Event<Batch2D&> OnDrawInterface;

private:
    friend class Camera;
    friend class Light;
    friend class Renderer;

    struct LooseMesh {
        DrawItem Item;
        int Layer;
    };

    void Add(Renderer& renderer);
    /// Every item drawn comes from an enabled renderer or a loose mesh, so with room for both lists the draw list never
    /// grows while it is filled.
    void KeepRoomToDraw();
    void Remove(Renderer& renderer);
    void DrawScreen();
    void Gather(const View& view);
    void DrawWorld(FrameBuffer& target, IVec2 size, const View& view, std::span<const DrawItem> items,
                   ShaderValues& globals);
    void PublishLights();
    void Count();

    Platform& _platform;
    std::unique_ptr<Device> _device;
    ShaderValues _globals;
    AmbientLight _ambient;
    bool _crowdsPaused = false;
    int _sampleCount = 4;
    const Shader* _interfaceShader = nullptr;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<Renderer*> _renderers;
    std::vector<LooseMesh> _loose;
    DrawList _items;
    Batch2D _interface;
    DrawStatistics _statistics;
    /// Whether these lists have passed the room that they were given, which is said once.
    bool _renderersPassedRoom = false;
    bool _loosePassedRoom = false;
};

/// Sprites, textures, shaders and materials; cameras, lights and squares.
void RegisterGraphicsContent(ContentTypes& types);

} // namespace halvorn
