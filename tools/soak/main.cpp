// Lets a monkey loose on every level in turn. After each round of it, the walker must finish the level.

#include <fstream>
#include <iostream>

#include "tools/player/monkey.h"
#include "tools/player/scratch_directory.h"
#include "tools/walkers/walk.h"

namespace pinewood {
namespace {

constexpr long kUsualEvents = 1'000'000;
constexpr int kBoutsPerRound = 12;
constexpr int kMostMovesBetweenBouts = 10;
constexpr int kLongestBout = 400;
constexpr int kBoutsBetweenWanderings = 4;

/// Tells how many events the monkey sent. Throws at a dead end, or if content is missing.
long playRound(std::uint32_t seed) {
    const int level = 1 + static_cast<int>(seed % kLevelCount);
    const ScratchDirectory store;
    // The monkey may leave every level at a card, and dead ends are looked for here, not thrift.
    std::ofstream(store.directory / "20176.json") << R"({"levelArray": [0,0,0,0,0,0,0,0,0], "coins": 9000})";
    Player player(store.directory, seed);
    Random random(seed);
    Monkey monkey(player, seed);
    long events = 0;
    for (int bout = 1; bout <= kBoutsPerRound; ++bout) {
        Walk(player, level, {.mostMoves = random.between(1, kMostMovesBetweenBouts)}).run();
        monkey.wanders = bout % kBoutsBetweenWanderings == 0;
        const int length = random.between(1, kLongestBout);
        monkey.play(length);
        events += length;
    }
    Walk(player, level).run();
    for (const std::string& missing : player.stage().takeMissing()) throw std::runtime_error(missing);
    return events;
}

}  // namespace
}  // namespace pinewood

int main(int argc, char** argv) try {
    const long wanted = argc > 1 ? std::stol(argv[1]) : pinewood::kUsualEvents;
    auto seed = static_cast<std::uint32_t>(argc > 2 ? std::stoul(argv[2]) : 0);
    long events = 0;
    int faults = 0;
    constexpr int kMostFaults = 10;
    for (; events < wanted && faults < kMostFaults; ++seed) {
        try {
            events += pinewood::playRound(seed);
        } catch (const std::runtime_error& fault) {
            std::cout << "seed " << seed << ": " << fault.what() << std::endl;
            ++faults;
        }
    }
    std::cout << events << " events, " << faults << " faults\n";
    return faults == 0 ? 0 : 1;
} catch (const std::logic_error& error) {
    std::cerr << error.what() << "\nusage: pinewood-soak [EVENTS [FIRST SEED]]\n";
    return 2;
}
