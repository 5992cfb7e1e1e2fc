/*
 * Implements three streams: a file stream over C stdio, a read-only view over memory owned
 * elsewhere, and a memory stream that owns and grows a byte vector. The base class builds Size,
 * ReadBuffer and WriteBuffer from the three virtual primitives, and turns short transfers into
 * EStreamError. TMemoryStream keeps its inherited view in step with its vector by calling
 * SetPointer after every write.
 */
#include "png/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#ifndef _WIN32
#include <sys/types.h>
#endif

#include "png/Errors.h"

namespace tintwave::png {

std::int64_t TStream::Size() {
    const std::int64_t position = Position();
    // The end offset is the size. The old position is restored afterwards, and on a file stream
    // each of the three seeks may throw.
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    SetPosition(position);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A zero or negative count does nothing and never throws.
    if (count > 0 && Read(buffer, count) != count) throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count > 0 && Write(buffer, count) != count) throw EStreamError("Stream write error");
}

TCustomMemoryStream::TCustomMemoryStream(const void* data, std::int64_t size) {
    SetPointer(static_cast<const std::uint8_t*>(data), size);
}

void TCustomMemoryStream::SetPointer(const std::uint8_t* data, std::int64_t size) {
    fMemory = data;
    fSize = size;
}

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count) {
    // Takes what remains from the position, clamped to 0..count. With size 10, position 12 and
    // count 5, the clamp gives 0.
    const std::int64_t n =
        std::clamp<std::int64_t>(fSize - fPosition, 0, std::max<std::int64_t>(count, 0));
    if (n > 0) std::memcpy(buffer, fMemory + fPosition, static_cast<std::size_t>(n));
    fPosition += n;
    return n;
}

// The view never writes; returning 0 makes WriteBuffer raise EStreamError.
std::int64_t TCustomMemoryStream::Write(const void*, std::int64_t) { return 0; }

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t from = origin == TSeekOrigin::soBeginning ? 0
                              : origin == TSeekOrigin::soCurrent ? fPosition
                                                                 : fSize;
    // Seeking before the start clamps to 0, but seeking past fSize is allowed; a later Read then
    // returns 0.
    fPosition = std::max<std::int64_t>(from + offset, 0);
    return fPosition;
}

TMemoryStream::TMemoryStream(std::vector<std::uint8_t> bytes) : fBytes(std::move(bytes)) {
    SetPointer(fBytes.data(), static_cast<std::int64_t>(fBytes.size()));
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    // Writing past the end grows the vector, and resize zero-fills any gap left by an earlier seek
    // beyond the end.
    const auto end = static_cast<std::size_t>(fPosition + count);
    if (end > fBytes.size()) fBytes.resize(end);
    std::memcpy(fBytes.data() + fPosition, buffer, static_cast<std::size_t>(count));
    fPosition += count;
    // Resize may move the storage, so the inherited pointer and size are refreshed after every
    // write.
    SetPointer(fBytes.data(), static_cast<std::int64_t>(fBytes.size()));
    return count;
}

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) {
    // fmCreate opens with "w+b", which creates or truncates the file and also allows reads; any
    // other mode opens read-only.
    fFile = std::fopen(fileName.c_str(), mode == TFileMode::fmCreate ? "w+b" : "rb");
    if (!fFile) {
        throw EStreamError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    }
}

TFileStream::~TFileStream() {
    if (fFile) std::fclose(fFile);
}

void TFileStream::Close() {
    // fFile is cleared before fclose, so a throw here leaves no handle for the destructor to close
    // a second time.
    std::FILE* file = std::exchange(fFile, nullptr);
    if (file && std::fclose(file) != 0) {
        throw EStreamError(std::string("Stream write error. ") + std::strerror(errno));
    }
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || !fFile) return 0;
    // fread may move fewer bytes at end of file or on error; ReadBuffer turns that into
    // EStreamError.
    return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), fFile));
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0 || !fFile) return 0;
    return static_cast<std::int64_t>(
        std::fwrite(buffer, 1, static_cast<std::size_t>(count), fFile));
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (!fFile) throw EStreamError("Stream seek error");
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
#ifdef _WIN32
    if (_fseeki64(fFile, offset, whence) != 0) throw EStreamError("Stream seek error");
    return _ftelli64(fFile);
#else
    // fseeko takes offsets beyond 32 bits only with an eight-byte off_t, so the build fails
    // without one.
    static_assert(sizeof(off_t) == 8, "64-bit file offsets");
    if (fseeko(fFile, static_cast<off_t>(offset), whence) != 0) {
        throw EStreamError("Stream seek error");
    }
    return static_cast<std::int64_t>(ftello(fFile));
#endif
}

}  // namespace tintwave::png
