/*
 * Turns rotations into angles and back, and reads and prints vectors, rotations and colours as
 * text. The ParseText overloads get their numbers from ParseNumbers, which gives none for a bad
 * word, and check the count before they store, so refused text leaves the target as it was. ToText
 * prints components in the order in which ParseText takes them. Angles are in degrees, as pitch,
 * yaw and roll in x, y and z.
 */
#include "engine/base/math.h"

#include "engine/base/format.h"
#include "engine/base/text.h"

#include <array>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

/// Up to four numbers, which is all that any value read from them takes; more are counted as five.
struct Numbers {
    static constexpr size_t kMost = 4;

    std::array<float, kMost> values{};
    size_t count = 0;

    size_t size() const { return count; }
    // Callers check size() first: a count of five means too many words, and only four values are
    // kept.
    float operator[](size_t i) const { return values[i]; }
};

/// The words between blanks and commas. None when any word is not a number. A scene gives thousands of positions,
/// so the words are read where they stand rather than copied out, and into no list made for them.
Numbers ParseNumbers(std::string_view text)
{
    constexpr std::string_view kBetween = " \t\r\n\f\v,";
    Numbers numbers;
    for (size_t start = text.find_first_not_of(kBetween); start != std::string_view::npos;
         start = text.find_first_not_of(kBetween, start)) {
        // The last word has no separator after it; min turns npos into the end of the text.
        const size_t end = std::min(text.find_first_of(kBetween, start), text.size());
        const std::optional<float> number = ParseNumber<float>(text.substr(start, end - start));
        if (!number)
            return {};
        if (numbers.count < Numbers::kMost)
            numbers.values[numbers.count] = *number;
        // Stops at five, so "1 2 3 4 5 6" matches no type, yet the remaining words are still
        // checked.
        numbers.count = std::min(numbers.count + 1, Numbers::kMost + 1);
        start = end;
    }
    return numbers;
}

template <class Vector>
bool ParseVector(std::string_view text, Vector& value)
{
    const Numbers numbers = ParseNumbers(text);
    // A single number fills all components: "2" gives 2 2 2, because i % 1 is 0. With a full
    // count, i % size is just i.
    if (numbers.size() != 1 && numbers.size() != Vector::length())
        return false;
    for (int i = 0; i < Vector::length(); ++i)
        value[i] = numbers[i % numbers.size()];
    return true;
}

bool ParseHexColor(std::string_view digits, Color& value)
{
    uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    if ((digits.size() != 6 && digits.size() != 8) || std::from_chars(digits.data(), end, bits, 16).ptr != end)
        return false;
    // Six digits get an opaque alpha: FF8000 becomes FF8000FF, with red in the top byte.
    if (digits.size() == 6)
        bits = bits << 8 | 0xFF;
    value = Color::FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
    return true;
}

} // namespace

// The rightmost factor turns first: roll, then pitch, then yaw. ToEuler relies on this order.
Quat FromEuler(Vec3 degrees)
{
    const Vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

Vec3 ToEuler(Quat rotation)
{
    const glm::mat3 m = glm::mat3_cast(rotation);
    // GLM indexes by column, then row, so m[2] is the turned forward axis. The clamp keeps a
    // rounding error just past 1 from making asin return NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    Vec3 angles{std::asin(sinPitch), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    // Roll is set to 0 and yaw takes the whole turn: pitch 90, yaw 30, roll 10 comes back as 90,
    // 20, 0, the same rotation.
    if (std::abs(sinPitch) > 1 - kTiny) // Straight up or down: yaw and roll turn about the same axis.
        angles = {angles.x, std::atan2(-m[0][2], m[0][0]), 0};

    constexpr float kNoise = 1e-4f;
    angles = glm::degrees(angles);
    // Noise is cleared before wrapping, or an angle of -0.00001 could come out as nearly 360.
    for (int i = 0; i < 3; ++i)
        angles[i] = std::abs(angles[i]) < kNoise ? 0 : Repeat(angles[i], 360);
    return angles;
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3{})
        return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // Up is zero or parallel to forward. The right axis, flattened against z, serves unless z lies
    // close to it; then kUp is far enough from z for the cross product. Looking along 0 1 0 gives
    // x = 1 0 0.
    if (x == Vec3{})
        x = std::abs(z.x) < 0.9f ? Normalized(kRight - z * z.x) : Normalized(glm::cross(kUp, z));
    return glm::quat_cast(glm::mat3{x, glm::cross(z, x), z});
}

// A vector no longer than kTiny gives exactly zero, which LookRotation tests for, instead of a
// division by almost nothing.
Vec3 Normalized(Vec3 vector)
{
    const float length = glm::length(vector);
    return length > kTiny ? vector / length : Vec3{};
}

// Alpha is left out and channels are clamped: 1, 0.2, 0 gives "FF3300". ParseText needs a '#' in
// front to read it.
std::string Color::ToHex() const
{
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Format("{0:X2}{1:X2}{2:X2}", byte(r), byte(g), byte(b));
}

bool ParseText(std::string_view text, Vec2& value)
{
    return ParseVector(text, value);
}

bool ParseText(std::string_view text, Vec3& value)
{
    return ParseVector(text, value);
}

bool ParseText(std::string_view text, Vec4& value)
{
    return ParseVector(text, value);
}

bool ParseText(std::string_view text, Quat& value)
{
    const Numbers n = ParseNumbers(text);
    if (n.size() != 3 && n.size() != 4)
        return false;
    // Three numbers are Euler angles. Four are x y z w, while the constructor takes w first.
    value = n.size() == 3 ? FromEuler({n[0], n[1], n[2]}) : Quat{n[3], n[0], n[1], n[2]};
    return true;
}

bool ParseText(std::string_view text, Color& value)
{
    // Plain numbers are tried first, with alpha 1 when only three are given. Otherwise the text
    // must be "#RRGGBB" or "#RRGGBBAA", with an optional alpha after it.
    if (const Numbers n = ParseNumbers(text); n.size() == 3 || n.size() == 4) {
        value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
        return true;
    }
    const std::vector<std::string> words = Words(text);
    if (words.empty() || words.size() > 2 || !words[0].starts_with('#'))
        return false;
    const std::optional<float> alpha = words.size() == 2 ? ParseNumber<float>(words[1]) : 1.0f;
    if (!alpha || !ParseHexColor(std::string_view{words[0]}.substr(1), value))
        return false;
    // The two alphas multiply: "#FF000080 0.5" ends at about 0.25.
    value.a *= *alpha;
    return true;
}

std::string ToText(Vec2 value)
{
    return Format("{0} {1}", value.x, value.y);
}

std::string ToText(Vec3 value)
{
    return Format("{0} {1} {2}", value.x, value.y, value.z);
}

std::string ToText(Vec4 value)
{
    return Format("{0} {1} {2} {3}", value.x, value.y, value.z, value.w);
}

std::string ToText(Quat value)
{
    return ToText(Vec4{value.x, value.y, value.z, value.w});
}

// Printed as numbers and not as hex, which keeps alpha and channels outside 0 to 1.
std::string ToText(Color value)
{
    return ToText(Vec4{value.r, value.g, value.b, value.a});
}

} // namespace engine
