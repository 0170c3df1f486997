//===- SourceLoader.h - Collects the sources of a compilation ---*- C++ -*-===//
//
// The source loader gathers everything a compilation reads: files named on
// the command line, buffers handed over by a host program, library files and
// the units listed by separate-unit command files. It also knows where to
// look for a library module that the design instantiates without defining:
// each library search directory, with each library extension.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"
#include "slang/text/SourceLocation.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slang {
class SourceManager;
} // namespace slang

namespace slang::driver {

class SourceLoader {
public:
  /// The settings of one unit listed by a separate-unit command file.
  struct UnitSettings {
    std::vector<std::string> includeDirs;
    std::vector<std::string> defines;
    std::optional<std::string> libraryName;
  };

  /// One compilation unit's worth of loaded sources.
  struct LoadedUnit {
    std::vector<SourceBuffer> buffers;
    /// The library files; only the main design has them.
    std::vector<SourceBuffer> libraryBuffers;
    /// Null for the sources of the main design.
    const UnitSettings *settings = nullptr;
  };

  explicit SourceLoader(SourceManager &sourceManager);
  SourceLoader(const SourceLoader &) = delete;
  SourceLoader &operator=(const SourceLoader &) = delete;

  /// A file of the design, read when the sources are loaded.
  void addFiles(std::string_view path);
  /// A buffer already held by the source manager.
  void addBuffer(const SourceBuffer &buffer);
  /// A file whose modules belong to the named library; they are used only
  /// where the design instantiates them.
  void addLibraryFiles(std::string_view libraryName, std::string_view path);
  /// A directory searched for library modules the design leaves undefined.
  void addSearchDirectories(std::string_view path);
  /// An extension tried in the search directories; ".v" and ".sv" are tried
  /// when none is given.
  void addSearchExtension(std::string_view extension);
  /// A unit of its own, with its own include directories and macros.
  void addSeparateUnit(std::vector<std::string> files, UnitSettings settings);

  /// True when any file, buffer or unit has been added (library files and
  /// search directories do not count).
  bool hasSources() const;

  /// Every source, in order: the design's files and buffers in the order
  /// they were added, then the library files, then the files of separate
  /// units. Each file is read once; later calls give the same buffers. Files
  /// that cannot be read are left out and reported by `getErrors`.
  std::vector<SourceBuffer> loadSources();
  /// The same sources grouped by unit: the main design first, then each
  /// separate unit.
  std::vector<LoadedUnit> loadUnits();

  /// Looks for a library module: the first "<dir>/<name><ext>" that exists,
  /// directories and extensions in the order they were added. The file is
  /// read into the default library.
  std::optional<SourceBuffer> findLibraryModule(std::string_view moduleName);

  /// Files that could not be read, as diagnostics.
  const Diagnostics &getErrors() const { return errors; }
  /// The paths of the design's files, in the order they were added.
  const std::vector<std::string> &getFilePaths() const { return filePaths; }

  const SourceLibrary &getDefaultLibrary() const { return defaultLibrary; }
  const SourceLibrary *getLibrary(std::string_view name) const;

private:
  struct Entry {
    /// Empty for a buffer that was handed over.
    std::string path;
    SourceBuffer buffer;
    const SourceLibrary *library = nullptr;
    /// Set once reading the file has failed, so it is reported once.
    bool failed = false;
  };
  struct Unit {
    std::vector<Entry> entries;
    UnitSettings settings;
  };

  const SourceLibrary *getOrAddLibrary(std::string_view name);
  void loadEntries(std::vector<Entry> &entries);
  void loadAll();

  SourceManager &sourceManager;
  SourceLibrary defaultLibrary;
  std::deque<SourceLibrary> libraries;
  std::vector<Entry> designEntries;
  std::vector<Entry> libraryEntries;
  std::deque<Unit> units;
  std::vector<std::string> filePaths;
  std::vector<std::string> searchDirectories;
  std::vector<std::string> searchExtensions;
  Diagnostics errors;
};

} // namespace slang::driver
