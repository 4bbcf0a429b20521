#pragma once

#include "data/ConfigurationAsset.h"
#include "data/enums/MapEnums.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

#include <vector>

namespace halvorn {

class AudioData;
class BossAreaLayout;
class EntityConfiguration;
class ObjectTemplate;

/// One prop of a boss area and where it stands in it.
struct PropTransformData {
    /// The baking group of a prop that is not merged with others.
    static constexpr int NoBakingGroup = -1;

    /// Never null.
    EntityConfiguration* PropReference = nullptr;
    Vec3 LocalPosition{0.0f};
    Quat LocalRotation = NoRotation;
    Vec3 LocalScale{1.0f};
    /// What the prop makes of the buckets it covers.
    BucketWalkableType WalkableType = BucketWalkableType::Marginal;
    /// Props of one group are merged into one mesh.
    int BakingGroup = 0;
    /// Which of the area's bakers bakes it.
    int BakerIndex = 0;

    void Describe(Fields& fields);
};

/// The arena at the end of a level: its layout, its props and its gate.
class BossAreaConfiguration : public ConfigurationAsset {
public:
    static constexpr int MaxCharacterModuleLoot = 3;

    /// The layout that is stamped into the level's. Never null.
    BossAreaLayout* Texture() const { return _textureRef; }
    /// The templates whose mesh combiners bake the props.
    const std::vector<ObjectTemplate*>& Bakers() const { return _bakerRefs; }
    AudioData* GateOpeningSound() const { return _gateOpeningSound; }
    AudioData* GateClosingSound() const { return _gateClosingSound; }
    /// How many path nodes before its end the level's way decides the area's rotation.
    int CheckRotationDistance() const { return _checkRotationDistance; }
    /// Layout pixels from the end of the way to the line on which the bosses stand.
    int BossOffset() const { return _bossOffset; }
    const std::vector<PropTransformData>& PropRefs() const { return _propRefs; }

    /// The kind of each entry of `PropRefs`.
    std::vector<EntityConfiguration*> Props() const;

    void Initialize() { InitializeAssetCatalog(); }
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void VisitParts(PartVisitor& visit) override;

private:
    BossAreaLayout* _textureRef = nullptr;
    std::vector<ObjectTemplate*> _bakerRefs;
    AudioData* _gateOpeningSound = nullptr;
    AudioData* _gateClosingSound = nullptr;
    int _checkRotationDistance = 11;
    int _bossOffset = 13;
    std::vector<PropTransformData> _propRefs;
};

} // namespace halvorn
