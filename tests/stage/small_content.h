/*
 * Bakes a small content folder in a fresh temporary directory and plays a clip of it on a stage,
 * so that a test can state a timeline in a few lines of YAML. The constructor lays out the folder;
 * `show` bakes it, loads the package and hooks up the callbacks; `tick` then moves the frames on
 * while `notes` gathers what was called, as "word@frame".
 */
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "stage/stage.h"
#include "tools/baker/bakery.h"
#include "tools/baker/entries.h"

namespace pinewood {

/// A content folder "t" that is baked for one test: some clips, and the drawings `square` (40 units) and
/// `disc` (100).
class SmallContent : public testing::Test {
protected:
    SmallContent() {
        // mkdtemp writes the real name over the X's, so the buffer must be a string of its own
        // that can be changed.
        std::string name = std::filesystem::temp_directory_path() / "pinewood-XXXXXX";
        directory = mkdtemp(name.data());
        create_directories(directory / "t");
        write("packages.yaml", "Test: [t]");
        write("t/shapes.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 200">
            <g id="square" transform="translate(50 50)"><rect x="-20" y="-20" width="40" height="40"/></g>
            <g id="disc" transform="translate(200 100)"><circle r="50"/></g></svg>)svg");
    }
    ~SmallContent() override { remove_all(directory); }

    void write(const std::string& file, const std::string& text) const {
        std::ofstream(directory / file) << text;
    }

    std::vector<std::string> bake(const std::string& yaml) const {
        write("t/clips.yaml", yaml);
        return baker::bakeContent(directory, directory / "cache", directory);
    }

    /// Puts the clip "scene" of that YAML on the stage. What its cues `call note` or play goes into `notes`.
    Clip& show(const std::string& yaml) {
        // Not a fatal assertion, as those cannot stand in a function that returns a value.
        EXPECT_THAT(bake(yaml), testing::IsEmpty());
        package = baker::readFile(directory / "Test.pack");
        library.addPackage(package);
        const ClipHandle scene = stage.make("t/scene");
        for (const char* callback : {"note", "playEffects"}) {
            scene->on(callback, [this](const std::string& word) {
                notes.push_back(word + "@" + std::to_string(stage.frame()));
            });
        }
        stage.root().addChild(scene);
        return *scene;
    }

    void tick(int frames) {
        for (int i = 0; i < frames; ++i) stage.tick();
    }

    std::string targetAt(Point at) {
        const Clip* target = stage.targetAt(at);
        return target ? target->name : "nothing";
    }

    std::filesystem::path directory;
    // Members are destroyed from the last to the first: the stage goes before its library, and the
    // library before the package.
    baker::Blob package;
    Library library;
    Stage stage{library, 1};
    std::vector<std::string> notes;
};

}  // namespace pinewood
