#pragma once

#include <memory>

namespace halvorn {

class GpuObject;

/// Ties a mesh, texture or shader to its copy on the graphics device, which is made when it is first drawn and
/// freed once its owner is gone. Copying the owner does not share the device's copy.
class GpuCopy {
public:
    GpuCopy() = default;
    GpuCopy(const GpuCopy&) {}
    GpuCopy& operator=(const GpuCopy&) {
        IsStale = true;
        return *this;
    }

    mutable std::shared_ptr<GpuObject> Resident;
    /// The owner has changed since the copy was made.
    mutable bool IsStale = true;
};

/// Lends something that outlives its borrower, such as an asset, to an interface that shares ownership.
template <class T>
std::shared_ptr<T> Borrowed(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

} // namespace halvorn
