#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace pinewood::baker {

/// A fault in the content; its message begins with the file and line.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A piece of YAML that remembers where it was written, however it is copied and merged.
/// Every accessor throws ContentError if the value is not of that shape.
class Value {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    static Value load(const std::filesystem::path& file, const std::string& folder);

    Kind kind = Kind::Null;
    std::string scalar;
    std::vector<Value> items;
    std::vector<Entry> entries;
    std::string folder;  ///< The content folder in which the names in it are looked up first.
    std::string origin;  ///< "file:line".

    [[noreturn]] void fail(const std::string& problem) const;

    /// New values that are blamed on this one.
    Value blank(Kind newKind) const;
    Value saying(std::string text) const;

    bool isScalar() const { return kind == Kind::Scalar; }
    bool isMap() const { return kind == Kind::Map; }

    const std::string& text() const;
    float number() const;
    int integer() const;
    bool flag() const;
    Point point() const;
    Rect rect() const;
    Colour colour() const;
    /// The items of a list; anything else is a list of itself, and null an empty one.
    std::span<const Value> list() const;
    /// A list of so many items.
    std::span<const Value> list(std::size_t least, std::size_t most) const;
    const std::vector<Entry>& map() const;

    /// The meaning of a word, from a table of the words that are allowed.
    template <typename T>
    T oneOf(std::initializer_list<std::pair<std::string_view, T>> words) const {
        std::string allowed;
        for (const auto& [word, meaning] : words) {
            if (word == text()) return meaning;
            allowed.append(" ").append(word);
        }
        fail("'" + text() + "' is none of:" + allowed);
    }

    const Value* find(std::string_view key) const;
    const Value& operator[](std::string_view key) const;
    float numberOr(std::string_view key, float otherwise) const;
    std::string textOr(std::string_view key, std::string_view otherwise = "") const;

    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    /// Moves the entries with these keys into a new map.
    Value take(std::span<const std::string_view> keys);
    /// Fails on any key but these.
    void allowOnly(std::span<const std::string_view> keys) const;
};

struct Value::Entry {
    std::string key;
    Value value;
};

}  // namespace pinewood::baker
