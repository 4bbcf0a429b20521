/*
 * Turns a command line into one of three jobs: a PNG contact sheet of assets, a sound file, or a
 * check of all content. main fills a Request, which stays constant afterwards, and Run picks the
 * job and builds an Engine for it before the asset catalogue is searched. For a sheet, each asset
 * found is passed to Show, which adds pictures to a shared ContactSheet either directly or through
 * a Studio, and the sheet is composed and saved at the end. Failures in Run travel as exceptions
 * up to main, which prints them and sets the exit code.
 */
#include "app/Application.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipFitting.h"
#include "engine/animation/CrowdTemplate.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/models/Model.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UILayout.h"
#include "viewer/ContactSheet.h"
#include "viewer/ContentCheck.h"
#include "viewer/ScreenStudio.h"
#include "viewer/SoundExport.h"
#include "viewer/Studio.h"

#include <CLI/CLI.hpp>

namespace halvorn {
namespace {

struct Request {
    std::vector<std::string> Names;
    // The ending of this path also picks the job: ".wav" exports sounds, anything else gives a
    // picture.
    std::string Out;
    /// The models that clips are played on.
    std::vector<std::string> Figures;
    bool Check = false;
    // Zero means that the option was not given, since the command line accepts only positive
    // numbers.
    int Columns = 0;
    StudioOptions Pictures;
    std::array<int, 2> ScreenSize{1280, 720};
    ScreenOptions Screens;
};

/// The asset of each name or, for a folder or a bundle, all the assets in it.
std::vector<const Asset*> FindAssets(std::span<const std::string> names) {
    std::vector<const Asset*> found;
    for (const std::string& name : names) {
        // Remembered for each name, so that one name without a match is an error even when others
        // were found. Names that overlap list an asset more than once.
        const size_t before = found.size();
        const std::string folder = name.ends_with('/') ? name : name + '/';
        for (const Asset* asset : AssetCatalog::Instance()->All<Asset>()) {
            const std::string& own = asset->AssetName();
            // A '#' marks an asset inside another one. A folder leaves these out, so "props" finds
            // "props/crate" but not "props/crate#lid"; the latter must be named in full.
            const bool isInline = own.find('#') != std::string::npos;
            if (own == name || (own.starts_with(folder) && !isInline)) {
                found.push_back(asset);
            }
        }
        if (found.size() == before) {
            throw std::runtime_error(fmt::format("no asset is called '{}'", name));
        }
    }
    return found;
}

/// The most detailed of the models that have the clip's bones and no others.
const Model* UsualFigure(const AnimationClip& clip) {
    const Model* best = nullptr;
    for (const Model* model : AssetCatalog::Instance()->All<Model>()) {
        // Compares bone names pairwise, so the number and order of bones must agree too.
        const bool fits = std::ranges::equal(model->Bones().Bones(), clip.Rig().Bones(), {}, &Bone::Name, &Bone::Name);
        // The strict comparison keeps the first model found when triangle counts are equal.
        if (fits && (!best || model->SharedMesh()->TriangleCount() > best->SharedMesh()->TriangleCount())) {
            best = model;
        }
    }
    return best;
}

void ShowClip(const AnimationClip& clip, const Request& request, Studio& studio) {
    if (request.Figures.empty()) {
        studio.Shoot(*UsualFigure(clip), clip);
    }
    // Without figures this list is empty and the loop does nothing. Otherwise, assets that are not
    // models or lack a complete fit are passed over silently, so a whole folder can be given.
    for (const Asset* asset : FindAssets(request.Figures)) {
        const auto* model = dynamic_cast<const Model*>(asset);
        if (model && ClipFitting(clip, model->Bones()).IsComplete()) {
            studio.Shoot(*model, clip);
        }
    }
}

// The first type that matches decides how the asset is drawn. An asset of any other kind adds
// nothing, which lets folders of mixed content through.
void Show(const Asset& asset, const Request& request, Engine& engine, ContactSheet& sheet) {
    Studio studio(request.Pictures, sheet);
    if (const auto* model = dynamic_cast<const Model*>(&asset)) {
        studio.Shoot(*model);
    } else if (const auto* clip = dynamic_cast<const AnimationClip*>(&asset)) {
        ShowClip(*clip, request, studio);
    } else if (const auto* crowd = dynamic_cast<const CrowdTemplate*>(&asset)) {
        for (const AnimationClip* own : crowd->Clips()) {
            studio.Shoot(crowd->Figure(), *own);
        }
    } else if (const auto* layout = dynamic_cast<const UILayout*>(&asset)) {
        sheet.Add(ShootScreen(engine, *layout, request.Screens), std::string(asset.ShortName()));
    } else if (const auto* objects = dynamic_cast<const ObjectTemplate*>(&asset)) {
        studio.Shoot(*objects);
    } else if (const auto* texture = dynamic_cast<const Texture*>(&asset)) {
        // At least 1 each way, so that the division below never has a zero divisor.
        const IVec2 natural = glm::max(texture->Size(), 1);
        // Scales the longer side to the picture size and keeps the proportions. Multiplying first
        // matters in whole numbers: at 256, a 1024x512 texture becomes 256x128. A 2048x4 one would
        // get a height of 1024 / 2048 = 0, which the outer max raises to 1.
        const IVec2 size = glm::max(natural * request.Pictures.Size / std::max(natural.x, natural.y), 1);
        sheet.Add(texture->Paint(size), std::string(asset.ShortName()));
    }
}

int WriteSheet(const Request& request, Engine& engine) {
    ContactSheet sheet;
    for (const Asset* asset : FindAssets(request.Names)) {
        Show(*asset, request, engine, sheet);
    }
    // Reached when assets were found but none added a picture.
    if (sheet.IsEmpty()) {
        throw std::runtime_error("none of these assets can be drawn");
    }
    return sheet.Compose(request.Columns).SavePng(request.Out) ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Serves both the content check and a ContentError caught in main, so an empty list counts as
// success.
int Report(std::span<const std::string> problems) {
    for (const std::string& problem : problems) {
        fmt::print(stderr, "{}\n", problem);
    }
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Run(const Request& request) {
    EngineOptions options;
    options.RegisterContent = RegisterGameContent;
    const bool isSound = request.Out.ends_with(".wav");
    // Only the contact sheet needs drawing, so the other two jobs run without a display.
    options.Machine.Display = request.Check || isSound ? DisplayKind::Headless : DisplayKind::Offscreen;
    options.Machine.Size = {request.ScreenSize[0], request.ScreenSize[1]};
    Engine engine(options);
    if (isSound) {
        ExportSounds(FindAssets(request.Names), request.Out);
        return EXIT_SUCCESS;
    }
    return request.Check ? Report(CheckContent()) : WriteSheet(request, engine);
}

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    halvorn::Request request;
    CLI::App app("Shows Halvorn's assets on a contact sheet, writes its sounds to a file, or checks all content.");
    auto* check = app.add_flag("--check", request.Check, "Load all content and name each fault");
    auto* out = app.add_option("-o,--out", request.Out, "The PNG or WAV file to write")->excludes(check);
    // Assets and output need each other, so neither is accepted alone. As the output excludes
    // --check, a check cannot be given assets either.
    out->needs(app.add_option("assets", request.Names, "Names of assets, bundles or folders")->needs(out));
    app.add_option("--on", request.Figures, "The models that clips are played on");
    app.add_option("--size", request.Pictures.Size, "Pixels a picture")->check(CLI::Range(16, 2048));
    app.add_option("--frames", request.Pictures.Frames, "Pictures a clip")->check(CLI::Range(1, 64));
    // Views given here replace the default one.
    app.add_option("--view", request.Pictures.Views,
                   "Degrees round from the front and above the floor; may be repeated");
    app.add_option("--columns", request.Columns, "Pictures a row")->check(CLI::PositiveNumber);
    app.add_option("--screen", request.ScreenSize, "Width and height for screens")->check(CLI::Range(64, 4096));
    app.add_option("--locale", request.Screens.Locale, "The language of screens");
    app.add_option("--show", request.Screens.Shown, "Widgets to switch on");
    app.add_option("--hide", request.Screens.Hidden, "Widgets to switch off");
    app.add_option("--focus", request.Screens.Focused, "The widget that has the focus");
    app.add_flag("--submit", request.Screens.Submits, "Press the widget that has the focus");
    // Refuses a command line with no options at all.
    app.require_option();
    // Returns from main by itself on a bad command line or a request for help, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);
    try {
        return halvorn::Run(request);
    } catch (const halvorn::ContentError& error) {
        // Prints each problem on its own line, where the general handler below has just one
        // message.
        return halvorn::Report(error.Problems);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
