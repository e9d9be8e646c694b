/*
 * Draws the last shown list into a PNG on request, and records what the game asks of the device.
 * Showing a list only stores it, so the cost of composing falls on savePng, which resizes the
 * canvas to the wanted area first. The device answers from flags that its user sets beforehand,
 * and keeps each request in order for later inspection.
 */
#include "platform/headless/headless_platform.h"

#include <SDL_image.h>

#include <fstream>
#include <iostream>

#include "platform/addresses.h"
#include "platform/drawing/compositor.h"

namespace pinewood {

HeadlessScreen::HeadlessScreen() : compositor_(std::make_unique<Compositor>()) {}

// Defined here because destroying the unique_ptr needs the complete Compositor, which the header
// only declares.
HeadlessScreen::~HeadlessScreen() = default;

void HeadlessScreen::setFont(Bytes font) {
    compositor_->setFont(font);
}

void HeadlessScreen::savePng(const std::filesystem::path& file, const Rect& area) {
    compositor_->resize(static_cast<int>(area.w), static_cast<int>(area.h), area);
    compositor_->compose(list_);
    const Image& canvas = compositor_->canvas();
    // The surface borrows the canvas's pixels without copying them, so the canvas must stay
    // unchanged until the PNG is made.
    const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels(), canvas.width(), canvas.height(),
                                                          32, canvas.stride(), SDL_PIXELFORMAT_RGB888));
    // The library's own writing would not notice a full disk, so it writes into memory first.
    std::string png;
    SDL_RWops* const memory = view ? SDL_AllocRW() : nullptr;
    if (!memory) throw std::runtime_error("cannot write " + file.string());
    memory->hidden.unknown.data1 = &png;
    memory->write = [](SDL_RWops* context, const void* bytes, std::size_t size, std::size_t count) {
        static_cast<std::string*>(context->hidden.unknown.data1)
            ->append(static_cast<const char*>(bytes), size * count);
        return count;
    };
    memory->close = [](SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    };
    // The 1 hands over the stream, which is closed through the function above and must not be
    // freed again.
    const bool made = IMG_SavePNG_RW(view.get(), memory, 1) == 0;
    std::ofstream out;
    if (made) {
        out.open(file, std::ios::binary | std::ios::trunc);
        out << png;
        out.close();
    }
    // Closing flushes the stream, so a late write failure shows in its state only now. If encoding
    // failed, the file was never opened and keeps its old content.
    if (!made || !out) throw std::runtime_error("cannot write " + file.string());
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
