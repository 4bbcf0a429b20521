#pragma once

#include <cstddef>
#include <cstdint>

namespace halvorn {

class Object;

/// Where an object stands in the table of living objects. The default names nothing.
struct ObjectId {
    uint32_t Slot = 0;
    uint32_t Generation = 0;

    /// The object, or null once it is gone.
    Object* Find() const;

    bool operator==(const ObjectId&) const = default;
};

/// Anything that a Handle can point at, and so anything that can own a subscription or a routine.
/// Derive from it, or keep one as a member. Objects are made and destroyed on the main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Identity() const { return _identity; }

    /// How many objects exist, for finding leaks.
    static size_t LivingCount();

protected:
    /// Empties every handle to this object ahead of its destructor.
    void ExpireHandles();

private:
    ObjectId _identity;
};

/// A reference that reads as empty once its object is gone. Whatever outlives a call holds one of these.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _id(object ? static_cast<const Object*>(object)->Identity() : ObjectId{}) {}
    Handle(T& object) : Handle(&object) {}

    /// The object, or null.
    T* Get() const { return static_cast<T*>(_id.Find()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _id.Find() != nullptr; }

    /// True when it was given an object, whether or not that still exists.
    bool WasSet() const { return _id != ObjectId{}; }

    bool operator==(const Handle& other) const { return _id.Find() == other._id.Find(); }

private:
    ObjectId _id;
};

} // namespace halvorn
