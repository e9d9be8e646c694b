#include <SDL.h>
#include <opusfile.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>

#include "platform/handle.h"
#include "platform/headless/simulated_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/platform/disk_mixer.h"

namespace pinewood {
namespace {

using Mode = SoundOutput::Mode;

class Mixer : public DiskMixer {
protected:
    /// What the mixer played.
    std::vector<float> played() const {
        const auto bytes = bytesOf(directory / "sound");
        std::vector<float> samples(bytes.size() / sizeof(float));
        // Before the mixer's first callback there is nothing yet.
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    /// The loudest sample of each millisecond that the mixer played.
    std::vector<float> peaks() const {
        constexpr std::size_t kMillisecond = 48;
        std::vector<float> peaks;
        const std::vector<float> samples = played();
        for (std::size_t at = 0; at + kMillisecond <= samples.size(); at += kMillisecond) {
            peaks.push_back(
                std::abs(*std::ranges::max_element(std::span(samples).subspan(at, kMillisecond), {},
                                                   [](float sample) { return std::abs(sample); })));
        }
        return peaks;
    }

    /// The largest change of the loudest sample from one millisecond to the next, counting the first and the
    /// last as steps from silence, and the loudest sample of all.
    std::pair<float, float> largestStep() const {
        const std::vector<float> peaks = this->peaks();
        if (peaks.empty()) return {0, 0};
        std::vector<float> steps(peaks.size());
        std::adjacent_difference(peaks.begin(), peaks.end(), steps.begin());
        steps.front() = peaks.front();
        steps.push_back(peaks.back());
        return {std::abs(*std::ranges::max_element(steps, {}, [](float step) { return std::abs(step); })),
                *std::ranges::max_element(peaks)};
    }

    /// The loudest sample of the recording, played once.
    float peakAt(float volume) {
        {
            SdlSound sound;
            const Channel channel = sound.play(clap, "", Mode::Once, volume);
            while (sound.isPlaying(channel)) SDL_Delay(1);
        }
        const std::vector<float> samples = played();
        return std::abs(*std::max_element(samples.begin(), samples.end(),
                                          [](float a, float b) { return std::abs(a) < std::abs(b); }));
    }

    /// The length of the clap, and a length that a loop may be said to have, which must not change how it
    /// plays.
    static constexpr double kClapSeconds = 2.4785;
    static constexpr double kLongSeconds = 60;

    const std::vector<std::uint8_t> opus =
        bytesOf(CONTENT_DIRECTORY "/sound/recordings/Bramblet/AllClap_Bramblet.opus");
    const Recording clap{opus};
    /// Said to be long.
    const Recording longClap{opus, kLongSeconds};
};

TEST_F(Mixer, VolumesAboveOneAmplifyWithoutClipping) {
    const float soft = peakAt(0.25F);
    EXPECT_GT(soft, 0.01);
    EXPECT_NEAR(peakAt(0.5F), 2 * soft, 0.001);
    const float usual = peakAt(1);
    EXPECT_THAT(peakAt(1.5F), testing::AllOf(testing::Gt(usual * 1.1F), testing::Lt(1)));
}

TEST_F(Mixer, LoopsOutlastTheirRecordingAndAnEndedChannelIsHarmless) {
    SdlSound sound;
    const Channel music = sound.play(clap, "", Mode::Music, 1);
    const Channel loop = sound.play(clap, "", Mode::Loop, 1);
    const Channel ended = sound.play(clap, "", Mode::Once, 1);
    while (sound.isPlaying(ended)) SDL_Delay(1);
    const Channel successor = sound.play(clap, "", Mode::Loop, 1);
    const Channel longLoop = sound.play(longClap, "", Mode::Loop, 1);
    const Channel stoppedLoop = sound.play(longClap, "", Mode::Loop, 1);
    sound.stop(stoppedLoop);
    sound.stop(ended);
    sound.stop(kNoChannel);

    EXPECT_FALSE(sound.isPlaying(stoppedLoop));
    const std::array playing{music, loop, successor, longLoop};
    for (const Channel channel : playing) EXPECT_TRUE(sound.isPlaying(channel)) << channel;
    sound.stopAll();
    for (const Channel channel : playing) EXPECT_FALSE(sound.isPlaying(channel)) << channel;
}

TEST_F(Mixer, ALongLoopComesRoundAgainAsItFirstSounded) {
    const auto rounds = [&] { return static_cast<double>(played().size()) / (kClapSeconds * 48000); };
    {
        SdlSound sound;
        sound.play(longClap, "", Mode::Loop, 1);
        while (rounds() < 3.5) SDL_Delay(1);
    }
    // The loudness of each round, which the mixer's first callback may have begun a little late.
    const std::vector<float> samples = played();
    const auto length = static_cast<std::size_t>(kClapSeconds * 48000);
    std::vector<double> loudness;
    for (std::size_t round = 0; round < 3; ++round) {
        double power = 0;
        for (const float sample : std::span(samples).subspan(round * length, length))
            power += sample * sample;
        loudness.push_back(std::sqrt(power / static_cast<double>(length)));
    }
    EXPECT_GT(loudness[0], 0.01);
    EXPECT_NEAR(loudness[1], loudness[0], loudness[0] * 0.05);
    EXPECT_NEAR(loudness[2], loudness[0], loudness[0] * 0.05);
}

TEST_F(Mixer, SilencedMusicAndLoopsPlayOnUnheardAndAreRaisedWhereTheyWouldBe) {
    const auto sampleCount = [&] {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(directory / "sound", error);
        return error ? std::size_t{0} : static_cast<std::size_t>(bytes / sizeof(float));
    };
    const auto waitFor = [&](std::size_t samples) {
        while (sampleCount() < samples) SDL_Delay(1);
    };
    const auto firstSound = [](const std::vector<float>& samples) {
        return static_cast<std::size_t>(std::ranges::find_if(samples, [](float s) { return s != 0; }) -
                                        samples.begin());
    };
    const Handle<OggOpusFile, op_free> file(op_open_memory(opus.data(), opus.size(), nullptr));
    const auto round = static_cast<std::size_t>(op_pcm_total(file.get(), -1));
    ASSERT_GT(round, 48000U);
    {
        SdlSound sound;
        const Channel once = sound.play(clap, "", Mode::Once, 1);
        while (sound.isPlaying(once)) SDL_Delay(1);
    }
    const std::vector<float> reference = played();
    const std::size_t referenceStart = firstSound(reference);
    ASSERT_LT(referenceStart + round, reference.size() + 1);

    struct Case {
        const char* what;
        Mode mode;
        double aloud;  ///< Rounds played before it is silenced, and then silent.
        double silent;
    };
    // The silences end neither on the sample where they began in the round, nor on one a whole number of
    // buffers on, so that a loop that held its place, or lost it, would be heard out of place.
    for (const auto& [what, mode, aloud, silent] : std::initializer_list<Case>{
             {"a loop, silenced and raised in its first round", Mode::Loop, 0.2, 0.37},
             {"a loop, silenced in its first round and raised in a later one", Mode::Loop, 0.2, 1.53},
             {"a loop, silenced while it plays its round again", Mode::Loop, 1.3, 0.61},
             {"music", Mode::Music, 0.3, 1.21},
         }) {
        std::filesystem::remove(directory / "sound");
        std::size_t raised = 0;
        {
            SdlSound sound;
            const Channel channel = sound.play(clap, "", mode, 1);
            waitFor(static_cast<std::size_t>(aloud * static_cast<double>(round)));
            sound.setVolume(channel, 0);
            waitFor(sampleCount() + static_cast<std::size_t>(silent * static_cast<double>(round)));
            raised = sampleCount();
            sound.setVolume(channel, 1);
            waitFor(raised + 40000);
        }
        const std::vector<float> heard = played();
        const std::size_t start = firstSound(heard);
        ASSERT_LT(start, raised) << what;
        // Past the buffer that may have been mixed as it was raised, and the glide up.
        float worst = 0;
        for (std::size_t at = raised + 4096; at < raised + 28000; ++at)
            worst =
                std::max(worst, std::abs(heard.at(at) - reference.at(referenceStart + (at - start) % round)));
        EXPECT_LT(worst, 0.01F) << what;
    }
}

TEST_F(Mixer, AStoppedSoundFadesOutWithinTenToThirtyMilliseconds) {
    const std::vector<std::uint8_t> steady =
        bytesOf(CONTENT_DIRECTORY "/sound/recordings/Zazezuz4/River_Camping.opus");
    for (const auto& [mode, seconds] :
         {std::pair(Mode::Loop, 0.0), std::pair(Mode::Loop, kLongSeconds), std::pair(Mode::Music, 0.0)}) {
        {
            SdlSound sound;
            const Channel channel = sound.play(Recording{steady, seconds}, "", mode, 1);
            SDL_Delay(40);
            sound.stop(channel);
            SDL_Delay(40);
        }
        // Up to the last millisecond that sounds.
        std::vector<float> peaks = this->peaks();
        while (!peaks.empty() && peaks.back() < 1e-4F) peaks.pop_back();
        ASSERT_GT(peaks.size(), 200U);
        std::vector<float> before(peaks.end() - 200, peaks.end() - 40);
        std::ranges::nth_element(before, before.begin() + 80);
        const float level = before[80];
        // Counted back from silence: how long the sound stays below half, and below nine tenths, of its
        // level.
        const auto quietFor = [&](float share) {
            return std::distance(peaks.rbegin(),
                                 std::ranges::find_if(peaks.rbegin(), peaks.rend(),
                                                      [&](float peak) { return peak > share * level; }));
        };
        EXPECT_GE(quietFor(0.5F), 4) << static_cast<int>(mode) << ' ' << seconds;
        EXPECT_LE(quietFor(0.6F), 30) << static_cast<int>(mode) << ' ' << seconds;
    }
}

TEST_F(Mixer, NeitherAChangeOfVolumeNorClosingTheMixerStepsTheSound) {
    // A steady tone of a thousand periods a second, faded in and out, whose loudest sample in each
    // millisecond is its level.
    const std::vector<std::uint8_t> tone = bytesOf(FIXTURE_DIRECTORY "/tone.opus");
    for (const auto& [mode, seconds] :
         {std::pair(Mode::Loop, 0.0), std::pair(Mode::Loop, kLongSeconds), std::pair(Mode::Music, 0.0)}) {
        {
            SdlSound sound;
            const Channel channel = sound.play(Recording{tone, seconds}, "", mode, 1);
            for (const float volume : {0.0F, 1.0F, 0.3F, 1.5F}) {
                SDL_Delay(30);
                sound.setVolume(channel, volume);
            }
            SDL_Delay(30);
        }
        ASSERT_GT(peaks().size(), 100U);
        const auto [step, level] = largestStep();
        // A fade over ten milliseconds changes the level by a tenth each millisecond.
        EXPECT_LT(step, level / 10) << static_cast<int>(mode) << ' ' << seconds;
    }
}

TEST_F(Mixer, NoWayOfSilencingASoundStepsIt) {
    // What the game does to what sounds: it cuts a line short at a tap, lets one music take over from another
    // between the menu and a level, stops all at once as a level is left or the back key goes home, and
    // silences all for the pause, after which the pause's home button stops them at once.
    const std::vector<std::uint8_t> tone = bytesOf(FIXTURE_DIRECTORY "/tone.opus");
    const Recording steady{tone};
    const std::pair<const char*, std::function<void(SdlSound&)>> ways[]{
        {"a line cut short",
         [&](SdlSound& sound) {
             const Channel line = sound.play(steady, "", Mode::Once, 1);
             SDL_Delay(15);
             sound.stop(line);
         }},
        {"a music that another takes over",
         [&](SdlSound& sound) {
             sound.play(steady, "", Mode::Music, 1);
             SDL_Delay(15);
             sound.play(steady, "", Mode::Music, 0.5F);
         }},
        {"all stopped at once",
         [&](SdlSound& sound) {
             for (const Mode mode : {Mode::Music, Mode::Loop, Mode::Once}) sound.play(steady, "", mode, 0.3F);
             SDL_Delay(15);
             sound.stopAll();
         }},
        {"silenced, and stopped while it fades",
         [&](SdlSound& sound) {
             const Channel loop = sound.play(steady, "", Mode::Loop, 1);
             SDL_Delay(15);
             sound.setVolume(loop, 0);
             sound.stop(loop);
             sound.setVolume(loop, 1);
         }},
    };
    for (const auto& [way, silence] : ways) {
        {
            SdlSound sound;
            silence(sound);
            SDL_Delay(30);
        }
        const auto [step, level] = largestStep();
        EXPECT_GT(level, 0.05F) << way;
        EXPECT_LT(step, level / 10) << way;
    }
}

TEST_F(Mixer, TheFiresOfLevels7And8AreAsLoudAsTheirPlacesAsk) {
    // The loudness of what sounds, in dB.
    const auto level = [&](const char* name, Mode mode, float volume) {
        const std::vector<std::uint8_t> opus =
            bytesOf(std::string(CONTENT_DIRECTORY "/sound/recordings/") + name);
        {
            SdlSound sound;
            const Channel channel = sound.play(Recording{opus}, "", mode, volume);
            for (int waited = 0; waited < 200 && sound.isPlaying(channel); ++waited) SDL_Delay(1);
        }
        double power = 0;
        std::size_t count = 0;
        for (const float sample : played()) {
            if (std::abs(sample) < 1e-3F) continue;
            power += sample * sample;
            ++count;
        }
        return 10 * std::log10(power / std::max<std::size_t>(count, 1));
    };
    // SOUND_FIRE, the bed under the music and the talk by the fire, has the factor 0.1.
    const double fire = level("Zazezuz4/Fire_Camping.opus", Mode::Loop, 0.1F);
    const double speech = level("Zazezuz4/Teacher_LetsMakeCampFire_Camping.opus", Mode::Once, 1);
    EXPECT_THAT(speech - fire, testing::AllOf(testing::Gt(10), testing::Lt(26)));
    // Level 7's campfire (SOUND_FIRE1, 0.5) and grill (SOUND_FIRE2, 0.8) are each nearly as loud as
    // speech, though their factors differ.
    const double campfire = level("Zazezuz4/Campfire_Camping.opus", Mode::Loop, 0.5F);
    const double grill = level("Zazezuz4/Fire_Camping.opus", Mode::Loop, 0.8F);
    EXPECT_NEAR(campfire, grill, 2);
    EXPECT_LT(speech - campfire, 6);
    EXPECT_LT(speech - grill, 6);
}

TEST_F(Mixer, WithoutADeviceOrWithABrokenRecordingAllStaysSilent) {
    const Recording broken{Bytes(opus).subspan(5)};
    for (const auto& [driver, recording] : {std::pair("disk", &broken), std::pair("none", &clap)}) {
        SDL_Quit();
        setenv("SDL_AUDIODRIVER", driver, 1);
        SdlSound sound;
        for (const Mode mode : {Mode::Once, Mode::Music})
            EXPECT_EQ(sound.play(*recording, "", mode, 1), kNoChannel) << driver;
        sound.setVolume(kNoChannel, 1);
        sound.stopAll();
    }
}

TEST(SimulatedSound, TellsWhatWasCutShort) {
    const Recording line{.seconds = 1};
    SimulatedSound sound;
    sound.play(line, "whole", Mode::Once, 1);
    sound.play(line, "loop", Mode::Loop, 1);
    sound.advance(0.75);
    sound.play(line, "cut", Mode::Once, 1);
    sound.advance(0.5);
    sound.stopAll();

    std::vector<std::tuple<std::string, long, double>> heard;
    for (const Heard& one : sound.takeHeard()) heard.emplace_back(one.id, one.frame, one.played.value_or(-1));
    EXPECT_THAT(heard, testing::ElementsAre(std::tuple("whole", 0, -1), std::tuple("loop", 0, 1.25),
                                            std::tuple("cut", 1, 0.5)));
    EXPECT_THAT(sound.takeHeard(), testing::IsEmpty());
}

}  // namespace
}  // namespace pinewood
