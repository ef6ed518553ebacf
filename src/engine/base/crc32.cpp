#include "engine/base/crc32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

uint32_t Bytewise(uint32_t crc, std::string_view bytes)
{
    // The plain form carries the inversions itself.
    return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

#if defined(__x86_64__)

/// Carry-less folding (bit-reflected). Each constant is x to a power modulo the polynomial: a 128-bit lane is
/// carried 512 bits on with the first pair and 128 with the second, 64 bits are brought to 32 with the third, and the
/// last pair is the polynomial and its Barrett quotient.
constexpr uint64_t kFold512[2] = {0x154442bd4, 0x1c6e41596};
constexpr uint64_t kFold128[2] = {0x1751997d0, 0x0ccaa009e};
constexpr uint64_t kFold64 = 0x163cd6124;
constexpr uint64_t kBarrett[2] = {0x1db710641, 0x1f7011641};
constexpr size_t kBlock = 64;
constexpr size_t kLane = 16;

[[gnu::target("pclmul,sse4.1")]] __m128i Load(const char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

/// The lane carried on by the distance in `constants`, with the next data added.
[[gnu::target("pclmul,sse4.1")]] __m128i Fold(__m128i lane, __m128i constants, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

/// The running (inverted) remainder after at least one block; what is left past the last whole lane stays in
/// `bytes`.
[[gnu::target("pclmul,sse4.1")]] uint32_t Folded(uint32_t crc, std::string_view& bytes)
{
    const char* at = bytes.data();
    size_t left = bytes.size();
    __m128i lanes[4] = {Load(at), Load(at + kLane), Load(at + 2 * kLane), Load(at + 3 * kLane)};
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
    at += kBlock;
    left -= kBlock;

    const __m128i by512 = _mm_set_epi64x(static_cast<int64_t>(kFold512[1]), static_cast<int64_t>(kFold512[0]));
    for (; left >= kBlock; at += kBlock, left -= kBlock)
        for (int i = 0; i < 4; ++i)
            lanes[i] = Fold(lanes[i], by512, Load(at + i * kLane));

    const __m128i by128 = _mm_set_epi64x(static_cast<int64_t>(kFold128[1]), static_cast<int64_t>(kFold128[0]));
    __m128i lane = lanes[0];
    for (int i = 1; i < 4; ++i)
        lane = Fold(lane, by128, lanes[i]);
    for (; left >= kLane; at += kLane, left -= kLane)
        lane = Fold(lane, by128, Load(at));
    bytes = {at, left};

    // 128 bits to 64, then 64 to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    lane = _mm_xor_si128(_mm_srli_si128(lane, 8), _mm_clmulepi64_si128(lane, by128, 0x10));
    const __m128i by64 = _mm_set_epi64x(0, static_cast<int64_t>(kFold64));
    lane = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(lane, low32), by64, 0x00), _mm_srli_si128(lane, 4));

    const __m128i barrett = _mm_set_epi64x(static_cast<int64_t>(kBarrett[1]), static_cast<int64_t>(kBarrett[0]));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(lane, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(lane, quotient), 1));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif

} // namespace

uint32_t Crc32(std::string_view bytes)
{
    return Crc32(bytes, 0);
}

uint32_t Crc32(std::string_view bytes, uint32_t previous)
{
#if defined(__x86_64__)
    if (bytes.size() >= kBlock && CanFold()) {
        const uint32_t folded = ~Folded(~previous, bytes);
        return Bytewise(folded, bytes);
    }
#endif
    return Bytewise(previous, bytes);
}

} // namespace engine
