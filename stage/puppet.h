#pragma once

#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "stage/clip.h"
#include "stage/skeleton.h"

namespace pinewood {

/// Changes what a character wears, in this pose and all later ones. docs/cast.md lists the slots and pieces.
void dress(Clip& character, std::string_view slot, std::string_view piece);

/// A jointed figure. It acts by its own age, whether or not its parent plays; its children are what it holds
/// and wears.
class Puppet : public Clip {
public:
    Puppet(Stage& stage, const Symbol& symbol);

private:
    friend struct Persona;
    friend void dress(Clip& character, std::string_view slot, std::string_view piece);
    class Painter;

    /// A figure, and the stage's frame in which it began.
    struct Act {
        const Figure* figure = nullptr;
        long start = 0;
    };

    static Persona& personaOf(Clip& character);

    void arrive() override;
    void drawInside(DrawList& list, const DrawContext& context) const override;
    Rect contentBounds() const override;
    bool contentCovers(Point point) const override;
    std::optional<Rect> contentHead() const override;
    Transform jointAt(std::string_view joint, float fraction) const override;

    const Figure& figure() const { return *act_.figure; }
    float ageOf(const Act& act, float fraction) const;
    /// `fraction` may be negative, for a look back.
    Posture postureAt(float fraction) const;
    /// Generous boxes round the head, the body and each limb's end.
    std::vector<Rect> hitBoxes() const;

    /// The drawing of each part in each slot, as `Painter` found it for this figure, outfit and library.
    struct FoundParts {
        /// By part and slot; looked up by views of them, so that a look-up copies nothing.
        struct Order {
            using is_transparent = void;
            using Views = std::pair<std::string_view, std::string_view>;
            template <typename A, typename B>
            bool operator()(const A& a, const B& b) const {
                return Views(a) < Views(b);
            }
        };

        std::tuple<const Figure*, const Persona*, long, int> of{};
        std::map<std::pair<std::string, std::string>, const Drawing*, Order> drawings;
    };

    Act act_;
    Act former_;  ///< The character's pose before this one, if any, out of which it glides.
    std::shared_ptr<const Persona> kept_;  ///< Of its character, if it has one.
    mutable FoundParts
        found_;  ///< Looking the parts up by name, on every picture, would cost more than drawing.
};

}  // namespace pinewood
