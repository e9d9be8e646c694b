/*
 * Turns the command line's words into an Options. Switches go through a map of pointers into the
 * result; whatever else comes is an option that takes the next word as its value, even one that
 * looks like a switch. The first misfit ends the reading with nothing.
 */
#include "app/options.h"

#include <map>

#include "platform/numbers.h"

namespace pinewood {
namespace {

constexpr double kFastest = 1000;

bool setValue(Options& options, const std::string& option, const std::string& value) {
    if (option == "--store" || option == "--replay") {
        (option == "--store" ? options.store : options.replay) = value;
        return !value.empty();
    }
    if (option == "--seed") return (options.seed = readNumber<std::uint32_t>(value)).has_value();
    // An unknown option lands here too, but the false it returns makes readOptions drop the
    // result.
    options.frameRate = readNumber<double>(value).value_or(0);
    return option == "--frame-rate" && options.frameRate >= 1 && options.frameRate <= kFastest;
}

}  // namespace

std::optional<Options> readOptions(const std::vector<std::string>& words) {
    Options options;
    const std::map<std::string, bool*> switches{
        {"--fullscreen", &options.fullscreen}, {"--help", &options.help}, {"--version", &options.version}};
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (switches.contains(*word)) {
            *switches.at(*word) = true;
            continue;
        }
        const std::string& option = *word;
        if (++word == words.end() || !setValue(options, option, *word)) return std::nullopt;
    }
    return options;
}

}  // namespace pinewood
