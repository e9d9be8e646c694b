/*
 * Cuts an SVG sheet into separate drawings and bakes each into a header, a grid of solid cells and
 * a PNG, with a half-size PNG for large ones. bakeSheet parses the sheet with libxml2 and strips
 * its layout, then bakeGroup measures each group with librsvg, moves it onto a page of its own,
 * renders it through a Canvas and cuts it down to its ink. The groups share one XML tree, which
 * bakeGroup changes for a moment and then puts back. Faults are thrown as ContentError.
 */
#include "tools/baker/drawings.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>

#include <sstream>

#include "platform/handle.h"
#include "stage/library.h"
#include "tools/baker/value.h"

namespace pinewood::baker {
namespace {

constexpr int kScale = Picture::kPixelsPerUnit;
constexpr RsvgRectangle kStageViewport{0, 0, kStageWidth, kStageHeight};
/// Room for blur, which the measured ink leaves out.
constexpr float kInkMargin = 24;
// An alpha out of 255, so about a quarter. Fainter pixels do not set a cell.
constexpr std::uint32_t kSolidEnough = 64;

using Document = Handle<xmlDoc, xmlFreeDoc>;
using Svg = Handle<RsvgHandle, g_object_unref>;
using Surface = Handle<cairo_surface_t, cairo_surface_destroy>;
using Context = Handle<cairo_t, cairo_destroy>;

// One drawing of the sheet. `node` belongs to the parsed document, so a Group must not be used
// after that is freed.
struct Group {
    xmlNode* node;
    std::string id;
    std::string crop;
    std::string face;
    std::string origin;

    [[noreturn]] void fail(const std::string& problem) const {
        throw ContentError(origin + ": '" + id + "' " + problem);
    }
};

const xmlChar* xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// libxml2 leaves it to the caller to free such strings. A missing attribute arrives as null and
// becomes an empty string, which later code takes as not given.
std::string taken(xmlChar* text) {
    std::string copy = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return copy;
}

Document parse(const std::filesystem::path& file) {
    // These options keep libxml2 off the network and stop it from printing errors, which go into
    // the exception instead. With XML_PARSE_BIG_LINES, line numbers above 65535 can be reported,
    // too.
    Document document(
        xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_BIG_LINES));
    if (document) return document;
    const xmlError* error = xmlGetLastError();
    throw ContentError(file.string() + ":" + std::to_string(error->line) + ": " + error->message);
}

/// Lists the sheet's drawings and moves each back to the origin, on a page without edges.
std::vector<Group> gatherGroups(xmlNode* root, const std::filesystem::path& file) {
    std::vector<Group> groups;
    for (xmlNode* node = xmlFirstElementChild(root); node; node = xmlNextElementSibling(node)) {
        // Only direct children of the root are looked at, so a group inside another group is part
        // of that drawing, not one of its own.
        if (xmlStrEqual(node->name, xml("g")) == 0 || !xmlHasProp(node, xml("id"))) continue;
        groups.push_back({node, taken(xmlGetProp(node, xml("id"))), taken(xmlGetProp(node, xml("data-crop"))),
                          taken(xmlGetProp(node, xml("data-face"))),
                          file.string() + ":" + std::to_string(xmlGetLineNo(node))});
        xmlUnsetProp(node, xml("transform"));
    }
    xmlSetProp(root, xml("overflow"), xml("visible"));
    // Without a size or a viewBox the sheet brings no scaling of its own, so a unit in a drawing
    // stays a unit of the viewport.
    xmlUnsetProp(root, xml("viewBox"));
    xmlUnsetProp(root, xml("width"));
    xmlUnsetProp(root, xml("height"));
    return groups;
}

// librsvg cannot read the libxml2 tree itself, so the tree is written out as text and parsed
// again. The result is a snapshot: later changes to the tree do not reach it.
Svg svgOf(xmlDoc* document) {
    xmlChar* dumped = nullptr;
    int size = 0;
    xmlDocDumpMemory(document, &dumped, &size);
    const std::string text = taken(dumped);
    Svg svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr));
    if (!svg)
        throw ContentError(reinterpret_cast<const char*>(document->URL) +
                           std::string(":1: this is not an SVG drawing"));
    return svg;
}

// Grows a box outwards to whole units. An x of 1.5 and a width of 1.7 end at 3.2, which gives an x
// of 1 and a width of 3. Canvas casts sizes to int, so a fraction would be cut off there.
Rect wholeUnits(const Rect& box) {
    const float left = std::floor(box.x);
    const float top = std::floor(box.y);
    return {left, top, std::ceil(box.right()) - left, std::ceil(box.bottom()) - top};
}

