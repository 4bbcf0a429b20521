/*
 * Collects the faults of the loaded content, beginning with the catalogue's own verification and
 * adding the models that exceed the triangle budget of their folder.
 */
#include "viewer/ContentCheck.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Mesh.h"
#include "engine/models/Model.h"

namespace halvorn {
namespace {

struct Budget {
    std::string_view Folder;
    int Triangles;
};

// Folders are matched as prefixes of the asset's name, and other models have no limit. A prop with
// exactly 1500 triangles passes.
constexpr Budget Budgets[] = {{"models/enemies/", 400}, {"models/props/", 1500}, {"models/robots/", 6000}};

} // namespace

std::vector<std::string> CheckContent() {
    std::vector<std::string> problems = AssetCatalog::Instance()->Verify();
    for (const Model* model : AssetCatalog::Instance()->All<Model>()) {
        const int triangles = model->SharedMesh()->TriangleCount();
        for (const Budget& budget : Budgets) {
            if (model->AssetName().starts_with(budget.Folder) && triangles > budget.Triangles) {
                AssetProblems(problems, "content/" + model->AssetName())
                    .Add("shapes", fmt::format("{} triangles, of {} allowed", triangles, budget.Triangles));
            }
        }
    }
    return problems;
}

} // namespace halvorn
