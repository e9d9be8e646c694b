#pragma once

#include "platform/platform.h"
#include "shell/progress.h"

namespace pinewood {

/// The progress record in the local store: one flat JSON object. No trouble with the store ever stops the
/// game.
class ProgressStore {
public:
    ProgressStore(Store& store, Device& device) : store_(store), device_(device) {}

    /// The stored record, or that of a first run. A key that is missing or unfit has its start value. A store
    /// that makes no sense, or holds an unfit value, is set aside at the first save; one that cannot be read
    /// is left as it is, and nothing is saved. If another copy of the game keeps the store, its record is
    /// read, and this copy saves nothing.
    Progress load();

    /// A failure is reported, leaves the old record whole, and is told in the notice until a save succeeds.
    void save(const Progress& progress);

    /// Why the progress is not being saved, for the parent; empty while saving works.
    std::string_view notice() const;

private:
    void setAside();

    Store& store_;
    Device& device_;
    /// What is wrong with the stored record, which still has the name and must be set aside, not overwritten.
    std::string inTheWay_;
    std::string blocked_;   ///< Why nothing at all is saved in this run.
    bool failing_ = false;  ///< The last save failed; the next one tries again.
};

/// The levels that the map's hand should suggest: those not yet played or, if all are, one half of them.
HandList levelsToSuggest(const Progress& progress);

}  // namespace pinewood