/// A box written as "x y w h".
Rect readBox(const Group& group, const std::string& written, const std::string& attribute) {
    // Fewer than four numbers, or a box without area, is a fault. Whatever follows the fourth
    // number is ignored.
    Rect box;
    std::istringstream numbers(written);
    if (!(numbers >> box.x >> box.y >> box.w >> box.h) || box.empty()) group.fail("has a bad " + attribute);
    return box;
}

Rect roughBox(RsvgHandle* svg, const Group& group) {
    // A crop takes the place of measuring and gets no margin.
    if (!group.crop.empty()) return wholeUnits(readBox(group, group.crop, "data-crop"));
    RsvgRectangle ink{};
    rsvg_handle_get_geometry_for_layer(svg, ("#" + group.id).c_str(), &kStageViewport, &ink, nullptr,
                                       nullptr);
    if (ink.width <= 0 && ink.height <= 0) group.fail("is empty");
    // Ink at x 3.2 that is 10.5 wide reaches from -20.8 to 37.7 with its margin, so the box starts
    // at -21 and is 59 wide.
    return wholeUnits({static_cast<float>(ink.x) - kInkMargin, static_cast<float>(ink.y) - kInkMargin,
                       static_cast<float>(ink.width) + 2 * kInkMargin,
                       static_cast<float>(ink.height) + 2 * kInkMargin});
}

/// The pixels of a box of the drawing's plane.
class Canvas {
public:
    // The box has to be in whole units. cairo clears a new image surface, so pixels that nothing
    // touches keep an alpha of 0.
    Canvas(const Rect& box, cairo_format_t format)
        : box_(box),
          surface_(cairo_image_surface_create(format, static_cast<int>(box.w) * kScale,
                                              static_cast<int>(box.h) * kScale)) {}

    /// The group must already have been moved so that the box lies at the page's corner.
    bool render(RsvgHandle* svg, const std::string& id) {
        const Context context(cairo_create(surface_.get()));
        cairo_scale(context.get(), kScale, kScale);
        const RsvgRectangle viewport{0, 0, box_.w, box_.h};
        const bool done =
            rsvg_handle_render_layer(svg, context.get(), ("#" + id).c_str(), &viewport, nullptr) != 0;
        // eachPixel reads the surface's memory directly, so cairo has to finish its pending
        // drawing first.
        cairo_surface_flush(surface_.get());
        return done;
    }

    /// Calls `visit` with each pixel's place, in whole units from the box's corner, and its alpha.
    template <typename Visit>
    void eachPixel(Visit visit) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface_.get());
        const int width = cairo_image_surface_get_width(surface_.get());
        const int height = cairo_image_surface_get_height(surface_.get());
        for (int y = 0; y < height; ++y) {
            // A pixel has 32 bits with the alpha at the top, hence the shift. Rows lie `stride`
            // bytes apart, which may be more than their pixels fill. Each unit is visited once for
            // every pixel in it, with the same x and y.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; ++x) visit(x / kScale, y / kScale, row[x] >> 24U);
        }
    }

    /// What is drawn, with a clear unit around it so that its edges can be smoothed.
    Rect inkBox() const {
        Rect ink;
        eachPixel([&](int x, int y, std::uint32_t alpha) {
            const Point at{box_.x + static_cast<float>(x), box_.y + static_cast<float>(y)};
            // A single inked unit at 5, 7 gives a box at 4, 6 that is 3 by 3. At the canvas's edge
            // the clear unit is cut off again below. Without any ink the box stays empty, which
            // bakeGroup reports.
            if (alpha != 0) ink = ink.united({at.x - 1, at.y - 1, 3, 3});
        });
        return ink.intersected(box_);
    }

    Canvas part(const Rect& box, cairo_format_t format) const {
        Canvas copy(box, format);
        const Context context(cairo_create(copy.surface_.get()));
        // The offset is a whole number of pixels, so they are copied without resampling. From a
        // canvas that starts at -21 to a part that starts at 3, they move by -24 units.
        cairo_set_source_surface(context.get(), surface_.get(), (box_.x - box.x) * kScale,
                                 (box_.y - box.y) * kScale);
        cairo_paint(context.get());
        cairo_surface_flush(copy.surface_.get());
        return copy;
    }

    bool opaque() const {
        // One clear pixel is enough to make this false, so the ink has to fill the box up to its
        // edges, as it can where a data-crop cuts through solid paint.
        bool all = true;
        eachPixel([&](int, int, std::uint32_t alpha) { all = all && alpha == 255; });
        return all;
    }

    Blob cells() const {
        const auto cellsIn = [](float units) {
            return static_cast<std::size_t>(std::ceil(units / Drawing::kCellSize));
        };
        const std::size_t columns = cellsIn(box_.w);
        // There is one bit for each cell, rounded up to whole bytes: 10 columns by 5 rows are 50
        // bits and take 7 bytes.
        Blob bits((columns * cellsIn(box_.h) + 7) / 8);
        eachPixel([&](std::size_t x, std::size_t y, std::uint32_t alpha) {
            // Cells are counted from 0, row by row, with the lowest bit first. With 10 columns,
            // column 3 of row 2 is cell 23, which is bit 7 of byte 2. One pixel that is solid
            // enough sets its whole cell.
            const std::size_t cell = y / Drawing::kCellSize * columns + x / Drawing::kCellSize;
            if (alpha >= kSolidEnough) bits[cell / 8] |= 1U << (cell % 8);
        });
        return bits;
    }

    Blob png() const { return pngOf(surface_.get()); }

    Blob halfPng() const {
        const Surface half(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                      static_cast<int>(box_.w) * kScale / 2,
                                                      static_cast<int>(box_.h) * kScale / 2));
        const Context context(cairo_create(half.get()));
        cairo_scale(context.get(), 0.5, 0.5);
        cairo_set_source_surface(context.get(), surface_.get(), 0, 0);
        cairo_paint(context.get());
        return pngOf(half.get());
    }

