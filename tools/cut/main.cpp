/*
 * Hands four command-line paths to cutForWeb and prints each name it returns; a wrong argument
 * count exits with 2, an exception with 1.
 */
#include <iostream>

#include "tools/baker/web_parts.h"

int main(int argc, char** argv) try {
    if (argc != 5) {
        std::cerr << "usage: pinewood-cut PARTS_FILE PACKAGE_DIR SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    for (const std::string& file : pinewood::baker::cutForWeb(argv[1], argv[2], argv[3], argv[4]))
        std::cout << file << '\n';
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pinewood-cut: " << error.what() << '\n';
    return 1;
}
