/*
 * Holds a multisampled colour and depth buffer and a plain colour buffer of the same size. A
 * picture goes through Begin, the draws, and Resolve, after which it can be drawn over, copied to
 * the window or read back. Storage is made again when the size or sample count asked for changes.
 * Colours stay multiplied by alpha throughout, and Read alone divides them again.
 */
#include "engine/graphics/gl/FrameBuffer.h"

namespace halvorn {

FrameBuffer::FrameBuffer() {
    glGenFramebuffers(std::ssize(_buffers), _buffers.data());
    glGenRenderbuffers(std::ssize(_storage), _storage.data());
}

FrameBuffer::~FrameBuffer() {
    glDeleteFramebuffers(std::ssize(_buffers), _buffers.data());
    glDeleteRenderbuffers(std::ssize(_storage), _storage.data());
}

void FrameBuffer::Allocate() const {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // More samples than the device offers would be an error, and 0 means plain storage. _samples
    // keeps the number asked for: with 8 asked and 4 offered, Begin still sees 8 next time and
    // does not allocate again.
    const int samples = _samples > 1 ? std::min(_samples, mostSamples) : 0;
    const auto attach = [&](Buffer buffer, GLenum place, Storage storage, GLenum format) {
        glBindRenderbuffer(GL_RENDERBUFFER, _storage[storage]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, buffer == World ? samples : 0, format, _size.x, _size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, _buffers[buffer]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, place, GL_RENDERBUFFER, _storage[storage]);
    };
    attach(World, GL_COLOR_ATTACHMENT0, WorldColor, GL_RGBA8);
    attach(World, GL_DEPTH_ATTACHMENT, WorldDepth, GL_DEPTH_COMPONENT24);
    attach(Resolved, GL_COLOR_ATTACHMENT0, ResolvedColor, GL_RGBA8);
}

void FrameBuffer::Begin(IVec2 size, int samples, const Color& background) {
    if (size != _size || samples != _samples) {
        _size = size;
        _samples = samples;
        Allocate();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _buffers[World]);
    glViewport(0, 0, size.x, size.y);
    // Multiplied by alpha like everything drawn later: red at alpha 0.5 clears to (0.5, 0, 0,
    // 0.5).
    const Vec3 color = background.Rgb() * background.a;
    glClearColor(color.r, color.g, color.b, background.a);
    // The clear obeys the depth mask, which a blended item may have left off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameBuffer::Copy(GLuint from, GLuint to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // OpenGL ES resolves samples only between equal rectangles and formats, which is why both
    // colour buffers are RGBA8 at _size.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameBuffer::Resolve() const {
    Copy(_buffers[World], _buffers[Resolved]);
    // A tiled device then need not write the samples out to memory.
    const std::array<GLenum, 2> spent{GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Copy has left the multisampled buffer bound for reading. Its contents are undefined from
    // here until Begin clears it.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, std::ssize(spent), spent.data());
}

void FrameBuffer::CopyToWindow() const {
    Copy(_buffers[Resolved], 0);
}

Image FrameBuffer::Read() {
    ++_readCount;
    Image image(_size);
    const std::span<std::uint8_t> bytes = image.Bytes();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _buffers[Resolved]);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    for (size_t pixel = 0; pixel < bytes.size(); pixel += 4) {
        const int alpha = bytes[pixel + 3];
        // Alpha 0 would divide by zero and 255 needs no change. A value of 64 at alpha 128 becomes
        // 127. Additive blending can leave a colour above its alpha, as 200 at 100, which would
        // give 510 without the limit.
        for (size_t channel = pixel; alpha > 0 && alpha < 255 && channel < pixel + 3; ++channel)
            bytes[channel] = static_cast<std::uint8_t>(std::min(bytes[channel] * 255 / alpha, 255));
    }
    return image;
}

} // namespace halvorn
