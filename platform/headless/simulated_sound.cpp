/*
 * Keeps sounds on a clock that moves only in advance(). Each play() enters the sound in two maps
 * under one channel: one holds it until it ends or is stopped, the other until takeHeard()
 * collects it.
 */
#include "platform/headless/simulated_sound.h"

#include <limits>

namespace pinewood {

void SimulatedSound::advance(double seconds) {
    ++frame_;
    now_ += seconds;
    // A sound of 1 second started at 0 is gone after two frames of 0.5. A repeating one ends at
    // infinity, so it stays until stopped.
    std::erase_if(playing_, [this](const auto& entry) { return entry.second.end <= now_; });
}

std::vector<Heard> SimulatedSound::takeHeard() {
    std::vector<Heard> all;
    for (auto& [channel, sound] : heard_) all.push_back(std::move(sound));
    heard_.clear();
    return all;
}

std::optional<float> SimulatedSound::volumeOf(std::string_view id) const {
    for (const auto& [channel, playback] : playing_) {
        if (playback.id == id) return playback.volume;
    }
    return std::nullopt;
}

Channel SimulatedSound::play(const Recording& recording, std::string_view id, Mode mode, float volume) {
    const double length = mode == Mode::Once ? recording.seconds : std::numeric_limits<double>::infinity();
    playing_[++last_] = {std::string(id), now_, now_ + length, volume};
    heard_[last_] = {frame_, std::string(id), recording.seconds, recording.speaker, mode};
    return last_;
}

void SimulatedSound::setVolume(Channel channel, float volume) {
    if (isPlaying(channel)) playing_.at(channel).volume = volume;
}

void SimulatedSound::stop(Channel channel) {
    if (!isPlaying(channel)) return;
    // The record may have been collected already. The start must be read before the entry is
    // erased.
    if (heard_.contains(channel)) heard_.at(channel).played = now_ - playing_.at(channel).start;
    playing_.erase(channel);
}

void SimulatedSound::stopAll() {
    while (!playing_.empty()) stop(playing_.begin()->first);
}

}  // namespace pinewood
