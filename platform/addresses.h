#pragma once

#include <algorithm>
#include <string_view>

#include "platform/sequences.h"

namespace pinewood {

/// Only web pages and mail are ever handed to the system, and only if written without blanks or control
/// characters.
inline bool mayBeOpened(std::string_view address) {
    const bool known =
        address.starts_with("http://") || address.starts_with("https://") || address.starts_with("mailto:");
    return known &&
           seq::noneOf(address, [](unsigned char letter) { return letter <= ' ' || letter == 0x7f; });
}

}  // namespace pinewood