private:
    // cairo calls `append` with each piece of the file. The lambda captures nothing, so that it
    // can pass as a C function, and reaches the blob through the pointer that cairo hands on.
    static Blob pngOf(cairo_surface_t* surface) {
        Blob bytes;
        const auto append = [](void* blob, const unsigned char* data, unsigned size) {
            static_cast<Blob*>(blob)->insert(static_cast<Blob*>(blob)->end(), data, data + size);
            return CAIRO_STATUS_SUCCESS;
        };
        cairo_surface_write_to_png_stream(surface, append, &bytes);
        return bytes;
    }

    Rect box_;
    Surface surface_;
};

void bakeGroup(RsvgHandle* svg, const Group& group, const std::string& name, Entries& entries) {
    if (entries.contains(entryKey("drawing", name))) group.fail("is drawn twice");
    const Rect around = roughBox(svg, group);
    // Half-transparent shapes are drawn only as far as they lie on the page, so the group is moved onto it.
    const std::string move = "translate(" + std::to_string(-around.x) + " " + std::to_string(-around.y) + ")";
    // The transform stays in the shared tree only while svgOf takes its snapshot. Left in place,
    // it would be written out again with the snapshots of later groups.
    xmlSetProp(group.node, xml("transform"), xml(move.c_str()));
    const Svg moved = svgOf(group.node->doc);
    xmlUnsetProp(group.node, xml("transform"));

    Canvas rough(around, CAIRO_FORMAT_ARGB32);
    if (!rough.render(moved.get(), group.id)) group.fail("cannot be drawn");
    const Rect box = rough.inkBox();
    if (box.empty()) group.fail("is empty");

    // The exact picture is cut out of the rough one, so the group is not rendered a second time.
    const Canvas exact = rough.part(box, CAIRO_FORMAT_ARGB32);
    std::optional<Rect> face;
    if (!group.face.empty()) face = readBox(group, group.face, "data-face");
    entries[entryKey("drawing", name)] = pack(DrawingHeader{box, exact.opaque(), face});
    entries[entryKey("cells", name)] = exact.cells();
    entries[entryKey("png", name)] = exact.png();
    // The area is in units, not pixels. A smaller drawing gets no `half` entry.
    if (box.w * box.h >= Picture::kBackdropArea) entries[entryKey("half", name)] = exact.halfPng();
}

}  // namespace

// gatherGroups has to run before svgOf, so that groups are measured without their places on the
// sheet. A group `tree` in the folder `park` is stored under the name `park/tree`. The first fault
// throws, so a sheet yields either its full set of entries or none.
Entries bakeSheet(const std::filesystem::path& file, const std::string& folder) {
    const Document document = parse(file);
    const std::vector<Group> groups = gatherGroups(xmlDocGetRootElement(document.get()), file);
    const Svg svg = svgOf(document.get());
    Entries entries;
    for (const Group& group : groups) bakeGroup(svg.get(), group, folder + "/" + group.id, entries);
    return entries;
}

}  // namespace pinewood::baker
