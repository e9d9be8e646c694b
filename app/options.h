/*
 * Holds the help text and the settings that a call can change. readOptions starts from the
 * defaults below and overwrites what the words name.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stage/stage.h"

namespace pinewood {

constexpr const char* kUsage = R"(usage: mirel-pinewood [OPTION...]
  --store DIR      keep the progress in DIR instead of the user's data directory
  --seed N         deal the same story every time
  --frame-rate N   frames of the story a second, from 1 to 1000 (usually 12.5)
  --fullscreen     fill the screen
  --replay FILE    play the input that pinewood-drive recorded, then hand over
  --help, --version
)";

struct Options {
    // Here and in replay, an empty path means not given, as readOptions refuses an empty value.
    std::filesystem::path store;
    std::filesystem::path replay;
    std::optional<std::uint32_t> seed;
    double frameRate = kFramesPerSecond;
    bool fullscreen = false;
    bool help = false;
    bool version = false;
};

/// Nothing if the words are not a valid call.
std::optional<Options> readOptions(const std::vector<std::string>& words);

}  // namespace pinewood
