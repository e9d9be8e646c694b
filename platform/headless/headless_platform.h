#pragma once

#include "platform/files/file_store.h"
#include "platform/files/module_folder.h"
#include "platform/headless/simulated_sound.h"

namespace pinewood {

class Compositor;

/// Keeps the last picture as a list, and draws it only when it is to be saved.
class HeadlessScreen : public Screen {
public:
    HeadlessScreen();
    ~HeadlessScreen() override;

    void setFont(Bytes font) override;
    void show(const DrawList& list) override { list_ = list; }

    /// Saves `area` of the picture, a pixel a unit. Throws std::runtime_error.
    void savePng(const std::filesystem::path& file, const Rect& area = kStageRect);

private:
    DrawList list_;
    std::unique_ptr<Compositor> compositor_;
};

/// Writes down what the game asks of the machine.
struct HeadlessDevice : Device, Analytics {
    std::vector<std::string> opened;
    std::vector<Question> questions;
    std::vector<std::string> reports;
    std::vector<std::string> screenViews;
    bool answer = false;
    bool refusesLinks = false;
    bool exited = false;

    bool open(const std::string& address) override;
    bool ask(const Question& question) override;
    void keepAwake() override {}
    void exit() override { exited = true; }
    void report(std::string_view message) override;
    void screenView(std::string_view name) override { screenViews.emplace_back(name); }
};

/// The platform of the driver and the tests: real files, and no window or loudspeaker.
struct HeadlessPlatform {
    HeadlessPlatform(std::filesystem::path storeDirectory, std::filesystem::path moduleDirectory)
        : store(std::move(storeDirectory)), modules(std::move(moduleDirectory)) {}

    FileStore store;
    ModuleFolder modules;
    HeadlessScreen screen;
    SimulatedSound sound;
    HeadlessDevice device;

    Platform platform() { return {screen, sound, store, modules, device, &device}; }
};

}  // namespace pinewood
