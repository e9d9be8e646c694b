#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>

namespace pinewood {

/// Keeps what was used last, up to a number of bytes. What is handed out stays valid while it is held.
template <typename Key, typename Thing>
class RecentCache {
public:
    explicit RecentCache(std::size_t budget) : budget_(budget) {}

    /// `make` gives the thing, whose `bytes()` is its size. It may use the cache itself.
    template <typename Make>
    std::shared_ptr<Thing> get(const Key& key, Make make) {
        if (const auto found = places_.find(key); found != places_.end()) {
            recent_.splice(recent_.begin(), recent_, found->second);
            return found->second->second;
        }
        auto thing = std::make_shared<Thing>(make());
        held_ += thing->bytes();
        places_[key] = recent_.emplace(recent_.begin(), key, thing);
        while (held_ > budget_ && recent_.size() > 1) {
            held_ -= recent_.back().second->bytes();
            places_.erase(recent_.back().first);
            recent_.pop_back();
        }
        return thing;
    }

    void setBudget(std::size_t budget) { budget_ = budget; }

private:
    using Order = std::list<std::pair<Key, std::shared_ptr<Thing>>>;

    std::size_t budget_;
    std::size_t held_ = 0;
    Order recent_;
    std::map<Key, typename Order::iterator> places_;
};

}  // namespace pinewood
