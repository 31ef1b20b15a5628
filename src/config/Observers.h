#pragma once

#include "platform/Subscription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nuvolar::config {

// The subscription type lives with the platform's, so that a service below
// the configuration layer hands out the same kind.
using Subscription = platform::Subscription;

// The listeners of one observable subject. Listeners run in the order they
// subscribed; one may unsubscribe itself (or another) while being notified.
template <typename Event>
class Observers {
public:
    using Listener = std::function<void(const Event&)>;

    Observers() = default;
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;

    [[nodiscard]] Subscription subscribe(Listener listener)
    {
        const std::size_t id = list_->nextId++;
        list_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<List> weak = list_;
        return Subscription([weak, id] {
            if (auto list = weak.lock()) list->remove(id);
        });
    }

    void notify(const Event& event) const
    {
        // A snapshot, so that listeners added or removed meanwhile do not
        // disturb this round; a removed one is not called any more.
        const auto snapshot = list_->entries;
        for (const auto& entry : snapshot) {
            if (list_->contains(entry.id)) (*entry.listener)(event);
        }
    }

    bool empty() const { return list_->entries.empty(); }

private:
    struct Entry {
        std::size_t id;
        std::shared_ptr<Listener> listener;
    };
    struct List {
        std::vector<Entry> entries;
        std::size_t nextId = 1;
        void remove(std::size_t id)
        {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool contains(std::size_t id) const
        {
            for (const auto& e : entries)
                if (e.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace nuvolar::config
