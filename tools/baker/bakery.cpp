/*
 * Turns a content folder into one pack per package, in stages that build on each other: read the
 * package list, bake drawings and recordings in parallel, read the clip sources, compile them,
 * write the packs. A stage starts only if no fault has been noted so far, while the attempts
 * within a stage go on after a failure, so one run can report several faults. Everything baked or
 * compiled meets in one map under keys of kind and name, from which each package picks by name. An
 * empty result means that the packs were written.
 */
#include "tools/baker/bakery.h"

#include <libxml/parser.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/sequences.h"
#include "tools/baker/clips.h"
#include "tools/baker/drawings.h"
#include "tools/baker/sounds.h"

namespace pinewood::baker {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// Gives an empty list for a folder that does not exist. Sorting is needed because directory
// iteration has no fixed order.
std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view ending) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ending) files.push_back(entry.path());
    }
    seq::sort(files);
    return files;
}

// "drawing:shared/leaf" gives "shared/leaf". Without a colon, find gives npos, which wraps to 0
// when 1 is added, so the whole key comes back.
std::string nameIn(const std::string& key) {
    return key.substr(key.find(':') + 1);
}

class Bakery {
public:
    Bakery(fs::path content, fs::path cache) : content_(std::move(content)), cache_(std::move(cache)) {}

