#pragma once

#include "engine/graphics/Sprite.h"

namespace halvorn {

class Material;
class Model;

/// A sprite that is a photograph of a model on a clear background, taken when it is first shown: a card's picture.
class ModelPicture : public Sprite {
public:
    void Describe(Fields& fields) override;
    Image Paint(IVec2 size) const override;

private:
    const Model* _model = nullptr;
    /// "materials/robot" unless another is named.
    const Material* _material = nullptr;
    /// How the model is turned for the picture, in degrees. Unturned, it faces the viewer.
    Vec3 _turn{0, -30, 0};
};

} // namespace halvorn
