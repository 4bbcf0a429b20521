/*
 * Shows damage, healing and misses as rows of particles that pop up large, shrink to their resting
 * size and are pushed along. AddDamageNumber takes the next record of the ring, creates its icon
 * and digits in the particle store and keeps their slots. Execute then rewrites the start position
 * and scale of those particles in each frame, until they die and the record is given up. The job
 * and AddDamageNumber write the same ring, so a scheduled job must be finished before a number is
 * added or the ring is set up anew.
 */
#include "particles/feedback/DamageNumbers.h"

#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"

namespace halvorn {
namespace {

constexpr int BatchSize = 32;
/// How far a number's direction strays towards a random one.
constexpr float Scatter = 0.5f;
/// Widths for a height of 1.
constexpr float DigitWidth = 0.5f;
constexpr float MissWidth = 2;

Vec3 Scattered(Vec3 direction) {
    const Vec3 scattered = LerpUnclamped(direction, Random::InsideUnitSphere(), Scatter);
    // A number never starts downwards: a y of −0.4 becomes 0.4.
    return WithY(scattered, std::abs(scattered.y));
}

} // namespace

void DamageNumbers::Initialize(int maximumDamageNumbers) {
    _ring.clear();
    for (int id = 0; id < maximumDamageNumbers; ++id)
        _ring.push_back({.Id = id});
    // The first number added moves this on to 0.
    _lastDamageNumberId = -1;
    // Slots are kept without their RenderType, so the icons, the miss marker and the digits of
    // every set must share the RenderType of this first digit.
    _pool = &_store.Pool(_settings.DamageNumberSets[0].Numbers[0]->RenderType());
}

void DamageNumbers::AddDamageNumber(float damage, Vec3 position, Vec3 direction, DamageNumberType type) {
    if (_ring.empty())
        return;
    _lastDamageNumberId = (_lastDamageNumberId + 1) % static_cast<int>(_ring.size());
    DamageNumberData& number = _ring[_lastDamageNumberId];
    number = {.Id = number.Id,
              .Position = position,
              .Direction = Scattered(direction),
              .CreationTime = UpdateManager::Time(),
              .Type = type};

    const bool isMiss = type == DamageNumberType::Miss;
    const FloatRange damages = _settings.DamageNumberDamageRange;
    // A damage that is not a number is sized like the lowest damage of the range.
    number.Scale = isMiss ? _settings.MissedParticleConfiguration->RandomScaleInRange().x
                          : _settings.DamageNumberScaleRange.GetLerpedValueInRange(
                                std::isnan(damage) ? 0 : InverseLerp(damages.min, damages.max, damage));
    const ParticleConfiguration* icon =
        isMiss ? _settings.MissedParticleConfiguration : _settings.DamageNumberSets[ToIndex(type)].Icon;
    if (icon)
        number.Icon = _store.Create(DrawParticleStart(*icon, position, number.Direction));
    // Only what a full pool let through is laid out, so that the number stays centred.
    number.NumberOfDigits = isMiss || number.Icon >= 0 ? 1 : 0;
    if (!isMiss)
        CreateDigits(number, damage);
}

void DamageNumbers::CreateDigits(DamageNumberData& number, float damage) {
    int value = ToInt(damage);
    if (value < 0) {
        Log::Error("Negative damage numbers are not supported. Use DamageNumberType.Healing for healing!");
        return;
    }
    const DamageNumberSet& set = _settings.DamageNumberSets[ToIndex(number.Type)];
    for (int& digit : number.Digits) {
        // The units come off first: 305 is stored as 5, 0, 3. A value of 0 still gets its one
        // digit, since the check for the end follows the creation.
        digit = _store.Create(DrawParticleStart(*set.Numbers[value % 10], number.Position, number.Direction));
        number.NumberOfDigits += digit >= 0;
        value /= 10;
        if (value == 0)
            break;
    }
}

JobHandle DamageNumbers::Schedule(JobHandle after) {
    // The workers read these copies, so that all records of one run are laid out for the same
    // moment.
    _frameCount = Clock::Frame();
    _time = UpdateManager::Time();
    return JobSystem::Instance()->ScheduleParallel(*this, static_cast<int>(_ring.size()), BatchSize, after);
}

void DamageNumbers::Execute(int index) {
    DamageNumberData& number = _ring[index];
    if (number.CreationTime < 0)
        return;
    const float age = _time - number.CreationTime;
    // With a duration of 0 and an age of 0 the quotient is not a number; fmin then gives 1, and
    // the number has its resting size at once.
    const float shrunk = std::fmin(age / _settings.DamageNumberShrinkDuration, 1.f);
    const float size = number.Scale * LerpUnclamped(_settings.DamageNumberInitialMultiplier, 1, shrunk);
    const Vec2 scale(size * (number.Type == DamageNumberType::Miss ? MissWidth : DigitWidth), size);
    const float step = (_settings.DamageNumberSpacing + 1) * size;
    // A parabola over the age. With a push of 4 and a dampener of 2, the number is 2 away after 1
    // second, and back at its start after 2.
    const float push = age * (_settings.DamageNumberInitialPush - age * _settings.DamageNumberInitialPushDampener);
    Vec3 place = number.Position + number.Direction * push;
    place.x -= 0.5f * step * static_cast<float>(number.NumberOfDigits);

    // The slot of a dead particle is forgotten before it can be handed out again.
    const auto layOut = [&](int& slot, bool endsNumber) {
        if (slot < 0)
            return;
        if (ParticleData& particle = (*_pool)[slot]; particle.IsCurrentlyActive(_frameCount)) {
            particle.StartPosition = place;
            particle.StartScale = scale;
        } else if (endsNumber) {
            // Once the icon or the units digit is dead, the whole record is retired, so its
            // remaining slots are not touched in later frames.
            number.CreationTime = -1;
        } else {
            slot = -1;
        }
        place.x += step;
    };
    layOut(number.Icon, true);
    // The highest digit lies leftmost, so the array is read backwards. Absent digits return early
    // and take up no room.
    for (int digit = DamageNumberData::MaximumDigits - 1; digit >= 0; --digit)
        layOut(number.Digits[digit], digit == 0);
}

} // namespace halvorn
