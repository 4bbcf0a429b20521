#pragma once

namespace halvorn {

/// Gives T a static `Instance()`: a pointer that the object sets when it is made and clears when it goes.
/// While one exists, a second is not published. Instances are used on the main thread.
template <class T>
class Singleton {
public:
    /// The one that exists, or null.
    static T* Instance() { return static_cast<T*>(_instance); }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    /// Chooses the constructor that leaves publishing to a later call of PublishInstance.
    struct Unpublished {};

    Singleton() { PublishInstance(); }
    explicit Singleton(Unpublished) {}
    ~Singleton() { WithdrawInstance(); }

    void PublishInstance() {
        if (!_instance)
            _instance = this;
    }

    void WithdrawInstance() {
        if (_instance == this)
            _instance = nullptr;
    }

private:
    static inline Singleton* _instance = nullptr;
};

} // namespace halvorn
