/*
 * Turns a recorded ride into stored text and back, and works out the pose at a given step.
 * EncodeGhost writes a header and then the samples as raw bytes, and wraps them in base64.
 * DecodeGhost goes the other way and refuses at the first thing that does not fit, so a track it
 * returns meets what At needs: at least one sample and a sample spacing above zero. The field
 * order stands twice, in the Put calls and in the Take offsets, and the two must change together
 * with kFormat.
 */
#include "game/riding/ghost_track.h"

#include <array>
#include <cmath>
#include <cstring>

namespace rm {
namespace {

constexpr char kMagic[4] = {'R', 'M', 'G', 'H'};
constexpr std::uint32_t kFormat = 1;
// Seven fields of four bytes each: magic, format, stamp, fixed step, steps per sample, run steps
// and sample count.
constexpr std::size_t kHeaderBytes = 28;
// Three for the position and four for the rotation, so a sample takes 28 bytes.
constexpr std::size_t kSampleFloats = 7;
constexpr std::size_t kSampleBytes = kSampleFloats * sizeof(float);
// Farther than anything in the town: a sample out there is damage.
constexpr float kFarthest = 100000.0f;

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make one 24-bit number, which is cut into four 6-bit digits from the top.
        // The casts to unsigned char matter: where char is signed, a byte above 127 would be
        // sign-extended and overwrite the bits of its neighbours.
        const auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kDigits[(n >> s) & 63];
    }
    const std::size_t left = bytes.size() - i;
    // One byte left over becomes two digits and "==", two bytes become three digits and "=", so
    // the text's length stays a multiple of four.
    if (left > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += left == 2 ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Empty optional on a character that is not base64 or a length that a
// whole text could not have.
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::array<int, 256> value{};
    value.fill(-1);
    for (int k = 0; k < 64; ++k) value[static_cast<unsigned char>(kDigits[k])] = k;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group. Elsewhere '=' is
            // looked up like other characters and fails, and a digit after padding, as in "AB=C",
            // fails too.
            if (c == '=' && last && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            const int v = value[static_cast<unsigned char>(c)];
            if (v < 0 || pad > 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

// Copies the value's bytes in the machine's own order, so a record reads back right only where the
// byte order is the same.
template <class T>
void Put(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// Copies instead of casting the pointer, since a string's bytes need not be aligned for T. It does
// not check the range: the caller must know that the text reaches past `at` by the size of T.
template <class T>
T Take(const std::string& in, std::size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof(T));
    return v;
}

GhostDecoded Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

// With a sample every 10 steps, step 25 gives sample 2 with 5 steps over, so the pose lies halfway
// between samples 2 and 3.
GhostPose GhostTrack::At(std::uint32_t steps) const {
    const std::uint32_t i = steps / stepsPerSample;
    if (i + 1 >= samples.size()) return samples.back();
    const std::uint32_t within = steps % stepsPerSample;
    const GhostPose& a = samples[i];
    if (within == 0) return a;
    const GhostPose& b = samples[i + 1];
    const float t = static_cast<float>(within) / static_cast<float>(stepsPerSample);
    // slerp takes the shorter way round, so neighbouring samples that hold nearly the same
    // rotation with opposite signs do not swing the pose about.
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

std::string EncodeGhost(const GhostTrack& track) {
    std::string bytes;
    bytes.reserve(kHeaderBytes + track.samples.size() * kSampleBytes);
    bytes.append(kMagic, sizeof kMagic);
    Put(bytes, kFormat);
    Put(bytes, track.stamp);
    Put(bytes, track.fixedStep);
    Put(bytes, track.stepsPerSample);
    Put(bytes, track.runSteps);
    Put(bytes, static_cast<std::uint32_t>(track.samples.size()));
    for (const GhostPose& p : track.samples) {
        for (int k = 0; k < 3; ++k) Put(bytes, p.position[k]);
        // w goes first, in the order in which DecodeGhost hands the four values to Quat.
        Put(bytes, p.rotation.w);
        Put(bytes, p.rotation.x);
        Put(bytes, p.rotation.y);
        Put(bytes, p.rotation.z);
    }
    return ToBase64(bytes);
}

GhostDecoded DecodeGhost(std::string_view text, std::uint32_t stamp) {
    // Up to two trailing '=' are set aside as padding, and the rest must be base64 digits. An
    // empty text passes here and is refused further down as shorter than the header.
    const std::size_t lastDigit = text.find_last_not_of('=');
    const std::size_t digits = lastDigit == std::string_view::npos ? 0 : lastDigit + 1;
    if (text.size() - digits > 2 || text.substr(0, digits).find_first_not_of(kDigits) != std::string_view::npos)
        return Refuse("it is not a recording (a character outside base64)");
    // Asked before decoding, so that a truncated text is reported as cut short and not as
    // something foreign.
    if (text.size() % 4 != 0) return Refuse("it is cut short (" + std::to_string(text.size()) + " characters)");
    const std::optional<std::string> bytes = FromBase64(text);
    if (!bytes) return Refuse("it is not a recording (padding inside the text)");
    const std::string& b = *bytes;
    if (b.size() < kHeaderBytes)
        return Refuse("it is cut short (" + std::to_string(b.size()) + " bytes, its header alone takes " +
                      std::to_string(kHeaderBytes) + ")");
    if (std::memcmp(b.data(), kMagic, sizeof kMagic) != 0) return Refuse("it is not a recording");
    if (const auto format = Take<std::uint32_t>(b, 4); format != kFormat)
        return Refuse("it is in format " + std::to_string(format) + ", not " + std::to_string(kFormat));
    GhostTrack t;
    t.stamp = Take<std::uint32_t>(b, 8);
    t.fixedStep = Take<float>(b, 12);
    t.stepsPerSample = Take<std::uint32_t>(b, 16);
    t.runSteps = Take<std::uint32_t>(b, 20);
    const auto count = Take<std::uint32_t>(b, 24);
    // The count is bounded before it sizes anything, so a damaged one cannot ask for a huge
    // allocation below.
    if (count == 0 || count > GhostTrack::kMaxSamples)
        return Refuse("it claims " + std::to_string(count) + " samples (1 to " +
                      std::to_string(GhostTrack::kMaxSamples) + " make sense)");
    const std::size_t want = kHeaderBytes + static_cast<std::size_t>(count) * kSampleBytes;
    if (b.size() < want)
        return Refuse("it is cut short (" + std::to_string(b.size()) + " bytes of the " + std::to_string(want) +
                      " its " + std::to_string(count) + " samples take)");
    if (b.size() > want)
        return Refuse("it has " + std::to_string(b.size() - want) + " bytes past its " + std::to_string(count) +
                      " samples");
    if (!std::isfinite(t.fixedStep) || t.fixedStep < 0.001f || t.fixedStep > 1.0f)
        return Refuse("its fixed step " + std::to_string(t.fixedStep) + " s is not one the game rides at");
    if (t.stepsPerSample == 0 || t.stepsPerSample > GhostTrack::kMaxStepsPerSample)
        return Refuse("it samples every " + std::to_string(t.stepsPerSample) + " steps");
    // The run must end on the last sample's step or before the next one would have been due. Four
    // samples 5 steps apart put the last at step 15, so runs of 15 to 19 steps fit and 20 does
    // not.
    const std::uint64_t lastSampleStep = static_cast<std::uint64_t>(count - 1) * t.stepsPerSample;
    if (t.runSteps < lastSampleStep || t.runSteps >= lastSampleStep + t.stepsPerSample)
        return Refuse("its run of " + std::to_string(t.runSteps) + " steps does not match its " +
                      std::to_string(count) + " samples");
    t.samples.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        float f[kSampleFloats];
        std::memcpy(f, b.data() + kHeaderBytes + static_cast<std::size_t>(i) * kSampleBytes, kSampleBytes);
        // This has to come before the two length checks: a comparison with NaN is false, so a NaN
        // would slip through both.
        for (float v : f)
            if (!std::isfinite(v)) return Refuse("sample " + std::to_string(i) + " holds a value that is not a number");
        GhostPose& p = t.samples[i];
        p.position = Vec3(f[0], f[1], f[2]);
        p.rotation = Quat(f[3], f[4], f[5], f[6]);
        if (glm::length(p.position) > kFarthest) return Refuse("sample " + std::to_string(i) + " lies far off the map");
        if (std::fabs(glm::length(p.rotation) - 1.0f) > 0.01f)
            return Refuse("sample " + std::to_string(i) + " holds no rotation");
    }
    // Compared last, so a damaged record is reported as damaged, and this reason is left for sound
    // rides on another layout.
    if (t.stamp != stamp) return Refuse("it was ridden on another version of the level");
    return {std::move(t), {}};
}

std::string GhostKey(int level) { return "GHOST_LEVEL_" + std::to_string(level); }

}  // namespace rm
