/*
 * Small debugging components that work separately: two poll the input in Update, one logs the end
 * of its object's activity, and one rebuilds normals when it is asked to.
 */
#include "core/components/DevelopmentAids.h"

#include "core/utils/TransformUtils.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void Quit::Update() {
    if (InputSystem::Instance()->WasPressedThisFrame(Control::Escape))
        Platform::Instance()->RequestQuit();
}

void InputTest::Settings::Describe(Fields& fields) {
    FIELD(Speed);
}

void InputTest::Update() {
    // Scaled by the frame's time, so the pace does not depend on the frame rate: half deflection
    // at a Speed of 100 moves 1 unit in 0.02 seconds.
    const Vec2 step = InputSystem::Instance()->Read(Control::LeftStick) * Clock::Delta() * _settings.Speed;
    Owner().SetPosition(Owner().Position() + Vec3(step, 0));
}

void WhoKilledMe::OnDisable() {
    Log::Warning("{} got disabled! {}", Owner().Name(), TransformUtils::HierarchyString(Owner()));
}

void WhoKilledMe::OnDestroy() {
    Log::Warning("{} got destroyed!", Owner().Name());
}

void NormalsFixer::Recalculate() {
    auto* renderer = Owner().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->SharedMesh())
        return;
    // The copy has to come before the recalculation, which would otherwise change the mesh for
    // every renderer that shares it.
    auto mesh = std::make_shared<Mesh>(*renderer->SharedMesh());
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    renderer->SetMesh(std::move(mesh));
}

void SetActiveOn::Settings::Describe(Fields& fields) {
    FIELD(Target);
    FIELD(Android);
}

} // namespace halvorn
