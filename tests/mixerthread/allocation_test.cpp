#include <SDL.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/sdl/sdl_sound.h"
#include "tests/platform/disk_mixer.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizers' runtime has it, though their headers here do not declare it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

/// The thread of the tests; memory taken on any other, which in these tests is the mixer's, is counted.
const std::thread::id kTestThread = std::this_thread::get_id();
std::atomic<bool> counting = false;
std::atomic<int> takenElsewhere = 0;
/// Under the sanitizers, the bytes that the C libraries and we take on the tests' thread.
std::atomic<std::size_t> bytesHere = 0;
/// Under the sanitizers, the blocks that the C libraries take on any other.
std::atomic<int> cTakenElsewhere = 0;

bool elsewhere() {
    return counting && std::this_thread::get_id() != kTestThread;
}

void* take(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    if (elsewhere()) ++takenElsewhere;
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, rounded)) return memory;
    throw std::bad_alloc();
}

#ifdef __SANITIZE_ADDRESS__
void onMalloc(const volatile void*, std::size_t size) {
    if (!counting) return;
    if (std::this_thread::get_id() == kTestThread) {
        bytesHere += size;
    } else {
        ++cTakenElsewhere;
    }
}
void onFree(const volatile void*) {}
const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
#else
const bool hooked = false;
#endif

}  // namespace

// Every form of new and delete is replaced, so that none of them pairs the sanitizer's with these.
void* operator new(std::size_t size) {
    return take(size);
}
void* operator new[](std::size_t size) {
    return take(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return take(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return take(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace pinewood {
namespace {

using Mode = SoundOutput::Mode;

class MixerThread : public DiskMixer {
protected:
    const std::vector<std::uint8_t> opus =
        bytesOf(CONTENT_DIRECTORY "/sound/recordings/Bramblet/AllClap_Bramblet.opus");
    const Recording clap{opus};
};

TEST_F(MixerThread, TakesNoMemoryWhileItMixesMusicLoopsAndEffects) {
    SdlSound sound;
    sound.play(clap, "", Mode::Music, 1);
    SDL_Delay(20);
    counting = true;
    const Channel loop = sound.play(clap, "", Mode::Loop, 1);
    const Channel effect = sound.play(clap, "", Mode::Once, 1);
    SDL_Delay(20);
    sound.setVolume(loop, 0.5F);
    sound.stop(effect);
    const Channel music = sound.play(clap, "", Mode::Music, 1);
    // Silenced in its first round, and raised: the loop and the music are taken on to where they would be.
    for (const Channel channel : {loop, music}) sound.setVolume(channel, 0);
    SDL_Delay(200);
    for (const Channel channel : {loop, music}) sound.setVolume(channel, 1);
    // Long enough for the loop to come round, and to play what it kept of its first round.
    SDL_Delay(2700);
    // Silenced and raised while it plays what it kept.
    sound.setVolume(loop, 0);
    SDL_Delay(200);
    sound.setVolume(loop, 1);
    SDL_Delay(100);
    sound.stopAll();
    SDL_Delay(20);
    counting = false;
    EXPECT_EQ(takenElsewhere, 0);
    // Our own new and delete are malloc and free too, so under the sanitizers this counts both.
    EXPECT_EQ(cTakenElsewhere, 0);
}

TEST_F(MixerThread, IsWhereSoundsAreDecoded) {
    if (!hooked) GTEST_SKIP() << "only the sanitizers see the C libraries' memory";
    SdlSound sound;
    sound.play(clap, "", Mode::Once, 1);
    // Decoded on the game's thread, the clap would take four bytes for each of its samples there. (A loop
    // takes room for its first round there too, to keep it in.)
    const std::size_t decoded = 4 * static_cast<std::size_t>(48000 * 2.4);
    for (const Mode mode : {Mode::Once, Mode::Music}) {
        bytesHere = 0;
        counting = true;
        sound.play(Recording{opus}, "", mode, 1);
        counting = false;
        EXPECT_LT(bytesHere, decoded / 2) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace pinewood
