#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nuvolar::config {

// Ends a subscription when it is destroyed (or reset). It holds only a weak
// link to the subject's listener list, so it may outlive the subject.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset()
    {
        if (cancel_) std::exchange(cancel_, {})();
    }

private:
    std::function<void()> cancel_;
};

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
