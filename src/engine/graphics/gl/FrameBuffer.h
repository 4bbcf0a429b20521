#pragma once

#include "engine/graphics/Image.h"

#include <GLES3/gl3.h>

#include <array>

namespace halvorn {

/// A picture on the device. The world is drawn into a multisampled buffer with depth, and resolved into a plain one
/// that the interface is drawn over.
class FrameBuffer {
public:
    FrameBuffer();
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    /// Clears the multisampled buffer, at this size, and draws into it from now on.
    void Begin(IVec2 size, int samples, const Color& background);
    /// Draws into the plain buffer from now on.
    void Resolve() const;
    void CopyToWindow() const;
    /// With straight alpha.
    Image Read();
    /// How often it has been read so far.
    int ReadCount() const { return _readCount; }

    IVec2 Size() const { return _size; }

private:
    enum Buffer { World, Resolved };
    enum Storage { WorldColor, WorldDepth, ResolvedColor };

    void Allocate() const;
    void Copy(GLuint from, GLuint to) const;

    std::array<GLuint, 2> _buffers{};
    std::array<GLuint, 3> _storage{};
    IVec2 _size{0, 0};
    int _samples = 0;
    int _readCount = 0;
};

} // namespace halvorn