    std::vector<std::string> bakeInto(const fs::path& output) {
        attempt([&] { readPackageList(); });
        if (faults_.empty()) attempt([&] { bakeFiles(); });
        if (faults_.empty()) readClips();
        if (faults_.empty()) compileClips();
        // Runs outside attempt, so a failed write leaves as an exception and does not join the
        // returned faults.
        if (faults_.empty()) writePackages(output);
        return {faults_.begin(), faults_.end()};
    }

private:
    void attempt(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            // Locked only once the work has failed: bakeFile takes this same mutex, which is not
            // recursive, so holding it around work() would deadlock.
            const std::scoped_lock lock(mutex_);
            faults_.insert(error.what());
        }
    }

    void readPackageList() {
        packages_ = Value::load(content_ / "packages.yaml", "");
        for (const auto& [package, folders] : packages_.map()) {
            for (const Value& folder : folders.list()) folders_.insert(folder.text());
        }
    }

    void bakeFile(const fs::path& file, const std::string& variant, const std::function<Entries()>& bake) {
        Blob source = readFile(file);
        // The variant joins the source bytes handed to bakeOnce, so a recording given another
        // speaker counts as different input though its file is unchanged.
        source.insert(source.end(), variant.begin(), variant.end());
        Entries made = bakeOnce(cache_ / file.lexically_relative(content_), source, bake);
        const std::scoped_lock lock(mutex_);
        // merge leaves behind the entries whose keys are already taken, so whatever remains in
        // `made` is a duplicate. The file blamed is the one merged later, which depends on the
        // timing of the workers.
        baked_.merge(made);
        if (!made.empty())
            throw ContentError(file.string() + ":1: another file has '" + nameIn(made.begin()->first) +
                               "' too");
    }

    void bakeFiles() {
        std::vector<std::function<void()>> jobs;
        for (const std::string& folder : folders_) {
            for (const fs::path& file : filesUnder(content_ / folder, ".svg")) {
                // The job runs after these loops have ended, so it must hold copies of file and
                // folder; the inner lambda may refer to them because it is used while the job
                // runs.
                jobs.emplace_back([=, this] { bakeFile(file, "", [&] { return bakeSheet(file, folder); }); });
            }
        }
        const fs::path scriptFile = content_ / "sound/script.yaml";
        const Value script = fs::exists(scriptFile) ? Value::load(scriptFile, "") : Value{};
        for (const fs::path& file : filesUnder(content_ / "sound/recordings", ".opus")) {
            const Value* line = script.find(file.stem().string());
            const std::string speaker = line ? (*line)["speaker"].text() : "";
            // "sound/recordings/level3/hello.opus" becomes "level3/hello", whose first part is
            // what namesOf matches to a package. The script is searched by "hello" alone.
            const std::string name = file.parent_path().filename() / file.stem();
            jobs.emplace_back(
                [=, this] { bakeFile(file, speaker, [&] { return bakeRecording(file, name, speaker); }); });
        }

        // libxml2 wants its global state set up by one thread before several parse at once.
        xmlInitParser();
        std::atomic<std::size_t> next = 0;
        // hardware_concurrency may report 0, hence the minimum of one worker. The workers are
        // declared after `next` and `jobs`, so their destructors join the threads before either
        // goes away, and no baking is under way once this method returns.
        std::vector<std::jthread> workers(std::max(1U, std::thread::hardware_concurrency()));
        for (std::jthread& worker : workers) {
            worker = std::jthread([&] {
                // Each worker claims the next unclaimed index, so no job runs twice and a slow one
                // holds up only its own worker.
                for (std::size_t job = next++; job < jobs.size(); job = next++) attempt(jobs[job]);
            });
        }
    }

    void readClips() {
        for (const auto& [key, blob] : baked_) {
            if (key.starts_with("drawing:")) sources_.drawings.insert(nameIn(key));
        }
        for (const std::string& folder : folders_) {
            for (const fs::path& file : filesUnder(content_ / folder, ".yaml")) {
                // One attempt per file, so that a broken one does not keep the faults of the
                // others from being found.
                attempt([&] { sources_.addFile(file, folder); });
            }
        }
    }

    void compileClips() {
        for (const auto& source : sources_.clips) {
            // A source with "params" is not compiled on its own account here.
            if (!source.second.find("params"))
                attempt([&] { compiler_.compile(source.first, source.second); });
        }
        for (const auto& [name, clip] : compiler_.compiled()) baked_[entryKey("clip", name)] = pack(clip);
    }

    void addWithParts(const std::string& name, Names& names) const {
        const auto clip = compiler_.compiled().find(name);
        // A name already present ends the descent, which visits shared parts once and stops at
        // cycles. A name that is no clip, such as a drawing, is added but has no children to
        // follow.
        if (!names.insert(name).second || clip == compiler_.compiled().end()) return;
        for (const Placement& child : clip->second.children) addWithParts(child.symbol, names);
    }

    /// All in the package's folders, its recordings, and whatever its clips use from elsewhere.
    Names namesOf(const std::string& package, const Value& folders) const {
        // The package's own name counts as a folder too, which brings in recordings kept under
        // that name.
        Names roots{package};
        for (const Value& folder : folders.list()) roots.insert(folder.text());
        Names names;
        for (const auto& [key, blob] : baked_) {
            const std::string name = nameIn(key);
            // Compares the part before the first slash: "level1/tree" belongs to "level1", and the
            // parts of that clip come along even from "shared".
            if (roots.contains(name.substr(0, name.find('/')))) addWithParts(name, names);
        }
        return names;
    }

    /// The first package is the shell's. It is always loaded, so the others leave out what it has.
    void writePackages(const fs::path& output) const {
        Names resident;
        for (const auto& [package, folders] : packages_.map()) {
            const Names names = namesOf(package, folders);
            Entries entries;
            for (const auto& [key, blob] : baked_) {
                // Goes by name, not key, so a drawing and a clip of the same name travel together.
                if (names.contains(nameIn(key)) && !resident.contains(nameIn(key))) entries[key] = blob;
            }
            if (package == packages_.map().front().key) {
                // Set only after the first package's entries are chosen, so that it keeps all of
                // its own while those after it are filtered.
                resident = names;
                for (const fs::path& font : filesUnder(content_ / "font", ".ttf"))
                    entries[entryKey("font", "caption")] = readFile(font);
            }
            writePackage(output / (package + ".pack"), entries);
        }
    }

    fs::path content_;
    fs::path cache_;
    Value packages_;
    Names folders_;
    Sources sources_;
    // Members are built in the order of declaration, so sources_ must stay above the compiler that
    // is given it.
    ClipCompiler compiler_{sources_};

    std::mutex mutex_;  ///< Guards the two below while files are baked.
    Entries baked_;
    std::set<std::string> faults_;
};

}  // namespace

std::vector<std::string> bakeContent(const fs::path& content, const fs::path& cache, const fs::path& output) {
    return Bakery(content, cache).bakeInto(output);
}

}  // namespace pinewood::baker
