// Draws clips as strips of their frames, for whoever draws and animates them.

#include <iostream>

#include "platform/headless/headless_platform.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr const char* kUsage = R"(usage: pinewood-strip OUT.png [OPTION...] CLIP...
  CLIP         level1/bag, level1/Mirel:hi (sent to that label), level1/Mirel:* (every label),
               level1/list:>2 (played from that frame or label), level1/* (all of a folder),
               level1/*:* (every pose of every character of a folder; *:* of them all)
  --frames N   pictures of each clip, side by side (default 1)
  --every F    frames from one picture to the next (default 1; halves and quarters work)
  --from F     frames before the first picture (default 4, when entrances are over)
  --cell N     width of a picture (default 200; one clip as large as the stage gets 800)
  --columns N  pictures in a row (default: a clip's frames, or 6)
)";

constexpr Colour kPaper{0xd8, 0xe8, 0xd0, 255};
constexpr Colour kInk{0x30, 0x30, 0x30, 255};
constexpr float kTitleHeight = 20;
constexpr float kMargin = 14;
constexpr float kMostZoom = 2;

// A 0 for --cell or --columns leaves the choice to saveSheet(). Without clips, run() shows the
// usage.
struct Options {
    std::string file;
    std::vector<std::string> clips;
    std::map<std::string, float> numbers{
        {"--frames", 1}, {"--every", 1}, {"--from", 4}, {"--cell", 0}, {"--columns", 0}};

    // Cuts off the fraction, so 2.5 counts as 2; --every and --from are read as floats instead.
    int count(const std::string& option) const { return static_cast<int>(numbers.at(option)); }
};

struct Shot {
    std::string title;
    DrawList list;
    Rect view;  ///< The part of the stage that is worth showing.
};

// An unknown option throws away all that was read and returns empty Options, which run() answers
// with the usage. An option in last place has no value, fails the first test and ends the same
// way.
Options readOptions(const std::vector<std::string>& words) {
    Options options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (options.numbers.contains(words[i]) && i + 1 < words.size()) {
            options.numbers[words[i]] = std::stof(words[i + 1]);
            ++i;
        } else if (words[i].starts_with("-")) {
            return {};
        } else {
            (options.file.empty() ? options.file : options.clips.emplace_back()) = words[i];
        }
    }
    return options;
}

/// Every pose of every character whose name begins so.
std::vector<std::string> everyPose(const std::string& start, Library& library) {
    std::vector<std::string> all;
    for (const std::string& name : library.names("clip")) {
        const Symbol* symbol = name.starts_with(start) ? library.symbol(name) : nullptr;
        if (!symbol || !symbol->description.isCharacter) continue;
        for (const Label& label : symbol->description.labels) all.push_back(name + ":" + label.name);
    }
    return all;
}

/// Spells out a wish that ends in a star.
std::vector<std::string> spelledOut(const std::string& wish, Library& library) {
    if (!wish.ends_with('*')) return {wish};
    if (wish.ends_with("*:*")) return everyPose(wish.substr(0, wish.size() - 3), library);
    const std::string stem = wish.substr(0, wish.size() - 1);
    std::vector<std::string> all;
    // "level1/Mirel:*" has the stem "level1/Mirel:". The symbol is looked up without the colon,
    // and each label is then added to the stem, as in "level1/Mirel:hi".
    if (const Symbol* symbol =
            stem.ends_with(':') ? library.symbol(stem.substr(0, stem.size() - 1)) : nullptr) {
        for (const Label& label : symbol->description.labels) all.push_back(stem + label.name);
    }
    for (const char* kind : {"drawing", "clip"}) {
        for (const std::string& name : library.names(kind)) {
            // Names with a '#' are left out here, but not in everyPose().
            if (name.starts_with(stem) && name.find('#') == std::string::npos) all.push_back(name);
        }
    }
    return all;
}

/// Puts the clip on the stage, as the child of a holder that no keyframe moves.
void setUp(Stage& stage, const std::string& wish) {
    // "level1/list:>2" splits into the name "level1/list" and the label ">2", of which "2" is the
    // frame to play from.
    const std::size_t colon = wish.find(':');
    const std::string name = wish.substr(0, colon);
    const Symbol* symbol = stage.library.symbol(name);
    if (!symbol) throw std::runtime_error("there is no drawing or clip " + name);
    const std::string label = colon == std::string::npos ? "" : wish.substr(colon + 1);
    const std::string frame = label.starts_with('>') ? label.substr(1) : label;
    // Checked before the clip is made, so that a mistyped label ends in a message that lists the
    // known ones.
    if (colon != std::string::npos && !symbol->description.frameOf(frame)) {
        std::string known;
        for (const Label& each : symbol->description.labels) known += (known.empty() ? "" : ", ") + each.name;
        throw std::runtime_error(name + " has no label '" + frame + "'; " +
                                 (known.empty() ? "it has none" : "it has " + known));
    }
    const ClipHandle clip = stage.make(name);
    stage.root().addChild(clip);
    if (colon == std::string::npos) return;
    label.starts_with('>') ? clip->gotoAndPlay(frame) : clip->gotoAndStop(frame);
}

/// What a clip asked for and did not find is told, for whoever draws it to judge: alone on the strip, a clip
/// has no owner to call and no ancestors to reach, which the game gives it.
void tellMissing(Stage& stage, const std::string& wish) {
    for (const std::string& missing : stage.takeMissing())
        std::cerr << "pinewood-strip: " << wish << ": " << missing << '\n';
}

// Builds a new stage on each call, so film() can go through the same moments twice, once to
// measure and once to draw.
template <typename Look>
void atEachMoment(Library& library, const std::string& wish, const Options& options, Look look) {
    Stage stage(library, 1);
    setUp(stage, wish);
    for (int i = 0; i < options.count("--frames"); ++i) {
        const float time =
            options.numbers.at("--from") + static_cast<float>(i) * options.numbers.at("--every");
        while (static_cast<float>(stage.frame() + 1) <= time) stage.tick();
        look(stage, time);
    }
    tellMissing(stage, wish);
}

// The first pass unites the bounds over all moments. The second draws with one zoom and offset for
// them all, so that a moving clip does not jump about between its pictures.
void film(Library& library, const std::string& wish, const Options& options, std::vector<Shot>& shots) {
    Rect reach;
    atEachMoment(library, wish, options,
                 [&](Stage& stage, float) { reach = reach.united(stage.root().bounds()); });
    // A clip that spans the stage and covers its centre is drawn where it stands, and its view is
    // the stage itself.
    const bool isScene =
        reach.w >= kStageWidth && reach.h >= kStageHeight && reach.contains(kStageRect.centre());
    // Shrinks a reach that is larger than the stage with its margins, but never enlarges one;
    // paste() may do that later.
    const float zoom =
        std::min({1.0F, kStageWidth / (reach.w + 2 * kMargin), kStageHeight / (reach.h + 2 * kMargin)});
    const Rect view{0, 0, (reach.w + 2 * kMargin) * zoom, (reach.h + 2 * kMargin) * zoom};

    atEachMoment(library, wish, options, [&](Stage& stage, float time) {
        if (!isScene)
            static_cast<Pose&>(stage.root()) = {(kMargin - reach.x) * zoom, (kMargin - reach.y) * zoom, zoom,
                                                zoom};
        const std::string moment = options.count("--frames") > 1 ? " +" + std::to_string(stage.frame()) : "";
        // "level1/Mirel:hi" is titled "hi", or "hi +4" at frame 4 of a longer strip. Without a
        // slash or colon, npos + 1 is 0 and the whole wish stays.
        shots.push_back({wish.substr(wish.find_last_of("/:") + 1) + moment,
                         stage.draw(time - static_cast<float>(stage.frame())), isScene ? kStageRect : view});
    });
}

void paste(const Shot& shot, const Rect& cell, DrawList& sheet) {
    // The tightest limit wins. A view of 128 by 88 in a cell of 200 by 220 could grow by 1.56 in
    // width and 2.27 in height above the title, so it gets 1.56.
    const float zoom = std::min({kMostZoom, cell.w / shot.view.w, (cell.h - kTitleHeight) / shot.view.h});
    const Transform fit =
        Transform::placing({cell.centre().x - shot.view.w * zoom / 2, cell.y}, 0, zoom, zoom);
    // Goes in first, to lie beneath picture and title. One unit less each way leaves a thin line
    // between cells.
    sheet.push_back(
        {.kind = DrawCommand::Kind::Fill, .colour = kPaper, .box = {cell.x, cell.y, cell.w - 1, cell.h - 1}});
    for (DrawCommand command : shot.list) {
        // Multiplied from the left, so that the command's own placing happens first and the move
        // into the cell after it.
        command.transform = fit * command.transform;
        sheet.push_back(command);
    }
    sheet.push_back({.kind = DrawCommand::Kind::Caption,
                     .transform = Transform::placing({cell.centre().x, cell.bottom() - kTitleHeight / 2}),
                     .caption = {.text = shot.title, .size = 13, .colour = kInk}});
}

void saveSheet(const std::vector<Shot>& shots, const Options& options, HeadlessScreen& screen) {
    const int count = static_cast<int>(shots.size());
    // Needs at least one shot, which run() makes sure of. The first one decides the layout for the
    // whole sheet.
    const bool scenes = shots.front().view == kStageRect;
    int columns = options.count("--columns");
    // Several frames get a column each, which puts every clip on a row of its own.
    if (columns <= 0) columns = scenes ? 2 : options.count("--frames") > 1 ? options.count("--frames") : 6;
    // Fewer shots than columns would leave empty paper at the right.
    columns = std::min(columns, count);
    int width = options.count("--cell");
    if (width <= 0) width = scenes ? static_cast<int>(kStageWidth) : 200;
    // A plain cell is square with the title below it: a width of 200 gives a height of 220. A
    // scene keeps the proportions of the stage.
    const int height = static_cast<int>(
        static_cast<float>(width) * (scenes ? kStageHeight / kStageWidth : 1) + kTitleHeight);

    DrawList sheet;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        paste(shots[static_cast<std::size_t>(i)],
              {static_cast<float>(i % columns * width), static_cast<float>(row * height),
               static_cast<float>(width), static_cast<float>(height)},
              sheet);
    }
    // Rounds up, so that a last row that is not full counts: 7 shots in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    screen.show(sheet);
    screen.savePng(options.file,
                   {0, 0, static_cast<float>(columns * width), static_cast<float>(rows * height)});
}

int run(const Options& options) {
    if (options.clips.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    HeadlessPlatform headless({}, executableDirectory());
    Library library;
    for (const auto& file : std::filesystem::directory_iterator(executableDirectory())) {
        // A package is asked for by its file name without the extension, so level1.pack becomes
        // "level1".
        if (file.path().extension() == ".pack")
            library.addPackage(headless.modules.package(file.path().stem().string()));
    }
    std::vector<Shot> shots;
    for (const std::string& wish : options.clips) {
        // A star that fits nothing adds no shots, while an unknown name without a star throws in
        // setUp().
        for (const std::string& one : spelledOut(wish, library)) film(library, one, options, shots);
    }
    if (shots.empty()) throw std::runtime_error("nothing has such a name");
    // The font comes from the packages, so they must be loaded first, and it must be set before
    // saveSheet() shows the titles.
    headless.screen.setFont(library.entry("font", "caption"));
    saveSheet(shots, options, headless.screen);
    return 0;
}

}  // namespace
}  // namespace pinewood

int main(int argc, char** argv) try {
    // The braces make a vector of the words after the program's name. With none, run() shows the
    // usage and returns 2.
    return pinewood::run(pinewood::readOptions({argv + 1, argv + argc}));
} catch (const std::exception& error) {
    std::cerr << "pinewood-strip: " << error.what() << '\n';
    return 1;
}
