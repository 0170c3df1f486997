//===- SourceLocation.h - Positions in source buffers -----------*- C++ -*-===//
//
// A location is a buffer plus a byte offset into it. Buffers are either real
// text (a file or a caller's string) or macro expansions; the source manager
// knows which and maps expansion locations back to the text they came from.
//
//===----------------------------------------------------------------------===//

#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace slang {

/// Identifies one buffer of a source manager. Zero means "no buffer".
class BufferID {
public:
  constexpr BufferID() = default;
  constexpr explicit BufferID(uint32_t id) : id(id) {}

  constexpr uint32_t getId() const { return id; }
  constexpr bool valid() const { return id != 0; }
  constexpr explicit operator bool() const { return valid(); }

  constexpr bool operator==(const BufferID &) const = default;
  constexpr auto operator<=>(const BufferID &) const = default;

  /// An identity no real buffer ever gets.
  static constexpr BufferID getSentinel() { return BufferID(UINT32_MAX); }

private:
  uint32_t id = 0;
};

class SourceLocation {
public:
  constexpr SourceLocation() = default;
  constexpr SourceLocation(BufferID buffer, size_t offset)
      : bufferId(buffer.getId()), charOffset(static_cast<uint32_t>(offset)) {}

  constexpr BufferID buffer() const { return BufferID(bufferId); }
  constexpr size_t offset() const { return charOffset; }

  /// False for the default location, `NoLocation` and anything else that
  /// names no buffer.
  constexpr bool valid() const {
    return bufferId != 0 && bufferId != BufferID::getSentinel().getId();
  }

  constexpr SourceLocation operator+(ptrdiff_t delta) const {
    return SourceLocation(buffer(), static_cast<size_t>(charOffset + delta));
  }
  constexpr SourceLocation operator-(ptrdiff_t delta) const {
    return SourceLocation(buffer(), static_cast<size_t>(charOffset - delta));
  }
  /// Distance between two locations of the same buffer.
  constexpr ptrdiff_t operator-(SourceLocation other) const {
    return static_cast<ptrdiff_t>(charOffset) -
           static_cast<ptrdiff_t>(other.charOffset);
  }

  constexpr bool operator==(const SourceLocation &) const = default;
  constexpr auto operator<=>(const SourceLocation &) const = default;

  static const SourceLocation NoLocation;

private:
  uint32_t bufferId = 0;
  uint32_t charOffset = 0;
};

inline constexpr SourceLocation SourceLocation::NoLocation{
    BufferID::getSentinel(), UINT32_MAX};

class SourceRange {
public:
  constexpr SourceRange() = default;
  constexpr SourceRange(SourceLocation start, SourceLocation end)
      : startLoc(start), endLoc(end) {}

  constexpr SourceLocation start() const { return startLoc; }
  constexpr SourceLocation end() const { return endLoc; }

  constexpr bool operator==(const SourceRange &) const = default;

  static const SourceRange NoLocation;

private:
  SourceLocation startLoc;
  SourceLocation endLoc;
};

inline constexpr SourceRange SourceRange::NoLocation{
    SourceLocation::NoLocation, SourceLocation::NoLocation};

/// A named library that source files belong to.
struct SourceLibrary {
  std::string name;
  bool isDefault = false;

  SourceLibrary() = default;
  explicit SourceLibrary(std::string name, bool isDefault = false)
      : name(std::move(name)), isDefault(isDefault) {}
};

/// The text of one buffer as handed out by the source manager. The text is
/// followed by a NUL byte that is not part of `data`.
struct SourceBuffer {
  std::string_view data;
  const SourceLibrary *library = nullptr;
  BufferID id;

  explicit operator bool() const { return id.valid(); }
};

} // namespace slang
