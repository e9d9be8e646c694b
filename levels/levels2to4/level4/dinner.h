#pragma once

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// Level 4's first act: clean hands, thanks for the meal, then plates, bottles and apples for everyone.
class Dinner {
public:
    explicit Dinner(Step3_Bramblet& step);

    /// Shows the plates eaten, as on an earlier visit.
    void showDone();
    void open();

    void tap(Clip& tapped);
    void drop();
    /// A sanitizer that lies in its place while held follows the pointer again.
    void onMove();
    /// Points at what the open bubble asks for.
    void onArmed();

private:
    enum class Course { Sanitizer, Prayer, Plates, Bottles, Apples };

    /// A course: a request for each diner's share, brought to them. They are served in a random order, but
    /// whoever asks for another's share has their own last.
    struct Serving {
        Course course;
        std::vector<Request> shares;
        bool loose = false;  ///< Any share may be picked up, and flies back from whoever it is not for.
    };

    /// The prayer and the opening of the tiffin.
    std::vector<Request> rows();
    /// The courses, in the order they come.
    std::vector<Serving> servings();
    const Serving* servingOf(Course course) const;
    /// Of the course, the share of that diner.
    const Request& shareOf(Who who) const;

    void takeSanitizer();
    void passSanitizer();
    void sanitizerDropped();
    void sanitizerDone();

    void beginCourse(Course course);
    void lookAtReceiver(const Request& share) const;
    void randomHint();
    /// The diner first in turn has their share, and shows it in that pose.
    void serve(std::string_view pose);
    void waterDone(Who who);
    void endCourse();

    /// Whose bubble asks for the sanitizer.
    Who asker() const;

    Step3_Bramblet& step_;
    std::vector<Request> rows_;
    std::vector<Serving> servings_;
    Course course_ = Course::Sanitizer;
    std::vector<Who> toServe_;    ///< In their order; of the sanitizer, those who may have it now.
    std::size_t unfinished_ = 0;  ///< Diners who have yet to finish the course.
    int cleanCnt = 0;             ///< Those who have had the sanitizer.
};

}  // namespace pinewood
