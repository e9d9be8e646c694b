/*
 * Bakes a recording into its unchanged Opus bytes and a header with its length, and adds a
 * loudness curve when there is a speaker. The file is decoded only for that curve.
 */
#include "tools/baker/sounds.h"

#include <opusfile.h>

#include <array>
#include <memory>

#include "platform/sound_output.h"
#include "tools/baker/value.h"

namespace pinewood::baker {
namespace {

constexpr double kSampleRate = 48000;
constexpr auto kSamplesPerStep = static_cast<std::size_t>(kSampleRate / Recording::kLoudnessStepsPerSecond);

/// Each step's loudness as a share of the loudest step's.
Blob loudnessOf(OggOpusFile* opus) {
    std::vector<double> energy;
    std::array<float, 2 * kSamplesPerStep> stereo{};
    std::size_t sample = 0;
    for (int count = 0; (count = op_read_float_stereo(opus, stereo.data(), stereo.size())) > 0;) {
        // The count is per channel, while the buffer holds left and right in turn. Index 2 * i is
        // thus the left channel, the only one measured.
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i, ++sample) {
            // Growing by an element starts a new step at zero, so the last element is always the
            // current step's sum.
            energy.resize(sample / kSamplesPerStep + 1);
            energy.back() += stereo.at(2 * i) * stereo.at(2 * i);
        }
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    Blob levels;
    for (const double step : energy) {
        // The root turns energy back into amplitude: a step with a quarter of the loudest energy
        // gets 127. Pure silence gets zeros instead of a division by zero.
        levels.push_back(loudest > 0 ? static_cast<std::uint8_t>(255 * std::sqrt(step / loudest)) : 0);
    }
    return levels;
}

}  // namespace

Entries bakeRecording(const std::filesystem::path& file, const std::string& name,
                      const std::string& speaker) {
    const Blob bytes = readFile(file);
    // The decoder reads straight from `bytes`, which must therefore outlive it.
    const std::unique_ptr<OggOpusFile, decltype(&op_free)> opus(
        op_open_memory(bytes.data(), bytes.size(), nullptr), op_free);
    const double seconds = opus ? static_cast<double>(op_pcm_total(opus.get(), -1)) / kSampleRate : 0;
    if (seconds <= 0) throw ContentError(file.string() + ":1: this is not an Opus recording");

    Entries entries{{entryKey("sound", name), pack(SoundHeader{seconds, speaker})},
                    {entryKey("opus", name), bytes}};
    if (!speaker.empty()) entries[entryKey("loudness", name)] = loudnessOf(opus.get());
    return entries;
}

}  // namespace pinewood::baker
