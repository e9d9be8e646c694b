/*
 * Holds content read from YAML as a tree of values, each with the folder and the line it came
 * from. Loading converts the whole document at once. After that, the typed readers check a value
 * only when it is asked for, and report a mismatch through `fail` with its origin. Maps are kept
 * as lists of entries in written order, which lookups search from the front.
 */
#include "tools/baker/value.h"

#include <yaml-cpp/yaml.h>

#include "platform/numbers.h"
#include "platform/sequences.h"

namespace pinewood::baker {
namespace {

Value converted(const YAML::Node& node, const std::string& file, const std::string& folder) {
    Value value;
    value.folder = folder;
    // The parser counts lines from 0, people from 1.
    value.origin = file + ":" + std::to_string(node.Mark().line + 1);
    if (node.IsScalar()) return value.saying(node.Scalar());
    if (node.IsSequence()) {
        value.kind = Value::Kind::List;
        for (const auto& item : node) value.items.push_back(converted(item, file, folder));
    } else if (node.IsMap()) {
        value.kind = Value::Kind::Map;
        for (const auto& entry : node) {
            const Value key = converted(entry.first, file, folder);
            // Checked here because later lookups stop at the first entry with a key and would
            // silently pass over a second.
            if (value.find(key.text())) key.fail("'" + key.text() + "' is given twice");
            value.entries.push_back({key.text(), converted(entry.second, file, folder)});
        }
    }
    return value;
}

}  // namespace

Value Value::load(const std::filesystem::path& file, const std::string& folder) {
    try {
        return converted(YAML::LoadFile(file), file, folder);
    } catch (const YAML::Exception& error) {
        throw ContentError(file.string() + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
}

void Value::fail(const std::string& problem) const {
    throw ContentError(origin + ": " + problem);
}

// Keeping folder and origin lets a value made up in code report errors, and have its names looked
// up, as if it stood where this one was written.
Value Value::blank(Kind newKind) const {
    return {.kind = newKind, .folder = folder, .origin = origin};
}

Value Value::saying(std::string text) const {
    Value value = blank(Kind::Scalar);
    value.scalar = std::move(text);
    return value;
}

const std::string& Value::text() const {
    if (!isScalar()) fail("a word or number is expected here");
    return scalar;
}

float Value::number() const {
    if (const auto result = readNumber<float>(text())) return *result;
    fail("'" + text() + "' is not a number");
}

int Value::integer() const {
    if (const auto result = readNumber<int>(text())) return *result;
    fail("'" + text() + "' is not a whole number");
}

bool Value::flag() const {
    return oneOf<bool>({{"true", true}, {"false", false}});
}

Point Value::point() const {
    const auto numbers = list(2, 2);
    return {numbers[0].number(), numbers[1].number()};
}

Rect Value::rect() const {
    const auto numbers = list(4, 4);
    return {numbers[0].number(), numbers[1].number(), numbers[2].number(), numbers[3].number()};
}

Colour Value::colour() const {
    const std::string_view written = text();
    // The length is checked first, so short forms such as "#fff" are refused.
    const auto rgb =
        written.size() == 7 && written[0] == '#' ? readNumber<unsigned>(written.substr(1), 16) : std::nullopt;
    if (!rgb) fail("a colour is written \"#rrggbb\"");
    // The cast keeps the lowest eight bits of the shifted number: "#ff8000" gives 255, 128 and 0.
    // Alpha is not written and is always 255.
    const auto channel = [rgb](unsigned shift) { return static_cast<std::uint8_t>(*rgb >> shift); };
    return {channel(16), channel(8), channel(0), 255};
}

std::span<const Value> Value::list() const {
    // Anything that is neither a list nor null counts as a list of one, so content may leave out
    // the brackets around a single item. The span points into this value, or at it, and must not
    // outlive it.
    if (kind == Kind::List || kind == Kind::Null) return items;
    return {this, 1};
}

std::span<const Value> Value::list(std::size_t least, std::size_t most) const {
    const auto all = list();
    if (all.size() < least) fail("a list of at least " + std::to_string(least) + " is expected here");
    if (all.size() > most) fail("a list of at most " + std::to_string(most) + " is expected here");
    return all;
}

const std::vector<Value::Entry>& Value::map() const {
    // Null passes as a map with no entries, so a key left empty in the content is not an error
    // here.
    if (!isMap() && kind != Kind::Null) fail("a map is expected here");
    return entries;
}

// The pointer leads into `entries`, so a later `set` or `erase` on this value can leave it
// dangling.
const Value* Value::find(std::string_view key) const {
    const auto found = seq::find(entries, key, &Entry::key);
    return found == entries.end() ? nullptr : &found->value;
}

const Value& Value::operator[](std::string_view key) const {
    if (const Value* found = find(key)) return *found;
    fail("'" + std::string(key) + "' is missing");
}

float Value::numberOr(std::string_view key, float otherwise) const {
    const Value* found = find(key);
    return found ? found->number() : otherwise;
}

std::string Value::textOr(std::string_view key, std::string_view otherwise) const {
    const Value* found = find(key);
    return found ? found->text() : std::string(otherwise);
}

// A known key keeps its place in the order and only its value changes; a new one goes to the end.
void Value::set(std::string_view key, Value value) {
    const auto found = seq::find(entries, key, &Entry::key);
    if (found == entries.end()) {
        entries.push_back({std::string(key), std::move(value)});
    } else {
        found->value = std::move(value);
    }
}

void Value::erase(std::string_view key) {
    std::erase_if(entries, [key](const Entry& entry) { return entry.key == key; });
}

Value Value::take(std::span<const std::string_view> keys) {
    Value taken = blank(Kind::Map);
    for (const std::string_view key : keys) {
        // The value is copied before the erase below destroys the entry that `found` points to.
        // Keys that are missing are left out of the result, so the caller can still tell them from
        // given ones.
        if (const Value* found = find(key)) taken.set(key, *found);
        erase(key);
    }
    return taken;
}

void Value::allowOnly(std::span<const std::string_view> keys) const {
    // The error carries the origin of the entry's value, so it leads to the misspelt key rather
    // than to the start of the map.
    for (const auto& [key, value] : map()) {
        if (seq::find(keys, key) == keys.end()) value.fail("'" + key + "' means nothing here");
    }
}

}  // namespace pinewood::baker
