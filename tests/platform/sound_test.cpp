#include <SDL.h>

#include <cstring>

#include "platform/headless/simulated_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/platform/scratch.h"

namespace pinewood {
namespace {

using Mode = SoundOutput::Mode;

/// The real mixer, playing into a file.
class Mixer : public Scratch {
protected:
    Mixer() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (directory / "sound").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    ~Mixer() override { SDL_Quit(); }

    /// The loudest sample of the recording, played once.
    float peakAt(float volume) {
        {
            SdlSound sound;
            const Channel channel = sound.play(clap, "", Mode::Once, volume);
            while (sound.isPlaying(channel)) SDL_Delay(1);
        }
        const auto bytes = bytesOf(directory / "sound");
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return std::abs(*std::max_element(samples.begin(), samples.end(),
                                          [](float a, float b) { return std::abs(a) < std::abs(b); }));
    }

    const std::vector<std::uint8_t> opus =
        bytesOf(CONTENT_DIRECTORY "/sound/recordings/Bramblet/AllClap_Bramblet.opus");
    const Recording clap{opus};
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
    sound.stop(ended);
    sound.stop(kNoChannel);

    for (const Channel channel : {music, loop, successor}) EXPECT_TRUE(sound.isPlaying(channel)) << channel;
    EXPECT_TRUE(Mix_PlayingMusic());
    sound.stopAll();
    for (const Channel channel : {music, loop, successor}) EXPECT_FALSE(sound.isPlaying(channel)) << channel;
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
