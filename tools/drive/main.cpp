// The game on simulated time: one command a line in, one line of JSON out.

#include <fstream>
#include <iostream>

#include "platform/numbers.h"
#include "tools/drive/driver.h"

namespace pinewood {
namespace {

constexpr const char* kUsage =
    R"(usage: pinewood-drive --store DIR [--seed N] [--record FILE] [--shots DIR] [--dawdle N]
Reads one command a line, and answers each with one line of JSON:
  tick N                                  run N frames
  down X Y, move X Y, up X Y, tap X Y     pointer input in stage units; "finger" after it for a touch
  back, deactivate, activate              device events
  state, targets, heard                   where the game stands, what a tap can reach, what has sounded
  shot FILE                               write the picture as PNG
  walk N                                  go to level N and play it to its end
With --shots DIR, a walk saves a picture there before each move, and what a tap could reach then in
DIR/targets.txt. With --dawdle N, a walk lets N frames pass before each move, as a child who waits.
)";

using Options = std::map<std::string, std::string>;

// The map of defaults doubles as the list of known options. Words are read in pairs; an unknown
// name, a missing value or an empty --store gives nullopt, and a repeated option keeps its last
// value.
std::optional<Options> readOptions(const std::vector<std::string>& words) {
    Options options{{"--store", ""}, {"--seed", "1"}, {"--record", ""}, {"--shots", ""}, {"--dawdle", "0"}};
    for (std::size_t i = 0; i < words.size(); i += 2) {
        // With "--store a --seed", i is 2 at the last word and i + 1 equals the size 3, so
        // words[3] is never read.
        if (!options.contains(words[i]) || i + 1 == words.size()) return std::nullopt;
        options[words[i]] = words[i + 1];
    }
    return options["--store"].empty() ? std::nullopt : std::optional(options);
}

int drive(const Options& options, std::uint32_t seed, int dawdle) {
    // Declared before the player, which keeps a pointer to it, so that it is destroyed after the
    // player.
    std::ofstream script;
    Player player(options.at("--store"), seed);
    if (const std::string& file = options.at("--record"); !file.empty()) {
        script.open(file);
        if (!script) throw std::runtime_error("cannot write " + file);
        player.recordTo(script);
    }

    Driver driver(player, options.at("--shots"), dawdle);
    bool failed = false;
    for (std::string line; std::getline(std::cin, line);) {
        // Blank lines get no answer, so a caller must not wait for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const nlohmann::json answer = driver.answer(line);
        // One error decides the exit code, but later commands are still carried out.
        failed = failed || answer.contains("error");
        // Frames are gathered and written as one tick line. Flushing here puts those of this
        // command in the record before its answer goes out.
        player.flushRecord();
        if (script.is_open() && !script.flush())
            throw std::runtime_error("cannot write " + options.at("--record"));
        // Bad UTF-8 echoed from a command would make dump() throw and end the session, so it is
        // replaced. std::endl flushes, as a program at the other end of a pipe may wait for this
        // answer.
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    return failed ? 1 : 0;
}

}  // namespace
}  // namespace pinewood

int main(int argc, char** argv) try {
    using namespace pinewood;
    const std::vector<std::string> words(argv + 1, argv + argc);
    const auto options = readOptions(words);
    const auto seed = options ? readNumber<std::uint32_t>(options->at("--seed")) : std::nullopt;
    const auto dawdle = options ? readNumber<std::uint16_t>(options->at("--dawdle")) : std::nullopt;
    // Either is empty if the options were refused or its number could not be read; then the usage
    // is shown.
    if (seed && dawdle) return drive(*options, *seed, *dawdle);
    // readOptions() refuses --help as an unknown name, so it arrives here too. Asked for, the
    // usage goes to std::cout with exit code 0, otherwise to std::cerr with 2.
    const bool asked = words == std::vector<std::string>{"--help"};
    (asked ? std::cout : std::cerr) << kUsage;
    return asked ? 0 : 2;
} catch (const std::exception& error) {
    std::cerr << "pinewood-drive: " << error.what() << '\n';
    return 1;
}
