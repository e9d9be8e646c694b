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

// A level that names a clip, picture or sound that only another level's part holds would lack it in the
// browser, where each level's part comes when that level is chosen.
TEST(BrowserParts, EveryLevelPlaysToItsEndWithOnlyThePartsFetchedForIt) {
    const ScratchDirectory scratch;
    const fs::path parts = scratch.directory / "parts";
    const fs::path modules = scratch.directory / "modules";
    baker::cutForWeb(PINEWOOD_PARTS_FILE, executableDirectory(), parts);
    const json table = json::parse(std::ifstream(parts / "parts.json"));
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

}  // namespace
}  // namespace pinewood
