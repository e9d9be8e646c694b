/*
 * Parses cue sentences such as `pass 2 play walk on door` into Cue records. readCues splits each
 * item at its commas, and readCue reads a sentence from left to right: conditions, verb, then the
 * objects that readObjects expects for that verb. They share a queue of words and take them off
 * its front, so a word that is left at the end is a fault.
 */
#include "tools/baker/cues.h"

#include <deque>
#include <sstream>

namespace pinewood::baker {
namespace {

using Verb = Cue::Verb;

// Holds the source by reference to report faults through it, so it must not outlive that value.
class Words {
public:
    Words(const Value& source, const std::string& sentence) : source_(source), sentence_(sentence) {
        std::istringstream in(sentence);
        for (std::string word; in >> word;) words_.push_back(word);
    }

    Value next() {
        if (words_.empty()) source_.fail("the cue '" + sentence_ + "' is unfinished");
        Value word = source_.saying(words_.front());
        words_.pop_front();
        return word;
    }

    bool nextIs(std::string_view word) {
        if (words_.empty() || words_.front() != word) return false;
        words_.pop_front();
        return true;
    }

    // Stops before `on`, so that `play on door` has an empty subject and leaves the path to be
    // read.
    std::string optional() { return words_.empty() || words_.front() == "on" ? "" : next().text(); }

    void finish() const {
        if (!words_.empty()) source_.fail("the cue '" + sentence_ + "' has a word too many");
    }

private:
    const Value& source_;
    std::string sentence_;
    std::deque<std::string> words_;
};

void readObjects(Words& words, Cue& cue) {
    // The verbs that return here take no `on`; if one follows, finish reports it as a word too
    // many. Those that break go on to read a path.
    switch (cue.verb) {
        case Verb::Show:
        case Verb::Hide:
            cue.path = words.optional();
            return;
        case Verb::Call:
            // For `effect` the subject is set already, so `effect bell` takes `bell` as the
            // argument, while `call bell` takes it as the subject.
            if (cue.subject.empty()) cue.subject = words.next().text();
            cue.argument = words.optional();
            return;
        case Verb::Repeat:
        case Verb::Passes:
            // The count comes first: `repeat 3 intro` has the count 3 and the subject `intro`.
            cue.count = words.next().integer();
            if (cue.verb == Verb::Repeat) cue.subject = words.next().text();
            return;
        case Verb::Play:
            cue.subject = words.optional();
            break;
        case Verb::Goto:
            cue.subject = words.next().text();
            break;
        case Verb::Input:
            cue.input = readInput(words.next());
            break;
        case Verb::Stop:
            break;
    }
    if (words.nextIs("on")) cue.path = words.next().text();
}

Cue readCue(int frame, Words words) {
    Cue cue{.frame = frame};
    // The conditions may come in either order or be left out. If one is given twice, the later
    // counts.
    while (true) {
        if (words.nextIs("pass")) {
            cue.onlyPass = words.next().integer();
        } else if (words.nextIs("under")) {
            cue.under = words.next().text();
        } else {
            break;
        }
    }
    const Value verb = words.next();
    cue.verb = verb.oneOf<Verb>({{"stop", Verb::Stop},
                                 {"play", Verb::Play},
                                 {"goto", Verb::Goto},
                                 {"input", Verb::Input},
                                 {"show", Verb::Show},
                                 {"hide", Verb::Hide},
                                 {"call", Verb::Call},
                                 {"effect", Verb::Call},
                                 {"repeat", Verb::Repeat},
                                 {"passes", Verb::Passes}});
    if (verb.text() == "effect") cue.subject = "playEffects";
    readObjects(words, cue);
    words.finish();
    return cue;
}

}  // namespace

Input readInput(const Value& word) {
    return word.oneOf<Input>(
        {{"all", Input::All}, {"whole", Input::Whole}, {"children", Input::Children}, {"none", Input::None}});
}

std::vector<Cue> readCues(int frame, const Value& written) {
    std::vector<Cue> cues;
    for (const Value& item : written.list()) {
        // Nothing between two commas makes an empty sentence, which fails as unfinished. A comma
        // at the very end adds no sentence.
        std::istringstream sentences(item.text());
        for (std::string sentence; std::getline(sentences, sentence, ',');)
            cues.push_back(readCue(frame, {item, sentence}));
    }
    return cues;
}

}  // namespace pinewood::baker
