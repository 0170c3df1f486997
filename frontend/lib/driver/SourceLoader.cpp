//===- SourceLoader.cpp - Collects the sources of a compilation -----------===//

#include "slang/driver/SourceLoader.h"

#include "slang/text/SourceManager.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"

namespace slang::driver {

SourceLoader::SourceLoader(SourceManager &sourceManager)
    : sourceManager(sourceManager), defaultLibrary("work", true) {}

// The path is only noted here; reading waits for loadAll. The null library leaves the file
// unassigned.
void SourceLoader::addFiles(std::string_view path) {
  designEntries.push_back({std::string(path), {}, nullptr});
  filePaths.emplace_back(path);
}

// With the buffer already filled in, loadEntries passes over this entry and needs no path.
void SourceLoader::addBuffer(const SourceBuffer &buffer) {
  designEntries.push_back({"", buffer, buffer.library});
}

void SourceLoader::addLibraryFiles(std::string_view libraryName,
                                   std::string_view path) {
  libraryEntries.push_back(
      {std::string(path), {}, getOrAddLibrary(libraryName)});
}

void SourceLoader::addSearchDirectories(std::string_view path) {
  searchDirectories.emplace_back(path);
}

void SourceLoader::addSearchExtension(std::string_view extension) {
  // "v" and ".v" name the same extension.
  if (!extension.empty() && extension.front() != '.')
    searchExtensions.push_back("." + std::string(extension));
  else
    searchExtensions.emplace_back(extension);
}

// Files of a unit without a library name get a null library, not the default one.
void SourceLoader::addSeparateUnit(std::vector<std::string> files,
                                   UnitSettings settings) {
  Unit &unit = units.emplace_back();
  unit.settings = std::move(settings);
  const SourceLibrary *library =
      unit.settings.libraryName ? getOrAddLibrary(*unit.settings.libraryName)
                                : nullptr;
  for (std::string &file : files)
    unit.entries.push_back({std::move(file), {}, library});
}

// Library files do not count: on their own they give no design to compile.
bool SourceLoader::hasSources() const {
  return !designEntries.empty() || !units.empty();
}

// Entries keep the returned pointer, so elements of `libraries` must stay at their address when
// more are added.
const SourceLibrary *SourceLoader::getOrAddLibrary(std::string_view name) {
  if (const SourceLibrary *library = getLibrary(name))
    return library;
  return &libraries.emplace_back(std::string(name));
}

// The default library is a separate member and is compared first, so asking for "work" yields it
// and getOrAddLibrary makes no second one.
const SourceLibrary *SourceLoader::getLibrary(std::string_view name) const {
  if (name == defaultLibrary.name)
    return &defaultLibrary;
  for (const SourceLibrary &library : libraries)
    if (library.name == name)
      return &library;
  return nullptr;
}

// Can be run repeatedly: an entry that has its buffer is not read again, and one that failed is
// not reported again.
void SourceLoader::loadEntries(std::vector<Entry> &entries) {
  for (Entry &entry : entries) {
    if (entry.buffer || entry.failed || entry.path.empty())
      continue;
    auto buffer = sourceManager.readSource(entry.path, entry.library);
    if (!buffer) {
      entry.failed = true;
      errors.add(diag::CouldNotOpenFile, SourceLocation::NoLocation)
          << entry.path << buffer.getError().message();
      continue;
    }
    entry.buffer = *buffer;
  }
}

void SourceLoader::loadAll() {
  loadEntries(designEntries);
  loadEntries(libraryEntries);
  for (Unit &unit : units)
    loadEntries(unit.entries);
}

// Flattens the units in order: design files, library files, then the files of each separate unit.
// The unit boundaries and settings are lost.
std::vector<SourceBuffer> SourceLoader::loadSources() {
  std::vector<SourceBuffer> result;
  for (const LoadedUnit &unit : loadUnits()) {
    result.insert(result.end(), unit.buffers.begin(), unit.buffers.end());
    result.insert(result.end(), unit.libraryBuffers.begin(),
                  unit.libraryBuffers.end());
  }
  return result;
}

// The first element is the design with its library files and has null settings unless LoadedUnit
// says otherwise; the separate units follow in the order they were added.
std::vector<SourceLoader::LoadedUnit> SourceLoader::loadUnits() {
  loadAll();
  auto collect = [](const std::vector<Entry> &entries,
                    std::vector<SourceBuffer> &buffers) {
    // Entries that failed to load are left out, so a unit may come back with fewer buffers than
    // files, or none.
    for (const Entry &entry : entries)
      if (entry.buffer)
        buffers.push_back(entry.buffer);
  };

  std::vector<LoadedUnit> result(1);
  collect(designEntries, result.front().buffers);
  collect(libraryEntries, result.front().libraryBuffers);
  for (const Unit &unit : units) {
    LoadedUnit &loaded = result.emplace_back();
    // Points into `units`, so the result must not be used after another separate unit is added.
    loaded.settings = &unit.settings;
    collect(unit.entries, loaded.buffers);
  }
  return result;
}

std::optional<SourceBuffer>
SourceLoader::findLibraryModule(std::string_view moduleName) {
  static constexpr std::string_view defaultExtensions[] = {".v", ".sv"};
  // The defaults apply only when no extension was added; adding ".vh" alone stops the search for
  // both ".v" and ".sv".
  std::vector<std::string_view> extensions(searchExtensions.begin(),
                                           searchExtensions.end());
  if (extensions.empty())
    extensions.assign(std::begin(defaultExtensions),
                      std::end(defaultExtensions));

  for (const std::string &directory : searchDirectories) {
    for (std::string_view extension : extensions) {
      llvm::SmallString<128> path(directory);
      llvm::sys::path::append(path,
                              std::string(moduleName) + std::string(extension));
      // A candidate that does not exist is the normal case and raises no error.
      if (!llvm::sys::fs::is_regular_file(path))
        continue;
      auto buffer =
          sourceManager.readSource(std::string(path.str()), &defaultLibrary);
      if (buffer)
        return *buffer;
      // A file that exists but cannot be read is recorded, and the search moves on to the next
      // candidate.
      errors.add(diag::CouldNotOpenFile, SourceLocation::NoLocation)
          << std::string(path.str()) << buffer.getError().message();
    }
  }
  return std::nullopt;
}

} // namespace slang::driver
