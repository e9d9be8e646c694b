#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <system_error>

#include "platform/addresses.h"

// The page's own script keeps what it does for the game in `Module.pinewood`.

// NOLINTBEGIN: each is a function of the page, written in its language.
// clang-format off
EM_JS(char*, pageReadText, (const char* name), {
    const text = Module.pinewood.readText(UTF8ToString(name));
    return text == null ? 0 : allocateUTF8(text);
});
EM_JS(bool, pageWriteText, (const char* name, const char* text, int length),
      { return Module.pinewood.writeText(UTF8ToString(name), UTF8ToString(text, length)); });
EM_JS(char*, pageSetAside, (const char* name), {
    const moved = Module.pinewood.setAside(UTF8ToString(name));
    return moved == null ? 0 : allocateUTF8(moved);
});
EM_JS(bool, pageHoldsStore, (), { return Module.pinewood.holdsStore(); });
EM_JS(int, pageHasParts, (const char* module, int level),
      { return Module.pinewood.hasParts(UTF8ToString(module), level); });
EM_JS(bool, pageOpen, (const char* address), { return Module.pinewood.open(UTF8ToString(address)); });
EM_JS(bool, pageAsk, (const char* text), { return Module.pinewood.ask(UTF8ToString(text)); });
EM_JS(void, pageKeepAwake, (), { Module.pinewood.keepAwake(); });
EM_JS(void, pageLeave, (), { Module.pinewood.leave(); });
EM_JS(void, pageReport, (const char* line, int length), { console.error(UTF8ToString(line, length)); });
// clang-format on
// NOLINTEND

namespace pinewood {
namespace {

WebPlatform* theOne = nullptr;

/// A text that the page made, freed after it has been copied.
std::optional<std::string> taken(char* text) {
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);  // NOLINT: the page allocated it with malloc
    return copy;
}

[[noreturn]] void refused(std::string_view what, std::string_view name) {
    throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                            std::string(what) + " " + std::string(name));
}

}  // namespace

std::optional<std::string> WebStore::read(std::string_view name) {
    return taken(pageReadText(std::string(name).c_str()));
}

void WebStore::write(std::string_view name, std::string_view text) {
    if (!pageWriteText(std::string(name).c_str(), text.data(), static_cast<int>(text.size())))
        refused("the browser keeps no", name);
}

std::string WebStore::setAside(std::string_view name) {
    auto moved = taken(pageSetAside(std::string(name).c_str()));
    if (!moved) refused("the browser cannot set aside", name);
    return *moved;
}

bool WebStore::hold() {
    return pageHoldsStore();
}

bool WebModules::isAtHand(std::string_view module, int level) {
    constexpr int kCome = 1;
    constexpr int kFailed = 2;
    const int parts = pageHasParts(std::string(module).c_str(), level);
    if (parts == kFailed)
        throw std::system_error(std::make_error_code(std::errc::network_unreachable),
                                "part of " + std::string(module));
    return parts == kCome;
}

void WebModules::arrived(const std::string& part, std::uint8_t* bytes, std::size_t size) {
    Package package{{bytes, std::free}, size};
    // The library may read the first copy already.
    if (packages_.contains(part)) return;
    if (part != "VAVClass" && !entries_.contains(part)) later_.push_back(part);
    packages_.emplace(part, std::move(package));
}

Bytes WebModules::package(std::string_view module) {
    const auto found = packages_.find(module);
    if (found != packages_.end()) return {found->second.bytes.get(), found->second.size};
    throw std::system_error(std::make_error_code(std::errc::network_unreachable),
                            std::string(module) + ".pack");
}

std::vector<Bytes> WebModules::takeLater() {
    std::vector<Bytes> come;
    for (const std::string& part : std::exchange(later_, {})) {
        const Package& package = packages_.at(part);
        come.emplace_back(package.bytes.get(), package.size);
    }
    return come;
}

void* WebModules::function(std::string_view module, const char* /*name*/) {
    const auto found = entries_.find(module);
    if (found == entries_.end())
        throw std::system_error(std::make_error_code(std::errc::executable_format_error),
                                std::string(module));
    return found->second;
}

WebPlatform::WebPlatform(WebModules::Entries entries)
    : modules_(std::move(entries)), screen_("Mirel Pinewood", false) {
    theOne = this;
}

WebPlatform::~WebPlatform() {
    theOne = nullptr;
}

WebPlatform* WebPlatform::current() {
    return theOne;
}

std::vector<InputEvent> WebPlatform::takeInput() {
    // The page passes the input on itself; of what SDL has heard, only that the canvas changed is wanted.
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const bool resized =
            event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        if (resized || event.type == SDL_RENDER_DEVICE_RESET) screen_.invalidate();
    }
    return std::exchange(input_, {});
}

void WebPlatform::point(int pointer, InputEvent event) {
    for (const InputEvent& translated : fingers_.translate(pointer, event)) input_.push_back(translated);
}

bool WebPlatform::open(const std::string& address) {
    return mayBeOpened(address) && pageOpen(address.c_str());
}

bool WebPlatform::ask(const Question& question) {
    return pageAsk((question.title + "\n" + question.message).c_str());
}

void WebPlatform::keepAwake() {
    pageKeepAwake();
}

// A page that cannot be left, having nothing to go back to and not being allowed to close, plays on where it
// stood, so that its buttons and the back button still answer.
void WebPlatform::exit() {
    pageLeave();
}

void WebPlatform::report(std::string_view message) {
    const std::string line = "mirel-pinewood: " + std::string(message);
    pageReport(line.data(), static_cast<int>(line.size()));
}

}  // namespace pinewood

// What the page calls.
extern "C" {

/// `finger` is 1 for a touch or a pen, 0 for a mouse.
EMSCRIPTEN_KEEPALIVE void pinewoodPointer(int pointer, int kind, float x, float y, int finger) {
    constexpr std::array kKinds{pinewood::InputEvent::Kind::Down, pinewood::InputEvent::Kind::Move,
                                pinewood::InputEvent::Kind::Up};
    if (auto* web = pinewood::WebPlatform::current(); web && kind >= 0 && kind < 3)
        web->point(pointer, {kKinds.at(static_cast<std::size_t>(kind)), {x, y}, finger != 0});
}

/// 0: the back key; 1: the page is hidden; 2: it is shown again.
EMSCRIPTEN_KEEPALIVE void pinewoodDevice(int what) {
    constexpr std::array kKinds{pinewood::InputEvent::Kind::Back, pinewood::InputEvent::Kind::Deactivate,
                                pinewood::InputEvent::Kind::Activate};
    if (auto* web = pinewood::WebPlatform::current(); web && what >= 0 && what < 3)
        web->receive(kKinds.at(static_cast<std::size_t>(what)));
}

/// The page hands over a part that has come, in memory from malloc.
EMSCRIPTEN_KEEPALIVE void pinewoodPackage(const char* part, std::uint8_t* bytes, int size) {
    auto* web = pinewood::WebPlatform::current();
    if (!web) return std::free(bytes);  // NOLINT: the page allocated it with malloc
    web->modules().arrived(part, bytes, static_cast<std::size_t>(size));
}
}
