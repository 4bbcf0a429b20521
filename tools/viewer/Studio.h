#pragma once

#include "engine/math/Math.h"

#include <span>
#include <string>
#include <vector>

namespace halvorn {

class AnimationClip;
class ContactSheet;
class Mesh;
class Model;
class ObjectTemplate;

struct StudioOptions {
    /// The side of a picture in pixels.
    int Size = 256;
    /// How many moments of a clip are shown.
    int Frames = 6;
    /// Where the camera stands for each picture: degrees round from the front, then degrees above the floor. Clips are
    /// shown from the first.
    std::vector<std::pair<float, float>> Views{{35, 20}};
};

/// Photographs models, clips and templates for a contact sheet, over a floor of unit tiles that shows their size.
class Studio {
public:
    Studio(StudioOptions options, ContactSheet& sheet) : _options(std::move(options)), _sheet(sheet) {}

    void Shoot(const Model& model);
    void Shoot(const Model& model, const AnimationClip& clip);
    void Shoot(const ObjectTemplate& objects);

private:
    void ShootAllRound(std::span<const Mesh> meshes, const std::string& caption);
    void ShootOne(std::span<const Mesh> meshes, const Bounds& framed, size_t view, std::string caption);

    StudioOptions _options;
    ContactSheet& _sheet;
};

} // namespace halvorn
