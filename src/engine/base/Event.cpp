/*
 * Keeps an event's handlers in order and calls them, while they remain free to change the list.
 * Removal only empties an entry's owner; the entry itself is erased once no call is running, so
 * positions hold during a call.
 */
#include "engine/base/Event.h"

#include "engine/base/Log.h"

#include <deque>

namespace halvorn {

struct EventBase::Subscribers {
    struct Entry {
        Handle<const Object> Owner;
        Invoker Call;
    };

    /// A deque, so that a handler stays where it is while it adds another.
    std::deque<Entry> Entries;
    // Calls in progress, nested ones included: a handler that raises its own event makes this 2,
    // and only the outermost return permits erasing.
    int CallDepth = 0;

    void DropEnded() {
        if (CallDepth == 0)
            std::erase_if(Entries, [](const Entry& entry) { return !entry.Owner; });
    }
};

void EventBase::Add(const Object* owner, Invoker invoker) {
    if (!_subscribers)
        _subscribers = std::make_shared<Subscribers>();
    _subscribers->DropEnded();
    _subscribers->Entries.push_back({owner, std::move(invoker)});
}

void EventBase::Unsubscribe(const Object* owner) {
    if (!_subscribers)
        return;
    for (auto& entry : _subscribers->Entries)
        if (entry.Owner.Get() == owner)
            entry.Owner = nullptr;
}

void EventBase::Clear() {
    // The list is detached first. A call still running holds it too, finds the owners empty and
    // calls nothing more.
    if (const auto subscribers = std::exchange(_subscribers, nullptr))
        for (auto& entry : subscribers->Entries)
            entry.Owner = nullptr;
}

size_t EventBase::SubscriberCount() const {
    if (!_subscribers)
        return 0;
    return std::ranges::count_if(_subscribers->Entries, [](const auto& entry) { return bool(entry.Owner); });
}

void EventBase::Invoke(void* arguments) const {
    // This copy keeps the list alive if a handler destroys the event; from here on no member is
    // touched.
    const auto subscribers = _subscribers;
    if (!subscribers)
        return;
    ++subscribers->CallDepth;
    // The count is fixed beforehand, so handlers added meanwhile wait for the next call.
    for (size_t i = 0, count = subscribers->Entries.size(); i < count; ++i) {
        try {
            if (auto& entry = subscribers->Entries[i]; entry.Owner)
                entry.Call(arguments);
        } catch (...) {
            Log::CurrentException("an event handler");
        }
    }
    --subscribers->CallDepth;
    subscribers->DropEnded();
}

} // namespace halvorn
