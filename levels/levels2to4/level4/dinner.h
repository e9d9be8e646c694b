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

    enum class Course { Sanitizer, Prayer, Plates, Bottles, Apples };

private:
    void takeSanitizer();
    void passSanitizer();
    void sanitizerDropped();
    void sanitizerDone();

    void beginCourse(Course course, std::vector<Who> first, std::vector<Who> last = {});
    void lookAtReceiver() const;
    void randomHint();
    Request request();
    void serve(const std::string& item);
    void waterDone(Who who);
    void endCourse();

    /// Whose bubble shows the current request.
    Who asker() const;

    Step3_Bramblet& step_;
    Course course_ = Course::Sanitizer;
    std::vector<Who> toServe_;    ///< In their order; of the sanitizer, those who may have it now.
    std::size_t unfinished_ = 0;  ///< Diners who have yet to finish the course.
    int cleanCnt = 0;             ///< Those who have had the sanitizer.
};

}  // namespace pinewood
