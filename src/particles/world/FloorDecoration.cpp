/*
 * Turns the blood, scrap and burn data of the grid's buckets into particles and takes them away
 * again. `Initialize` has to come first, as it sets the grid that the other methods index by x +
 * width · y. `UpdateBloodAndScrapVisibility` then moves the window and goes through the buckets of
 * the old and the new one, deleting, creating or refreshing what they show. `_cells` remembers the
 * blood and scrap particles, while the id of a scorch mark is kept in its bucket. `Scorch` and
 * `DeleteScrap` change single buckets between these passes.
 */
#include "particles/world/FloorDecoration.h"

#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Log.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"

namespace halvorn {
namespace {

// Scorch marks are found, faded and deleted by their index in this pool, so their configurations
// must have this render type.
constexpr ParticleRenderType DecalPool = ParticleRenderType::Multiplicative;
// Far beyond any game time, yet below the largest float of about 3.4e38, so that adding a clock
// time keeps it finite.
constexpr float Forever = 1e37f;
/// Seconds before the pools fade when blood is switched off.
constexpr float BloodOffDelay = 0.5f;
/// Scrap piles vary in a pattern of this many buckets a side, and lie between this height and twice that.
constexpr int ScrapPatternSide = 2;
constexpr float ScrapHeight = 0.05f;
constexpr float SparkleSpread = 0.2f;
constexpr float SparkleLift = 0.1f;
/// Degrees by which a scorch mark is turned for each column and row.
constexpr IVec2 ScorchTurn{123, 213};

// The result depends on nothing but the cell, the frequency and the phase, so no look has to be
// stored.
float NoiseAt(const EntityBucket& bucket, Vec2 frequency, Vec2 phase = Vec2(0)) {
    const Vec2 point = Vec2(bucket.Cell()) * frequency + phase;
    return Noise(point.x, point.y);
}

float GetBloodRotation(const EntityBucket& bucket) {
    return NoiseAt(bucket, Vec2(Pi)) * 360;
}

// The frequency is that of the blood, and the phase alone makes a pile turn differently from the
// pool in the same bucket.
float GetScrapRotation(const EntityBucket& bucket) {
    return NoiseAt(bucket, Vec2(Pi), {0.2f, 0.32f}) * 360;
}

// Numbers the places of a square pattern that repeats over the grid. With a side of 2, column 5
// and row 4 give 1, and column 4 and row 5 give 2.
int VariantOf(const EntityBucket& bucket, int patternSide) {
    return bucket._xIndex % patternSide + patternSide * (bucket._yIndex % patternSide);
}

/// Whether a cell is on an edge of `from` that moves inwards as it becomes `to`; outwards, for a `direction` of −1.
bool IsOnMovedEdge(int x, int y, const GridRect& from, const GridRect& to, int direction) {
    // If `MinX` goes from 4 to 5, column 4 matches for a direction of 1; if it goes from 4 to 3,
    // column 4 matches for −1. The maxima are exclusive, hence the − 1 for the last column and
    // row.
    return (x == from.MinX && (to.MinX - from.MinX) * direction > 0) ||
           (y == from.MinY && (to.MinY - from.MinY) * direction > 0) ||
           (x == from.MaxX - 1 && (from.MaxX - to.MaxX) * direction > 0) ||
           (y == from.MaxY - 1 && (from.MaxY - to.MaxY) * direction > 0);
}

} // namespace

// The buckets are borrowed and must outlive their use here, and their number must be width times
// height. Cells start empty; particles noted in them before are forgotten, not deleted.
void FloorDecoration::Initialize(std::span<EntityBucket> buckets, float mapScale, int width, int height) {
    _buckets = buckets;
    _cells.assign(buckets.size(), {});
    _mapScale = mapScale;
    _width = width;
    _height = height;
    _window = {};
}

void FloorDecoration::UpdateBloodAndScrapVisibility(const Rect& visibleFloor, bool useBlood) {
    // World units become buckets before the margin is added. With a scale of 2 and a margin of 1,
    // x from 10 to 21 becomes 4 to 11.5, which is columns 4 to 11. The clamp keeps the window on
    // the grid, so the loops below need no check.
    const Vec2 low = visibleFloor.Min / _mapScale - _settings.MarginBlood;
    const Vec2 high = visibleFloor.Max / _mapScale + _settings.MarginBlood;
    const GridRect previous = _window;
    _window = {ClampInt(FloorToInt(low.x), 0, _width), ClampInt(CeilToInt(high.x), 0, _width),
               ClampInt(FloorToInt(low.y), 0, _height), ClampInt(CeilToInt(high.y), 0, _height)};

    for (int y = std::min(_window.MinY, previous.MinY); y < std::max(_window.MaxY, previous.MaxY); ++y)
        for (int x = std::min(_window.MinX, previous.MinX); x < std::max(_window.MaxX, previous.MaxX); ++x)
            UpdateBucket(x, y, previous, useBlood);
}

void FloorDecoration::UpdateBucket(int x, int y, const GridRect& previous, bool useBlood) {
    const int index = x + _width * y;
    const bool isLeaving = IsOnMovedEdge(x, y, previous, _window, 1);
    if (isLeaving)
        Leave(index);
    if (useBlood && IsOnMovedEdge(x, y, previous, _window, -1)) {
        Enter(index);
    } else if (!isLeaving) {
        // Both calls are cheap to repeat in each pass: `ShowBlood` acts on a change of kind, and
        // `FadeOut` on a particle that is still noted.
        if (useBlood)
            ShowBlood(index);
        else
            FadeOut(_cells[index].Blood, BloodOffDelay);
        if (_buckets[index]._scrap > 0) {
            ShowScrap(index);
            Sparkle(index);
        }
    }
}

void FloorDecoration::Leave(int index) {
    Delete(_cells[index].Blood);
    Delete(_cells[index].Scrap);
    // A scorch mark does not come back.
    if (EntityBucket& bucket = _buckets[index]; bucket._floorImpactDecalId >= 0) {
        // The id is reset along with the size, because `Enter` makes a mark anew where a size is
        // set without an id.
        _store.Delete(DecalPool, std::exchange(bucket._floorImpactDecalId, -1));
        bucket._floorImpactDecalSize = BucketFloorBurnParticleSize::None;
    }
}

void FloorDecoration::Enter(int index) {
    if (!_cells[index].Blood.Kind)
        ShowBlood(index);
    if (!_cells[index].Scrap.Kind)
        ShowScrap(index);
    EntityBucket& bucket = _buckets[index];
    // This is the case of a mark that got no particle when it was made: its size and position are
    // known, but its id is negative.
    if (bucket._floorImpactDecalSize != BucketFloorBurnParticleSize::None && bucket._floorImpactDecalId < 0)
        bucket._floorImpactDecalId =
            CreateGroundImpactParticle(bucket._floorImpactDecalSize, index, bucket._floorImpactDecalPosition);
}

void FloorDecoration::ShowBlood(int index) {
    const EntityBucket& bucket = _buckets[index];
    // A kind of null leaves the old pool in place, so blood that drops below the first level does
    // not remove it. The kind is noted even if no slot was free, so there is no new attempt until
    // it changes.
    if (const ParticleConfiguration* kind = GetBloodConfiguration(bucket); kind && kind != _cells[index].Blood.Kind)
        Replace(_cells[index].Blood, *kind, GetBloodPosition(bucket), GetBloodRotation(bucket));
}

void FloorDecoration::ShowScrap(int index) {
    const EntityBucket& bucket = _buckets[index];
    if (const ParticleConfiguration* kind = GetScrapConfiguration(bucket); kind && kind != _cells[index].Scrap.Kind)
        Replace(_cells[index].Scrap, *kind, GetScrapPosition(bucket._xIndex, bucket._yIndex), GetScrapRotation(bucket));
}

void FloorDecoration::Sparkle(int index) {
    // The time starts at 0, so a pile sparkles when it is first refreshed and then at random
    // intervals.
    if (_cells[index].NextSparkleTime > UpdateManager::Time())
        return;
    // Undoes x + width · y: at a width of 100, index 205 is column 5 in row 2.
    const Vec3 pile = GetScrapPosition(index % _width, index / _width);
    const Vec3 position = pile + Random::InsideUnitSphere() * SparkleSpread + Axis::Up * SparkleLift;
    _store.Create(DrawParticleStart(*_settings.SparkleParticleConfiguration, position, Axis::Up));
    _cells[index].NextSparkleTime = UpdateManager::Time() + _settings.SparkleInterval.GetRandomValueInRange();
}

void FloorDecoration::Replace(Shown& shown, const ParticleConfiguration& kind, Vec3 position, float rotation) {
    // This has to precede the assignment below, since it needs the old index and then clears the
    // entry.
    FadeOut(shown, kind.FadeInDuration());
    ParticleStart start = DrawParticleStart(kind, position);
    // Speed and rotation drawn at random are overwritten, so that the piece lies still and looks
    // the same on each visit.
    start.Speed = 0;
    start.Rotation = rotation;
    shown = {_store.Create(start), &kind};
}

void FloorDecoration::FadeOut(Shown& shown, float delay) {
    if (shown.Index >= 0)
        _store.FadeOut(shown.Kind->RenderType(), shown.Index, delay);
    shown = {};
}

void FloorDecoration::Delete(Shown& shown) {
    if (shown.Index >= 0)
        _store.Delete(shown.Kind->RenderType(), shown.Index);
    shown = {};
}

void FloorDecoration::DeleteScrap(int x, int y) {
    // Without the check on x, a column past the edge would hit a bucket of the next row. The
    // bucket's scrap amount stays as it is, and a pile comes back in a later pass if it is above
    // 0.
    if (x >= 0 && x < _width && y >= 0 && y < _height)
        Delete(_cells[x + _width * y].Scrap);
}

void FloorDecoration::Scorch(int bucketIndex, BucketFloorBurnParticleSize size, Vec3 position) {
    EntityBucket& bucket = _buckets[bucketIndex];
    if (size == BucketFloorBurnParticleSize::None || bucket.IsBlocked())
        return;
    // Relies on the sizes being declared in ascending order. A larger hit replaces the mark, which
    // begins again at the start alpha; an equal or smaller one raises the alpha up to the maximum.
    if (bucket._floorImpactDecalSize < size) {
        if (bucket._floorImpactDecalId >= 0)
            _store.FadeOut(DecalPool, bucket._floorImpactDecalId, 0);
        bucket._floorImpactDecalId = CreateGroundImpactParticle(size, bucketIndex, position);
        bucket._floorImpactDecalSize = size;
        bucket._floorImpactDecalPosition = position;
    } else if (ParticleData* mark = _store.Find(DecalPool, bucket._floorImpactDecalId)) {
        mark->UnfadedAlpha = std::min(mark->UnfadedAlpha + _settings.FloorImpactAlphaIncrementOnMultiHit,
                                      _settings.FloorImpactAlphaMaximum);
    }
}

int FloorDecoration::CreateGroundImpactParticle(BucketFloorBurnParticleSize size, int bucketIndex, Vec3 position) {
    using enum BucketFloorBurnParticleSize;
    if (size != Small && size != Medium && size != Big) {
        Log::Error("System error on CreateGroundImpactParticle");
        return -1;
    }
    const ParticleSettings::Kinds& variants = size == Big      ? _settings.FloorImpactBigParticleConfigurations
                                              : size == Medium ? _settings.FloorImpactMediumParticleConfigurations
                                                               : _settings.FloorImpactSmallParticleConfigurations;
    // Adding the row keeps columns from repeating one variant when the width is a multiple of
    // their number. With a width of 9 and 3 variants, index 0 gives 0 and index 9, just beyond it
    // in the next row, gives 10 % 3 = 1. The list must not be empty.
    const ParticleConfiguration& kind = *variants[(bucketIndex + bucketIndex / _width) % variants.size()];
    const int rotation = bucketIndex % _width * ScorchTurn.x + bucketIndex / _height * ScorchTurn.y;
    return _store.Create({.ConfigId = kind.Id(),
                          .Type = kind.Type(),
                          .Position = position,
                          .Scale = kind.BaseScale() * kind.RandomScaleInRange(),
                          .Alpha = _settings.FloorImpactStartAlpha,
                          .Direction = Axis::Up,
                          .Rotation = static_cast<float>(rotation),
                          .LifeTime = Forever});
}

const ParticleConfiguration* FloorDecoration::GetBloodConfiguration(const EntityBucket& bucket) const {
    if (bucket._bloodAmount <= 0)
        return nullptr;
    const ParticleSettings::Kinds& kinds = _settings.BloodParticleConfigurations;
    const int side = _settings.BloodParticleVariationAmountSqrt;
    // The list holds one run of levels for each place of the pattern. Twelve kinds and a side of 2
    // make 3 levels; a full amount in column 3, row 4 is level 2 of variant 1, so 2 + 3 · 1 = 5.
    // The side must be at least 1.
    const int levels = static_cast<int>(kinds.size()) / (side * side);
    const int level = ToInt(Clamp01(bucket._bloodAmount) * static_cast<float>(levels)) - 1;
    return level < 0 ? nullptr : kinds[level + levels * VariantOf(bucket, side)];
}

const ParticleConfiguration* FloorDecoration::GetScrapConfiguration(const EntityBucket& bucket) const {
    if (bucket._scrap <= 0)
        return nullptr;
    const std::vector<int>& thresholds = _settings.MinScrapAmounts;
    // Counts the thresholds below the amount, so they must be in ascending order. With 1, 5 and
    // 10, an amount of 7 passes two, and variant 3 takes entry 9 + 2 − 1 = 10. An amount that
    // passes none takes entry 0 whatever its variant.
    const auto passed = std::ranges::lower_bound(thresholds, bucket._scrap) - thresholds.begin();
    const auto group = VariantOf(bucket, ScrapPatternSide) * std::ssize(thresholds);
    return _settings.ScrapParticleConfigurations[passed == 0 ? 0 : group + passed - 1];
}

Vec3 FloorDecoration::GetBloodPosition(const EntityBucket& bucket) const {
    return FromXZ(Jittered(bucket, {7.3f, 8.1f}, {7.7f, 8.3f}));
}

Vec3 FloorDecoration::GetScrapPosition(int x, int y) const {
    // There is no range check here, so callers must pass a column and row of the grid.
    const EntityBucket& bucket = _buckets[x + _width * y];
    return FromXZ(Jittered(bucket, {4.3f, 5.1f}, {8.7f, 9.3f}), ScrapHeight * (1 + NoiseAt(bucket, {1.3f, 2.1f})));
}

Vec2 FloorDecoration::Jittered(const EntityBucket& bucket, Vec2 frequencyForX, Vec2 frequencyForZ) const {
    const Vec2 noise(NoiseAt(bucket, frequencyForX), NoiseAt(bucket, frequencyForZ));
    // Noise of 0.5 leaves the centre where it is. With a multiplier of 2, noise of 0.75 moves it
    // by 0.5 and noise of 0.25 by −0.5.
    return XZ(bucket.CenterPosition()) + (noise - 0.5f) * _settings.BloodOffsetMuliplier;
}

} // namespace halvorn
