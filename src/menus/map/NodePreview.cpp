/*
 * Puts figures of the selected node's enemies and defences on the menu stage. ShowSelectedNode
 * gathers configurations from the map's spawn lists and the boss area's props, and Add builds,
 * scales and dresses a figure for each new one. Place then hands the figures out to the stage's
 * anchors. Clear undoes all of this and has to run before the next node is shown, because Add
 * appends to the same two lists.
 */
#include "menus/map/NodePreview.h"

#include "characters/CharacterFactory.h"
#include "core/audio/AudioData.h"
#include "core/render/GlobalShaderSettings.h"
#include "core/settings/SettingsManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/CrowdTemplate.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/models/ModelRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuWidgets.h"
#include "menus/stage/EnemyHighlightManager.h"
#include "menus/stage/MenuCharacterSpawnPoints.h"

#include <algorithm>
#include <cctype>

namespace halvorn {
namespace {

constexpr std::array<std::string_view, 2> UnshownKinds{"Zombie_05", "Zombie_01"};
constexpr float DefenceVolume = 0.3f;
constexpr float EntityVolume = 0.6f;
constexpr float LongestSoundDelay = 1;
constexpr char IdleClip[] = "Idle";

// Goes by the shader's asset name, ignoring case.
bool HasAlphaShader(const Material& material) {
    std::string name = material.GetShader()->AssetName();
    // The parameter is unsigned because tolower is undefined for negative values other than EOF.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name.find("alpha") != std::string::npos;
}

/// A crowd's figure as an object of its own, idling out of step with the others.
SceneObject& CreateCrowdFigure(const EntityConfiguration& configuration) {
    const CrowdTemplate& crowd = *configuration.CrowdPrefab();
    SceneObject& figure = SceneObject::Create(std::string(configuration.ShortName()));
    ShowModel(figure, crowd.Figure(), crowd.SharedMaterial());
    // A configuration without an idle clip yields a motionless figure.
    if (const auto& clips = configuration.ClipsOf(EntityState::Idle); !clips.empty()) {
        auto& player = figure.AddComponent<ClipPlayer>();
        player.AddClip(IdleClip, *clips.front());
        player.Play(IdleClip);
        player.Step(Random::Value());
    }
    return figure;
}

/// A prop's models alone. Its other components expect a level around them.
SceneObject& CreatePropFigure(const TemplateNode& node, SceneObject* parent = nullptr) {
    SceneObject& object = SceneObject::Create(node.Name, parent);
    object.SetLocalPose(node.Position, node.Rotation);
    object.SetLocalScale(node.Scale);
    // An inactive child is left out together with everything below it.
    for (const TemplateNode& child : node.Children)
        if (child.Active)
            CreatePropFigure(child, &object);
    for (const ComponentTemplate& component : node.Components)
        if (component.Type == "ModelRenderer" || component.Type == "ClipPlayer")
            component.AddTo(object);
    return object;
}

void AddShadow(SceneObject& figure, const ParticleConfiguration& kind) {
    SceneObject& shadow = CharacterFactory::Instance()->MenuShadow().Instantiate(&figure);
    shadow.SetLocalRotation(Euler(90, 90, 0));
    shadow.SetLocalScale(Vec3(kind.RandomScaleInRange(), 1));
}

void PlayAttackSound(const EntityConfiguration& configuration, bool isDefence) {
    AudioData* sound = configuration.AttackSound();
    if (!sound)
        return;
    // Clear releases the sound again for each figure.
    sound->InitializeAssetCatalog();
    // Defences sound at once and more quietly. Enemies start at random within the first second, so
    // that a crowded node does not play everything in the same instant.
    if (isDefence)
        sound->PlaySoundAndForget(DefenceVolume);
    else
        sound->PlaySoundAndForget(EntityVolume, Random::Range(0.0f, LongestSoundDelay));
}

} // namespace

void NodePreview::Settings::Describe(Fields& fields) {
    FIELD(EntityMenuMaterial).Required();
    FIELD(EntityMenuMaterialAlpha).Required();
}

// Expects both lists to be empty. Without a map configuration the stage stays as it is.
void NodePreview::ShowSelectedNode() {
    const MapConfiguration* map = LevelManager::Instance()->SelectedMapConfiguration();
    if (!map)
        return;
    const SpawnData& spawns = map->Spawns();
    // The same enemy may occur in several lists; Add keeps the first occurrence.
    for (const SpawnList* list :
         {&spawns.StartEntities(), &spawns.WaveEntities(), &spawns.GroupEntities(), &spawns.SpawnEntities()})
        for (const WeightedSpawnConfigurationWrapper& entry : *list)
            Add(entry.EntityConfiguration(), /*isDefence=*/false);
    // Only marginal props with a negative baking group count as defences here.
    if (const BossAreaConfiguration* area = LevelManager::Instance()->SelectedBossAreaConfiguration())
        for (const PropTransformData& prop : area->PropRefs())
            if (prop.BakingGroup < 0 && prop.WalkableType == BucketWalkableType::Marginal)
                Add(prop.PropReference, /*isDefence=*/true);

    // The shortest figures get the first anchors. With 12 enemies and 10 anchors the two tallest
    // stay hidden. Equal heights keep their order from the spawn lists. Defences are not sorted.
    std::ranges::stable_sort(_entities, {}, &Figure::Height);
    const MenuCharacterSpawnPoints& stage = *MenuCharacterSpawnPoints::Instance();
    Place(_entities, stage.EntitySpawnRoots());
    Place(_defences, stage.DefenceSpawnRoots());

    EnemyHighlightManager::Instance()->AddBosses();
    GlobalShaderSettings::Instance()->UpdateColorShift(SettingsManager::BloodColor(), map->UseBlackBlood());
}

// Can be called repeatedly, and also while the map is being destroyed, when the highlight manager
// or a figure's object may already be gone.
void NodePreview::Clear() {
    // The manager was given the figures' objects, so it lets go of them before they are discarded.
    if (EnemyHighlightManager* highlight = EnemyHighlightManager::Instance())
        highlight->Clear();
    for (std::vector<Figure>* figures : {&_entities, &_defences}) {
        for (const Figure& figure : std::exchange(*figures, {})) {
            if (figure.Object)
                Discard(*figure.Object);
            // The sound is reached through the configuration, so it is released first.
            if (AudioData* sound = figure.Configuration->AttackSound())
                sound->Release();
            figure.Configuration->Release();
        }
    }
}

// Ignores a missing configuration, one without any model, the kinds never shown, and one already
// in the same list. The two lists are checked separately, so a configuration may appear once as an
// enemy and once as a defence.
void NodePreview::Add(EntityConfiguration* configuration, bool isDefence) {
    std::vector<Figure>& figures = isDefence ? _defences : _entities;
    if (!configuration || (!configuration->CrowdPrefab() && !configuration->PropPrefab()) ||
        std::ranges::count(UnshownKinds, configuration->ShortName()) > 0 ||
        std::ranges::count(figures, configuration, &Figure::Configuration) > 0)
        return;

    SceneObject& figure = configuration->CrowdPrefab() ? CreateCrowdFigure(*configuration)
                                                       : CreatePropFigure(configuration->PropPrefab()->Root());
    // Has to precede Dress, which measures the figure in world units; the height used for sorting
    // thus includes the random scale.
    figure.SetLocalScale(Vec3(configuration->ScaleRange().GetRandomValueInRange()));
    figures.push_back({configuration, figure, Dress(figure)});
    // Added after Dress, so the shadow keeps its own material and does not count towards the
    // height.
    if (const ParticleConfiguration* shadow = configuration->ShadowParticle())
        AddShadow(figure, *shadow);
    PlayAttackSound(*configuration, isDefence);
}

// Gives every renderer that has a material a menu material in its place, and returns the height of
// their joint bounds. Renderers without a material are neither changed nor measured.
float NodePreview::Dress(SceneObject& figure) const {
    constexpr ShaderProperty Accent = "_AccentColor";
    Bounds bounds;
    for (Renderer* renderer : figure.GetComponentsInChildren<Renderer>()) {
        const Material* own = renderer->SharedMaterial();
        if (!own)
            continue;
        // Each renderer gets a copy of its own, because the accent colour set below differs
        // between figures.
        auto material =
            (HasAlphaShader(*own) ? _settings.EntityMenuMaterialAlpha : _settings.EntityMenuMaterial)->Copy();
        material->SetColor(Accent, own->GetColor(Accent));
        renderer->SetMaterial(std::move(material));
        bounds.Include(renderer->WorldBounds());
    }
    return bounds.Size().y;
}

// Matches figures and anchors by position. Anchors left over stay empty.
void NodePreview::Place(std::span<const Figure> figures, std::span<SceneObject* const> anchors) {
    for (size_t i = 0; i < figures.size(); ++i) {
        SceneObject& object = *figures[i].Object;
        if (i >= anchors.size()) {
            // A figure without an anchor is hidden and gets no highlight, but it stays in its
            // list, so Clear still discards and releases it.
            object.SetActive(false);
            continue;
        }
        object.SetParent(anchors[i], KeepPose::Local);
        // Resets position and rotation to the anchor's; the scale chosen in Add is kept.
        object.SetLocalPose({}, NoRotation);
        EnemyHighlightManager::Instance()->AddEnemy(*figures[i].Configuration, object);
    }
}

} // namespace halvorn
