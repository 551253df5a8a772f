#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace hl {

using ConnectionId = uint32_t;

// A typed announcement with any number of listeners. Handlers run in the order they were
// connected, so the order of a run's start can be read where they are connected. Emitting
// allocates nothing; a handler may disconnect itself or others while the signal is emitting
// (they are skipped from then on and removed once the outermost emit returns).
template <class... Args> class Signal {
public:
    ConnectionId connect(std::function<void(Args...)> handler) {
        const ConnectionId id = ++lastId_;
        // While emitting, the running handler lives in slots_: it must not move under it.
        (depth_ > 0 ? pending_ : slots_).push_back({id, std::move(handler)});
        return id;
    }

    // Unknown or already removed ids are ignored.
    void disconnect(ConnectionId id) {
        for (auto* list : {&slots_, &pending_})
            for (auto& s : *list)
                if (s.id == id) {
                    s.id = 0;
                    dirty_ = true;
                }
        if (depth_ == 0) compact();
    }

    void disconnectAll() {
        for (auto& s : slots_) s.id = 0;
        pending_.clear();
        dirty_ = true;
        if (depth_ == 0) compact();
    }

    // Handlers connected while emitting wait for the next emit.
    void emit(Args... args) {
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i)
            if (slots_[i].id != 0) slots_[i].fn(args...);
        if (--depth_ == 0 && (dirty_ || !pending_.empty())) compact();
    }

    size_t size() const {
        size_t n = 0;
        for (auto* list : {&slots_, &pending_})
            for (auto& s : *list) n += s.id != 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        ConnectionId id;
        std::function<void(Args...)> fn;
    };
    void compact() {
        for (auto& s : pending_) slots_.push_back(std::move(s));
        pending_.clear();
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
        dirty_ = false;
    }
    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    ConnectionId lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace hl
