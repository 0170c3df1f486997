//===- SourceManager.h - Owner of all source text ---------------*- C++ -*-===//
//
// The source manager owns every buffer the front end reads: files from disk,
// caller-supplied text and the virtual buffers of macro expansions. It answers
// file/line/column questions about locations, remembers where files were
// included from and which macro produced an expansion location, and searches
// the include directories.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/text/SourceLocation.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/ErrorOr.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace slang {

class SourceManager {
public:
  SourceManager();
  SourceManager(const SourceManager &) = delete;
  SourceManager &operator=(const SourceManager &) = delete;

  /// Registers text under the given name. The name need not be unique or
  /// non-empty; it is reported as the buffer's file name.
  SourceBuffer assignText(std::string_view path, std::string_view text,
                          SourceLocation includedFrom = SourceLocation(),
                          const SourceLibrary *library = nullptr);
  /// Registers text under a generated unique name.
  SourceBuffer assignText(std::string_view text,
                          SourceLocation includedFrom = SourceLocation(),
                          const SourceLibrary *library = nullptr);

  /// Reads a file from disk. Reading the same file again gives a new buffer
  /// over the same text.
  llvm::ErrorOr<SourceBuffer>
  readSource(const std::filesystem::path &path,
             const SourceLibrary *library = nullptr);

  /// Finds and reads an included file. Quoted includes search the directory
  /// of the including file, then the user directories, then the working
  /// directory, then the system directories; system includes search the
  /// system directories and then the user directories.
  llvm::ErrorOr<SourceBuffer> readHeader(
      std::string_view path, SourceLocation includedFrom,
      const SourceLibrary *library, bool isSystemPath,
      std::span<const std::filesystem::path> additionalIncludePaths = {});

  /// Adds a directory searched by quoted includes. A directory that does not
  /// exist is rejected with an error code.
  std::error_code addUserDirectories(std::string_view path);
  /// Adds a directory searched by system (`<...>`) includes.
  std::error_code addSystemDirectories(std::string_view path);

  /// Files read from disk are named by their path relative to the working
  /// directory unless this is set, in which case they keep the path as
  /// written.
  void setDisableProximatePaths(bool set) { disableProximatePaths = set; }
  bool getDisableProximatePaths() const { return disableProximatePaths; }

  /// Creates the location of a token that a macro body contributed to an
  /// expansion. Offsets within the new buffer equal offsets within the
  /// buffer of `originalLoc`.
  SourceLocation createExpansionLoc(SourceLocation originalLoc,
                                    SourceRange expansionRange,
                                    std::string_view macroName);
  SourceLocation createExpansionLoc(SourceLocation originalLoc,
                                    SourceRange expansionRange,
                                    const char *macroName) {
    return createExpansionLoc(originalLoc, expansionRange,
                              std::string_view(macroName));
  }
  /// Creates the location of a token that a macro argument contributed.
  SourceLocation createExpansionLoc(SourceLocation originalLoc,
                                    SourceRange expansionRange,
                                    bool isMacroArg);

  /// Records a `line directive at `location` saying that the line after the
  /// directive is line `lineNum` of file `name`.
  void addLineDirective(SourceLocation location, size_t lineNum,
                        std::string_view name, uint8_t level);

  std::string_view getSourceText(BufferID buffer) const;
  /// The reported file name, after `line directives; macro locations are
  /// first mapped to the file text they came from.
  std::string_view getFileName(SourceLocation location) const;
  /// The name the buffer was created with, ignoring `line directives.
  std::string_view getRawFileName(BufferID buffer) const;
  /// The absolute path of a buffer read from disk, empty otherwise.
  const std::filesystem::path &getFullPath(BufferID buffer) const;
  size_t getLineNumber(SourceLocation location) const;
  size_t getRawLineNumber(SourceLocation location) const;
  /// One-based byte column.
  size_t getColumnNumber(SourceLocation location) const;

