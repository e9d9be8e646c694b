#include <SDL_ttf.h>
#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/test_game.h"
#include "tools/baker/entries.h"
#include "tools/baker/web_parts.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Writes each module's package as the browser has it when it shows `level`: its first parts, that level's,
/// and its music, which may come later but is no part of this question.
void packAsShown(const json& table, const fs::path& parts, int level, const fs::path& into) {
    for (const auto& [module, row] : table.items()) {
        std::vector<std::string> names = row["first"];
        for (const json& later : row["later"]) names.push_back(later);
        if (const auto own = row["levels"].find(std::to_string(level)); own != row["levels"].end())
            for (const json& part : *own) names.push_back(part);
        baker::Entries entries;
        for (const std::string& name : names) entries.merge(baker::readPackage(parts / (name + ".pack")));
        baker::writePackage(into / (module + ".pack"), entries);
    }
}

/// The packages cut for the browser, in `parts`, with their table.
json cutInto(const fs::path& parts) {
    baker::cutForWeb(PINEWOOD_PARTS_FILE, executableDirectory(), PINEWOOD_SOURCE_DIR, parts);
    return json::parse(std::ifstream(parts / "parts.json"));
}

// A level that names a clip, picture or sound that only another level's part holds would lack it in the
// browser, where each level's part comes when that level is chosen.
TEST(BrowserParts, EveryLevelPlaysToItsEndWithOnlyThePartsFetchedForIt) {
    const ScratchDirectory scratch;
    const fs::path parts = scratch.directory / "parts";
    const fs::path modules = scratch.directory / "modules";
    const json table = cutInto(parts);
    create_directories(modules);
    for (const auto& [module, row] : table.items()) {
        for (const char* suffix : {".so", ".so.sha256"}) {
            const fs::path code = executableDirectory() / (module + suffix);
            if (exists(code)) create_symlink(code, modules / code.filename());
        }
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        packAsShown(table, parts, level, modules);
        // The game fails the test if content was missing.
        TestGame game(1, json::object(), modules);
        EXPECT_TRUE(Walk(game, level).run());
    }
}

/// The string literals of C++ code, leaving its comments and character literals out.
std::string literalsOf(const std::string& code) {
    std::string literals;
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code.compare(at, 2, "//") == 0) {
            at = code.find('\n', at);
        } else if (code.compare(at, 2, "/*") == 0) {
            at = code.find("*/", at) + 1;
        } else if (code[at] == '"' || code[at] == '\'') {
            const char quote = code[at];
            for (++at; at < code.size() && code[at] != quote; ++at) {
                if (code[at] == '\\') ++at;
                if (quote == '"') literals += code[at];
            }
        }
        if (at == std::string::npos) break;
    }
    return literals;
}

/// The letters beyond ASCII of the string literals in the game's code.
std::set<char32_t> lettersOfCode() {
    std::set<char32_t> letters;
    for (const char* folder : {"activity", "levelmap", "levels", "links", "shell"}) {
        for (const auto& file : fs::recursive_directory_iterator(fs::path(PINEWOOD_SOURCE_DIR) / folder)) {
            if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
            std::ostringstream text;
            text << std::ifstream(file.path()).rdbuf();
            for (const char32_t letter : baker::codePointsOf(literalsOf(text.str())))
                if (letter >= 0x80) letters.insert(letter);
        }
    }
    return letters;
}

// The browser's font keeps only the glyphs that the game writes: a caption of any module, or a text of its
// code, with a letter that the cut lost would show a gap where the letter should be.
TEST(BrowserParts, TheCutFontWritesEveryLetterOfTheGamesTexts) {
    const ScratchDirectory scratch;
    const json table = cutInto(scratch.directory);
    const auto fontOf = [](const fs::path& package) {
        return baker::readPackage(package).at(entryKey("font", "caption"));
    };
    const baker::Blob cut = fontOf(scratch.directory / "VAVClass.pack");
    EXPECT_LT(cut.size(), fontOf(executableDirectory() / "VAVClass.pack").size() / 4);

    std::map<char32_t, std::string> letters;  // where each is written
    for (char32_t letter = 0x21; letter < 0x7f; ++letter) letters[letter] = "ASCII";
    for (const auto& [module, row] : table.items()) {
        for (const auto& [key, blob] : baker::readPackage(executableDirectory() / (module + ".pack"))) {
            if (!key.starts_with("clip:")) continue;
            if (const auto caption = unpack<ClipDescription>(blob).caption)
                for (const char32_t letter : baker::codePointsOf(caption->text)) letters.emplace(letter, key);
        }
    }
    const std::set<char32_t> ofCode = lettersOfCode();
    ASSERT_FALSE(ofCode.empty());
    for (const char32_t letter : ofCode) letters.emplace(letter, "the code");

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* const font =
        TTF_OpenFontRW(SDL_RWFromConstMem(cut.data(), static_cast<int>(cut.size())), 1, 20);
    ASSERT_NE(font, nullptr);
    // Spaces and line breaks need no glyph.
    for (const auto& [letter, where] : letters) {
        if (letter > ' ') {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter))
                << "U+" << std::hex << +letter << " of " << where;
        }
    }
    // A letter that no text writes is cut away.
    EXPECT_FALSE(letters.contains(U'\u0416'));
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, U'\u0416'));
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace pinewood
