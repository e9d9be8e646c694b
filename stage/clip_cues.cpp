// What a clip does when it shows a frame.

#include "platform/sequences.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

/// Cues that send clips to each other's frames without end are stopped at this depth.
constexpr int kDeepestCue = 48;

void replace(std::string& text, std::string_view word, const std::string& value) {
    if (const std::size_t at = text.find(word); at != std::string::npos) text.replace(at, word.size(), value);
}

}  // namespace

/// The cues of one frame. They see the clip's ancestors as they were when the frame was reached, so a cue can
/// follow one that has removed the clip.
class Clip::CueRun {
public:
    explicit CueRun(Clip& clip) : clip_(clip), pass_(clip.passes_ + 1) {
        for (Clip* up = &clip; up; up = up->parent_) line_.push_back(up);
        if (!clip.parent_) return;
        parentLabel_ = clip.parent_->currentLabel();
        parentName_ = clip.parent_->name;
    }

    /// False if the frame's other cues are to be skipped.
    bool run(const Cue& cue) {
        if (cue.onlyPass != 0 && cue.onlyPass != pass_) return true;
        if (!cue.under.empty() && cue.under != parentLabel_) return true;
        if (cue.verb == Cue::Verb::Repeat || cue.verb == Cue::Verb::Passes) return countPass(cue);
        if (cue.verb == Cue::Verb::Call) {
            call(cue.subject, filledIn(cue.argument));
        } else if (Clip* aim = clipAt(cue.path)) {
            direct(*aim, cue);
        }
        return true;
    }

private:
    bool countPass(const Cue& cue) {
        if (++clip_.passes_ >= cue.count) {
            clip_.passes_ = 0;
            return true;
        }
        if (cue.verb == Cue::Verb::Repeat) clip_.gotoAndPlay(cue.subject);
        return false;
    }

    void call(const std::string& callback, const std::string& argument) const {
        for (const Clip* owner : line_) {
            const auto found = owner->callbacks_.find(callback);
            if (found == owner->callbacks_.end()) continue;
            if (!owner->isDiscarded()) found->second(argument);
            return;
        }
        clip_.reportMissing("owner with the callback", callback);
    }

    void direct(Clip& aim, const Cue& cue) const {
        const std::string frame = filledIn(cue.subject);
        switch (cue.verb) {
            case Cue::Verb::Stop:
                return aim.stop();
            case Cue::Verb::Play:
                return frame.empty() ? aim.play() : aim.gotoAndPlay(frame);
            case Cue::Verb::Goto:
                if (frame == "next" || frame == "previous") return aim.step(frame == "next" ? 1 : -1);
                return aim.gotoAndStop(frame);
            case Cue::Verb::Input:
                return aim.setInput(cue.input);
            case Cue::Verb::Show:
                return aim.show();
            case Cue::Verb::Hide:
                return aim.hide();
            default:
                return;
        }
    }

    /// Follows a path that may begin with "owner" or with any number of "parent".
    Clip* clipAt(std::string_view path) const {
        const auto takeOff = [&path](std::string_view word) {
            if (path.substr(0, path.find('.')) != word) return false;
            path.remove_prefix(std::min(path.size(), word.size() + 1));
            return true;
        };
        std::size_t up = 0;
        if (takeOff("owner")) {
            for (up = 1; up < line_.size() && line_[up]->callbacks_.empty();) ++up;
        }
        while (takeOff("parent")) ++up;
        if (up < line_.size()) return path.empty() ? line_[up] : &(*line_[up])[path];
        clip_.reportMissing("ancestor that holds", path);
        return nullptr;
    }

    std::string filledIn(std::string text) const {
        replace(text, "$label", parentLabel_);
        replace(text, "$name", parentName_);
        replace(text, "$self", clip_.name);
        return text;
    }

    Clip& clip_;
    int pass_;
    std::vector<Clip*> line_;  ///< The clip, its parent, and so on up.
    std::string parentLabel_;
    std::string parentName_;
};

void Clip::runCues() {
    const std::vector<Cue>& all = description().cues;
    const auto first = seq::lowerBound(all, frame_, &Cue::frame);
    const std::span cues(all.data() + (first - all.begin()),
                         static_cast<std::size_t>(seq::upperBound(all, frame_, &Cue::frame) - first));
    if (cues.empty() || isDiscarded()) return;
    if (stage_.cueDepth_ == kDeepestCue) return reportMissing("end to its", "cues");

    ++stage_.cueDepth_;
    CueRun run(*this);
    for (const Cue& cue : cues) {
        if (!run.run(cue)) break;
    }
    --stage_.cueDepth_;
}

}  // namespace pinewood
