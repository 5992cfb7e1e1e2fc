#pragma once
// Byte streams the codec reads from and writes to.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tintwave::png {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
  public:
    virtual ~TStream() = default;

    // Return the bytes actually moved (fewer at the end of the data).
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // Returns the new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    virtual std::int64_t Size();

    // Raise EStreamError unless every byte is moved.
    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
};

// A stream over memory that the reader may use in place. This base only views memory owned
// elsewhere and refuses writes.
class TCustomMemoryStream : public TStream {
  public:
    TCustomMemoryStream() = default;
    TCustomMemoryStream(const void* data, std::int64_t size);

    const std::uint8_t* Memory() const { return fMemory; }
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return fSize; }

  protected:
    void SetPointer(const std::uint8_t* data, std::int64_t size);

    const std::uint8_t* fMemory = nullptr;
    std::int64_t fSize = 0;
    std::int64_t fPosition = 0;
};

// A growable memory stream that owns its bytes.
class TMemoryStream : public TCustomMemoryStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes);

    std::int64_t Write(const void* buffer, std::int64_t count) override;
    const std::vector<std::uint8_t>& Bytes() const { return fBytes; }

  private:
    std::vector<std::uint8_t> fBytes;
};

enum class TFileMode { fmCreate, fmOpenRead };

class TFileStream : public TStream {
  public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // Writes out what is buffered and closes the file; raises EStreamError when that fails
    // (a full disk). The destructor closes a file not closed yet and cannot report.
    void Close();

  private:
    std::FILE* fFile = nullptr;
};

}  // namespace tintwave::png
