#include "platform/headless/headless_platform.h"

#include <SDL_image.h>

#include <iostream>

#include "platform/addresses.h"
#include "platform/drawing/compositor.h"

namespace pinewood {

HeadlessScreen::HeadlessScreen() : compositor_(std::make_unique<Compositor>()) {}

HeadlessScreen::~HeadlessScreen() = default;

void HeadlessScreen::setFont(Bytes font) {
    compositor_->setFont(font);
}

void HeadlessScreen::savePng(const std::filesystem::path& file, const Rect& area) {
    compositor_->resize(static_cast<int>(area.w), static_cast<int>(area.h), area);
    compositor_->compose(list_);
    const Image& canvas = compositor_->canvas();
    const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels(), canvas.width(), canvas.height(),
                                                          32, canvas.stride(), SDL_PIXELFORMAT_RGB888));
    if (!view || IMG_SavePNG(view.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

bool HeadlessDevice::open(const std::string& address) {
    if (refusesLinks || !mayBeOpened(address)) return false;
    opened.push_back(address);
    return true;
}

bool HeadlessDevice::ask(const Question& question) {
    questions.push_back(question);
    return answer;
}

void HeadlessDevice::report(std::string_view message) {
    reports.emplace_back(message);
    std::cerr << message << '\n';
}

}  // namespace pinewood
