/*
 * Builds a boss from the save data, photographs it once and then removes the figure. Take creates
 * the instance and either goes on at once or waits for the character to be created.
 * HandleOnBossCreated then starts CreateBossImage, which repaints, poses, freezes and renders the
 * boss with frame breaks in between. The enabled state of the bake camera doubles as the record
 * that the picture exists. The boss data stays in _finalBossData until OnDestroy releases it.
 */
#include "menus/stage/BossPortrait.h"

#include "characters/CharacterFactory.h"
#include "characters/DroneController.h"
#include "characters/ModularCharacterController.h"
#include "control/HitSphereController.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/UIWidget.h"
#include "players/BossController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

std::shared_ptr<BossData> FindFinalBoss() {
    const RunMap& map = PlayerManager::SaveData().LevelMapNodes;
    // Takes the first boss of the first node on the last level. Each list is checked from the
    // outside in, because back() and [0] need an element to return.
    if (map.empty() || map.back().Nodes.empty() || map.back().Nodes[0].BossDatas.empty())
        return nullptr;
    return map.back().Nodes[0].BossDatas[0];
}

/// Once a run has been won, the final boss is its winner.
bool IsFormerChampion() {
    return PlayerManager::SaveData().HighScores[0].Points > 0;
}

void StrikeChampionsPose(BossController& boss) {
    constexpr int SettlingSeconds = 4;
    if (SceneObject* weapon = boss.Owner().Find("LeftHand_Weapon"))
        weapon->SetActive(false);
    boss.Animator()->SetBool("IsPosingFingers", true);
    // Runs four seconds of animation at once, so that the pose has settled before the picture is
    // taken.
    for (int second = 0; second < SettlingSeconds; ++second)
        boss.Animator()->Step(1);
}

void Freeze(BossController& boss) {
    boss.Animator()->Step(0);
    boss.Animator()->SetEnabled(false);
    for (const Handle<DroneController>& drone : boss.Drones())
        if (drone)
            drone->UpdateComponent(/*isDead=*/false);
}

} // namespace

void BossPortrait::Settings::Describe(Fields& fields) {
    FIELD(BakingMaterial).Required();
    FIELD(CameraOffsetY);
}

void BossPortrait::Take() {
    // The handle covers the time while the boss stands, and the disabled camera the time after the
    // picture.
    if (IsTaken() || _sitter)
        return;
    _finalBossData = FindFinalBoss();
    if (!_finalBossData) {
        Log::Error("Missing boss to create a representation!");
        return;
    }
    PlayerManager::SaveData().KeepAsideRepairs(*_finalBossData, _finalBossData->Initialize());
    PlayerManager::Instance()->CreateBossInstance(*_finalBossData);
    _sitter = _finalBossData->CurrentInstance();
    if (!_sitter)
        return;
    // Moves what exists so far to the baking layer. Repaint does it again for whatever has been
    // added by then.
    _sitter->Owner().SetLayerRecursively(Constants::BakingLayer);
    if (CharacterFactory::Instance()->IsRunning())
        _sitter->ModularCharacterController()->OnCharacterCreated.Subscribe(this, &BossPortrait::HandleOnBossCreated);
    else
        HandleOnBossCreated();
}

bool BossPortrait::IsTaken() const {
    return !BakeCamera().IsEnabled();
}

void BossPortrait::OnDestroy() {
    if (_finalBossData)
        _finalBossData->Release();
}

Camera& BossPortrait::BakeCamera() const {
    return Widget<Camera>(Owner(), "BakeCamera");
}

void BossPortrait::HandleOnBossCreated() {
    _sitter->ModularCharacterController()->OnCharacterCreated.Unsubscribe(this);
    StartRoutine(this, CreateBossImage(_sitter));
}

Routine BossPortrait::CreateBossImage(Handle<BossController> boss) {
    Repaint(*boss);
    boss->SetEnabled(false);
    if (IsFormerChampion()) {
        StrikeChampionsPose(*boss);
        co_await NextFrame();
        // The boss can be destroyed while the routine waits, so the handle is tested after each
        // wait.
        if (!boss)
            co_return;
    }
    Freeze(*boss);
    co_await NextFrame();
    if (!boss)
        co_return;

    Camera& camera = BakeCamera();
    Vec3 viewpoint = camera.Owner().Position();
    // Only the height follows the boss; x and z stay as placed. With the first hit sphere at 1.8
    // and an offset of 0.2, the camera goes to 2.
    viewpoint.y = boss->HitSphereController()->GetHitSphereData(0).Position.y + _settings.CameraOffsetY;
    camera.Owner().SetPosition(viewpoint);
    camera.Render();
    ShowPicture();
    // Marks the picture as taken, since IsTaken reads this flag. It has to follow the rendering,
    // and the boss may go only after that.
    camera.SetEnabled(false);
    boss->Owner().Destroy();
}

void BossPortrait::ShowPicture() const {
    Widget<Renderer>(Owner(), "BossPicture").OwnMaterial()->SetTexture("_MainTex", BakeCamera().Target());
}

void BossPortrait::Repaint(BossController& boss) const {
    boss.Owner().SetLayerRecursively(Constants::BakingLayer);
    for (Renderer* renderer : boss.Owner().GetComponentsInChildren<Renderer>()) {
        const Material* worn = renderer->SharedMaterial();
        // A renderer without a "_MaskMap" is left out of the picture. The others get a copy of the
        // baking material each, because the texture set on it differs from one to the next.
        if (!worn || !worn->HasProperty("_MaskMap")) {
            renderer->SetEnabled(false);
            continue;
        }
        std::shared_ptr<Material> paint = _settings.BakingMaterial->Copy();
        paint->SetTexture("_MainTex", worn->GetTexture("_AlbedoMap"));
        renderer->SetMaterial(std::move(paint));
    }
}

} // namespace halvorn