  SourceLocation getIncludedFrom(BufferID buffer) const;
  /// The include locations of a buffer, innermost first.
  llvm::SmallVector<SourceLocation, 4> getIncludeStack(BufferID buffer) const;
  const SourceLibrary *getLibraryFor(BufferID buffer) const;

  bool isFileLoc(SourceLocation location) const;
  bool isMacroLoc(SourceLocation location) const;
  bool isMacroArgLoc(SourceLocation location) const;
  bool isIncludedFileLoc(SourceLocation location) const;

  /// The location of the macro usage (or of the formal argument in the
  /// body) that produced an expansion location.
  SourceLocation getExpansionLoc(SourceLocation location) const;
  SourceRange getExpansionRange(SourceLocation location) const;
  /// Where the text of an expansion location was written: the macro body or
  /// the actual argument.
  SourceLocation getOriginalLoc(SourceLocation location) const;
  SourceLocation getFullyOriginalLoc(SourceLocation location) const;
  SourceLocation getFullyExpandedLoc(SourceLocation location) const;
  /// Maps a location to the file text that best shows it: arguments go to
  /// where they were written, body tokens to the usage of the macro.
  SourceLocation getFileLocation(SourceLocation location) const;
  /// The name of the macro of an expansion location; empty for argument
  /// expansions and file locations.
  std::string_view getMacroName(SourceLocation location) const;

  /// A key that orders buffers by the order in which they were created.
  uint64_t getSortKey(BufferID buffer) const;
  /// True when `left` comes before `right` in the order of the text read.
  bool isBeforeInCompilationUnit(SourceLocation left,
                                 SourceLocation right) const;

  std::vector<BufferID> getAllBuffers() const;
  const std::vector<std::filesystem::path> &getUserDirectories() const {
    return userDirectories;
  }
  const std::vector<std::filesystem::path> &getSystemDirectories() const {
    return systemDirectories;
  }

private:
  struct FileData {
    std::string name;
    std::filesystem::path fullPath;
    std::vector<char> mem;
    mutable std::vector<uint32_t> lineOffsets;
    std::string_view text() const {
      return std::string_view(mem.data(), mem.size() - 1);
    }
  };
  struct LineDirective {
    std::string name;
    size_t rawLine;
    size_t lineNum;
    uint8_t level;
  };
  struct FileInfo {
    const FileData *data;
    SourceLocation includedFrom;
    const SourceLibrary *library;
    uint64_t sortKey;
  };
  struct ExpansionInfo {
    SourceLocation originalLoc;
    SourceRange expansionRange;
    std::string_view macroName;
    bool isMacroArg;
  };
  using BufferEntry = std::variant<FileInfo, ExpansionInfo>;

  const FileInfo *getFileInfo(BufferID buffer) const;
  const std::vector<LineDirective> *getLineDirectives(BufferID buffer) const;
  const ExpansionInfo *getExpansionInfo(BufferID buffer) const;
  const std::vector<uint32_t> &getLineOffsets(const FileData &data) const;
  SourceBuffer createBuffer(const FileData *data, SourceLocation includedFrom,
                            const SourceLibrary *library);
  const FileData *cacheFile(const std::filesystem::path &fullPath,
                            std::string name, std::vector<char> mem);
  llvm::ErrorOr<SourceBuffer> openCached(const std::filesystem::path &path,
                                         SourceLocation includedFrom,
                                         const SourceLibrary *library);
  std::string makeName(const std::filesystem::path &path) const;

  // Every macro expansion adds an entry, so the table grows in chunks
  // rather than being copied as it grows; the rare `line directives live
  // beside it.
  std::deque<BufferEntry> bufferEntries;
  llvm::DenseMap<uint32_t, std::vector<LineDirective>> lineDirectives;
  std::deque<FileData> fileData;
  llvm::StringMap<const FileData *> fileCache;
  llvm::StringMap<char> macroNames;
  std::vector<std::filesystem::path> userDirectories;
  std::vector<std::filesystem::path> systemDirectories;
  uint64_t nextSortKey = 1;
  uint32_t unnamedBufferCount = 0;
  bool disableProximatePaths = false;
};

} // namespace slang
