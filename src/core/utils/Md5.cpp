/*
 * Computes the MD5 digest of a text as 32 lower-case hex digits. Md5Sum pads a copy of the text to
 * whole blocks, feeds them to Absorb in order, and prints the final state. Each block starts from
 * the state that the one before it left. Words are read and printed lowest byte first.
 */
#include "core/utils/StringUtils.h"

#include <array>
#include <bit>
#include <cmath>

#include <fmt/format.h>

namespace halvorn::StringUtils {
namespace {

constexpr std::size_t BlockSize = 64;
constexpr std::size_t LengthSize = 8;

using State = std::array<std::uint32_t, 4>;

/// The text, a one bit, zeros, and the text's length in bits: a whole number of blocks.
std::string Pad(std::string_view text) {
    std::string padded(text);
    padded += '\x80';
    // Stops 8 bytes short of a block's end, which leaves room for the length. A text of 55 bytes
    // fits one block; 56 bytes need a second.
    while (padded.size() % BlockSize != BlockSize - LengthSize)
        padded += '\0';
    const std::uint64_t bits = std::uint64_t{text.size()} * 8;
    for (std::size_t i = 0; i < LengthSize; ++i)
        padded += static_cast<char>(bits >> (8 * i));
    return padded;
}

std::uint32_t ReadWord(std::string_view block, std::size_t index) {
    std::uint32_t word = 0;
    // The index wraps at 16, so Absorb may pass its schedule unreduced: at step 20, 5 * 20 + 1 =
    // 101 reads word 5.
    for (std::size_t i = 0; i < 4; ++i)
        word |= std::uint32_t{static_cast<unsigned char>(block[4 * (index % 16) + i])} << (8 * i);
    return word;
}

void Absorb(State& state, std::string_view block) {
    static constexpr int Rotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    auto [a, b, c, d] = state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::size_t round = i / 16;
        const std::uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        const std::size_t words[] = {i, 5 * i + 1, 3 * i + 5, 7 * i};
        // Each step's constant is the whole part of |sin(i + 1)| times 2 to the power 32, with the
        // angle in radians.
        const auto sine = static_cast<std::uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(i + 1))), 32));
        const std::uint32_t sum = a + mixes[round] + sine + ReadWord(block, words[round]);
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, Rotations[round][i % 4]);
    }
    // a to d are copies, so state still holds the values from before this block, and the two are
    // added.
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

} // namespace

std::string Md5Sum(std::string_view text) {
    State state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const std::string padded = Pad(text);
    for (std::size_t at = 0; at < padded.size(); at += BlockSize)
        Absorb(state, std::string_view(padded).substr(at, BlockSize));

    std::string digest;
    for (const std::uint32_t word : state) {
        for (int shift = 0; shift < 32; shift += 8)
            digest += fmt::format("{:02x}", (word >> shift) & 0xffu);
    }
    return digest;
}

} // namespace halvorn::StringUtils
