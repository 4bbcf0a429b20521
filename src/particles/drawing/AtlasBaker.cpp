/*
 * Bakes the images of all registered kinds into one atlas per pool and switches each pool on when
 * its atlas is ready. CreateRenderers has to come before Prepare, since baking runs over the
 * renderers. Prepare collects the images and starts a routine that bakes pool by pool, writing the
 * place of each image back into its kind. When memory runs short or a bake throws, OnLowMemory
 * lowers the texture size setting and the work begins again with all images.
 */
#include "particles/drawing/AtlasBaker.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/QuadRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleStore.h"

namespace halvorn {
namespace {

/// Any negative shift bakes an image grey.
constexpr float BlackBloodShift = -10;
/// Seconds after the first atlas in which the platform may report that memory is short.
constexpr float LowMemoryGrace = 0.3f;

// The map is read when the images are collected, so a baked atlas keeps the blood colour of that
// moment. Without a map the kind's own shift applies.
float ColorShiftOf(const ParticleConfiguration& kind) {
    const MapConfiguration* map = LevelManager::CurrentMap();
    return kind.IsBlood() && map && map->UseBlackBlood() ? BlackBloodShift : kind.ColorShift();
}

} // namespace

AtlasBaker::AtlasBaker(const ParticleSettings& settings, ParticleStore& store) : _settings(settings), _store(store) {
    // The atlases are later indexed by pool, so the types must come in index order.
    for (const ParticleRenderType type : EnumValues<ParticleRenderType>())
        _atlases.emplace_back(std::string(EnumName(type)), settings.Atlases[ToIndex(type)]);
}

void AtlasBaker::CreateRenderers(SceneObject& parent) {
    for (int pool = 0; pool < ParticleRenderTypeCount; ++pool) {
        // True only while this pool has no renderer yet. A second call therefore adds none, but
        // turns the existing ones off and sets their material again.
        if (pool == std::ssize(_renderers))
            _renderers.push_back(&SceneObject::Create("Particles", &parent).AddComponent<QuadRenderer>());
        _renderers[pool]->SetEnabled(false);
        _renderers[pool]->SetMaterial(_settings.Materials[pool]);
    }
}

void AtlasBaker::Prepare() {
    Log::Info("Creating particle atlases for {} particle configurations", _store.Registry.Kinds().size());
    for (ParticleKind& kind : _store.Registry.Kinds())
        if (kind.Configuration->MainTexture())
            _store.Registry.Prepare(kind);
    AddImages();
    StartRoutine(this, BakeAll());
}

void AtlasBaker::OnLowMemory() {
    auto& setting = SettingsManager::ParticleAtlasTextureSize();
    const ParticleAtlasTextureSize current = setting.Value();
    if (current == ParticleAtlasTextureSize::Low)
        return;
    // The sizes are ordered from high to low, so the next index is one step down. Low has returned
    // above, which also ends the retries.
    const auto lower = static_cast<ParticleAtlasTextureSize>(ToIndex(current) + 1);
    Log::Warning("Low memory detected, changing ParticleAtlasTextureSize from{} to {} and reloading the scene!",
                 EnumName(current), EnumName(lower));
    setting.SetUnappliedValue(lower);
    setting.Apply();

    if (LoadingManager::IsLoading()) {
        LoadingManager::Instance()->AbortPreparationAndRestart();
        return;
    }
    StopRoutines(this);
    // Atlases that are already baked have dropped their images and need them again. Those still
    // waiting get no duplicates, since AddTexture replaces an image with the same id.
    AddImages();
    StartRoutine(this, BakeAll());
}

void AtlasBaker::AddImages() {
    for (const ParticleKind& kind : _store.Registry.Kinds()) {
        const ParticleConfiguration& config = *kind.Configuration;
        if (config.MainTexture())
            _atlases[ToIndex(config.RenderType())].AddTexture(config.Id(), *config.MainTexture(), ColorShiftOf(config),
                                                              config.FlipX(), config.TextureSheetAnimationTiling());
        else
            Log::Error("{} is missing the main texture! Make sure a texture is set! Maybe you need to add the particle "
                       "config as preloaded config.",
                       config.AssetName());
    }
}

Routine AtlasBaker::BakeAll() {
    Object listener;
    Platform::Instance()->OnLowMemory.Subscribe(&listener, [this] { OnLowMemory(); });
    _isBaking = true;
    for (int pool = 0; pool < std::ssize(_renderers); ++pool) {
        try {
            Bake(pool);
        } catch (...) {
            Log::CurrentException("baking a particle atlas");
            // At the lowest size this does nothing, and the loop goes on to the next pool.
            OnLowMemory();
        }
        // At the end of a frame no job is running.
        co_await (pool == 0 ? Delay(LowMemoryGrace, FramePoint::PostLateUpdate)
                            : NextFrame(FramePoint::PostLateUpdate));
    }
    _isBaking = false;
}

void AtlasBaker::Bake(int pool) {
    ParticleAtlas& atlas = _atlases[pool];
    // A pool without images keeps its renderer off and stays inactive.
    if (atlas.TextureCount() == 0)
        return;
    // Each step halves the side: index 0 gives 1, index 1 gives 2 and index 2 gives 4, which turns
    // a cell of 64 texels into one of 16.
    const int divisor = 1 << ToIndex(SettingsManager::ParticleAtlasTextureSize().Value());
    Material& material = *_renderers[pool]->OwnMaterial();
    // This must come before the grid size and the entries are read, because packing may double the
    // atlas's height.
    material.SetTexture("_AlbedoMap", atlas.GenerateAtlas(divisor, Graphics::Instance()->MaximumTextureSize()));
    material.SetInt("_GridWidth", atlas.GridWidth());
    material.SetVector("_GridConvert", Vec4(1.f / Vec2(atlas.GridWidth(), atlas.GridHeight()), 1, 1));

    for (ParticleKind& kind : _store.Registry.Kinds()) {
        const ParticleConfiguration& config = *kind.Configuration;
        if (ToIndex(config.RenderType()) != pool || !config.MainTexture())
            continue;
        kind.AtlasEntry = atlas.GetUVData(config.Id());
        kind.FrameSize = atlas.FrameSize(*config.MainTexture(), config.TextureSheetAnimationTiling());
    }

    ParticlePool& particles = _store.Pools()[pool];
    _renderers[pool]->SetInstances(particles.Matrices, particles.Values);
    _renderers[pool]->SetEnabled(true);
    // From here on ForEachLivingOverlay visits this pool as well.
    particles.IsActive = true;
}

} // namespace halvorn
