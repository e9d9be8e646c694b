/*
 * Bakes a content folder into packs and exits with 0 for success, 1 for listed faults or an
 * exception, and 2 for a wrong argument count.
 */
#include <iostream>

#include "tools/baker/bakery.h"

int main(int argc, char** argv) try {
    if (argc != 4) {
        std::cerr << "usage: pinewood-bake CONTENT_DIR CACHE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const auto faults = pinewood::baker::bakeContent(argv[1], argv[2], argv[3]);
    for (const std::string& fault : faults) std::cerr << fault << '\n';
    return faults.empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "pinewood-bake: " << error.what() << '\n';
    return 1;
}
