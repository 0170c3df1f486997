//===- SourceManager.cpp - Owner of all source text -----------------------===//

#include "slang/text/SourceManager.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace slang {

// Owns the source text and translates locations between files, includes and macro expansions. Each
// entry in bufferEntries is either a file buffer or an expansion buffer, and a BufferID is the
// index of its entry. File text lives in FileData, which several buffers can share when one file
// is opened repeatedly. Most queries first reduce a location to a file with getFileLocation and
// then use the line offsets and line directives of that file.
SourceManager::SourceManager() {
  // Buffer zero is never handed out: a zero identity means "no buffer".
  bufferEntries.emplace_back(ExpansionInfo{});
}

// The id is the index the new entry is about to get, so it must be taken before emplace_back. Each
// call makes a new buffer, even for the same data, because every inclusion needs its own
// includedFrom and sort key.
SourceBuffer SourceManager::createBuffer(const FileData *data,
                                         SourceLocation includedFrom,
                                         const SourceLibrary *library) {
  BufferID id(static_cast<uint32_t>(bufferEntries.size()));
  bufferEntries.emplace_back(
      FileInfo{data, includedFrom, library, nextSortKey++});
  return SourceBuffer{data->text(), library, id};
}

SourceBuffer SourceManager::assignText(std::string_view path,
                                       std::string_view text,
                                       SourceLocation includedFrom,
                                       const SourceLibrary *library) {
  // Buffers keep a pointer to this entry, so fileData must not move its elements as it grows. The
  // entry is not put into fileCache, so opening the same path later still goes to the disk.
  FileData &data = fileData.emplace_back();
  data.name = std::string(path);
  // Room for the text and its terminating NUL, so that push_back does not reallocate.
  data.mem.reserve(text.size() + 1);
  data.mem.assign(text.begin(), text.end());
  data.mem.push_back('\0');
  return createBuffer(&data, includedFrom, library);
}

SourceBuffer SourceManager::assignText(std::string_view text,
                                       SourceLocation includedFrom,
                                       const SourceLibrary *library) {
  // The running count keeps the names of unnamed buffers distinct.
  std::string name =
      "<unnamed_buffer" + std::to_string(unnamedBufferCount++) + ">";
  return assignText(name, text, includedFrom, library);
}

// Prefers a path relative to the current directory and falls back to the path as given if that
// cannot be computed.
std::string SourceManager::makeName(const fs::path &path) const {
  if (disableProximatePaths)
    return path.string();
  std::error_code ec;
  fs::path relative = fs::proximate(path, ec);
  if (ec)
    return path.string();
  return relative.string();
}

const SourceManager::FileData *
SourceManager::cacheFile(const fs::path &fullPath, std::string name,
                         std::vector<char> mem) {
  FileData &data = fileData.emplace_back();
  data.name = std::move(name);
  data.fullPath = fullPath;
  data.mem = std::move(mem);
  // The key is the full path, the same string that openCached looks up; a different spelling here
  // would make the cache miss.
  fileCache[fullPath.string()] = &data;
  return &data;
}

// Reads a file at most once per normalized absolute path; later calls get a new buffer over the
// cached text without touching the disk. Failures are not cached, so a file that appears later can
// still be opened.
llvm::ErrorOr<SourceBuffer>
SourceManager::openCached(const fs::path &path, SourceLocation includedFrom,
                          const SourceLibrary *library) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec)
    return ec;
  // Purely textual: "a/../b.sv" and "b.sv" share one entry, but symbolic links are not resolved.
  fs::path fullPath = absolute.lexically_normal();
  auto it = fileCache.find(fullPath.string());
  if (it != fileCache.end())
    return createBuffer(it->second, includedFrom, library);

  // On some platforms a directory can be opened as a stream, so it is ruled out before reading.
  if (fs::is_directory(fullPath, ec))
    return std::make_error_code(std::errc::is_a_directory);
  // Binary mode prevents newline translation, so offsets in the buffer equal byte offsets in the
  // file.
  std::ifstream stream(fullPath, std::ios::binary);
  if (!stream)
    return std::make_error_code(std::errc::no_such_file_or_directory);
  std::vector<char> mem((std::istreambuf_iterator<char>(stream)),
                        std::istreambuf_iterator<char>());
  if (stream.bad())
    return std::make_error_code(std::errc::io_error);
  // Terminates the text with NUL, as assignText does.
  mem.push_back('\0');

  const FileData *data = cacheFile(fullPath, makeName(path), std::move(mem));
  return createBuffer(data, includedFrom, library);
}

llvm::ErrorOr<SourceBuffer>
SourceManager::readSource(const fs::path &path, const SourceLibrary *library) {
  return openCached(path, SourceLocation(), library);
}

// Tries directories in order and returns the first header that opens. A quoted name searches the
// includer's directory, user directories, additional paths, the current directory and then system
// directories. A system name searches only system and then user directories.
llvm::ErrorOr<SourceBuffer>
SourceManager::readHeader(std::string_view path, SourceLocation includedFrom,
                          const SourceLibrary *library, bool isSystemPath,
                          std::span<const fs::path> additionalIncludePaths) {
  fs::path name(path);
  if (name.empty())
    return std::make_error_code(std::errc::no_such_file_or_directory);
  // An absolute name bypasses the search, so its own error reaches the caller.
  if (name.is_absolute())
    return openCached(name, includedFrom, library);

  std::error_code ec;
  // Any failure, including a file that exists but cannot be read, counts as "not here" and lets
  // the search go on. That is why an unsuccessful search ends in no_such_file_or_directory.
  auto tryDir = [&](const fs::path &dir) -> std::optional<SourceBuffer> {
    fs::path candidate = dir.empty() ? name : dir / name;
    if (!fs::is_regular_file(candidate, ec))
      return std::nullopt;
    auto buffer = openCached(candidate, includedFrom, library);
    if (!buffer)
      return std::nullopt;
    return *buffer;
  };

  auto searchList =
      [&](const std::vector<fs::path> &dirs) -> std::optional<SourceBuffer> {
    for (const fs::path &dir : dirs)
      if (auto buffer = tryDir(dir))
        return buffer;
    return std::nullopt;
  };

  if (!isSystemPath) {
    // The directory of the including file, named as it was read, so that
    // relative names of nested includes stay relative.
    if (const FileInfo *info =
            getFileInfo(getFileLocation(includedFrom).buffer())) {
      // Text from assignText has no full path, so its given name supplies the directory.
      fs::path includer(info->data->fullPath.empty()
                            ? fs::path(info->data->name)
                            : info->data->fullPath);
      // A bare name such as "top.sv" has no parent path and adds no directory here.
      if (includer.has_parent_path())
        if (auto buffer = tryDir(includer.parent_path()))
          return *buffer;
    }
    if (auto buffer = searchList(userDirectories))
      return *buffer;
    for (const fs::path &dir : additionalIncludePaths)
      if (auto buffer = tryDir(dir))
        return *buffer;
    // An empty directory makes tryDir use the name alone, which resolves against the current
    // directory.
    if (auto buffer = tryDir(fs::path()))
      return *buffer;
    if (auto buffer = searchList(systemDirectories))
      return *buffer;
  } else {
    if (auto buffer = searchList(systemDirectories))
      return *buffer;
    if (auto buffer = searchList(userDirectories))
      return *buffer;
  }
  return std::make_error_code(std::errc::no_such_file_or_directory);
}

// Passes on the system's error if the query reports one, and otherwise reports not_a_directory for
// a path of another type.
static std::error_code checkDirectory(std::string_view path) {
  std::error_code ec;
  if (!fs::is_directory(fs::path(path), ec))
    return ec ? ec : std::make_error_code(std::errc::not_a_directory);
  return {};
}

// A rejected path leaves the search list unchanged; accepted ones are searched in the order they
// were added.
std::error_code SourceManager::addUserDirectories(std::string_view path) {
  if (std::error_code ec = checkDirectory(path))
    return ec;
  userDirectories.emplace_back(path);
  return {};
}

std::error_code SourceManager::addSystemDirectories(std::string_view path) {
  if (std::error_code ec = checkDirectory(path))
    return ec;
  systemDirectories.emplace_back(path);
  return {};
}

// Makes a buffer without text that stands for one expansion. The new location keeps the original
// offset: a token at offset 40 of buffer 3 may become offset 40 of buffer 7, and getOriginalLoc
// gets back by swapping only the buffer.
SourceLocation SourceManager::createExpansionLoc(SourceLocation originalLoc,
                                                 SourceRange expansionRange,
                                                 std::string_view macroName) {
  // Interns the name, so the view stored in the entry points at the map's key and not at the
  // caller's string.
  auto [it, inserted] = macroNames.try_emplace(macroName, 0);
  BufferID id(static_cast<uint32_t>(bufferEntries.size()));
  bufferEntries.emplace_back(
      ExpansionInfo{originalLoc, expansionRange, it->getKey(), false});
  return SourceLocation(id, originalLoc.offset());
}

// Variant without a macro name. isMacroArg decides which way getFileLocation leaves the buffer.
SourceLocation SourceManager::createExpansionLoc(SourceLocation originalLoc,
                                                 SourceRange expansionRange,
                                                 bool isMacroArg) {
  BufferID id(static_cast<uint32_t>(bufferEntries.size()));
  bufferEntries.emplace_back(
      ExpansionInfo{originalLoc, expansionRange, {}, isMacroArg});
  return SourceLocation(id, originalLoc.offset());
}

// Directives must be added in source order for each buffer, since findLineDirective stops at the
// first one that lies too far down.
void SourceManager::addLineDirective(SourceLocation location, size_t lineNum,
                                     std::string_view name, uint8_t level) {
  SourceLocation fileLoc = getFileLocation(location);
  if (!getFileInfo(fileLoc.buffer()))
    return;
  size_t rawLine = getRawLineNumber(fileLoc);
  // An empty name keeps the file name in force at this point. It is copied before the push_back
  // below, which may move the earlier directives that the view can point into.
  std::string fileName(name.empty() ? getFileName(fileLoc) : name);
  lineDirectives[fileLoc.buffer().getId()].push_back(
      LineDirective{std::move(fileName), rawLine, lineNum, level});
}

// Returns null for an invalid id, an id past the end and an expansion buffer, so callers can use
// it as a test for file buffers.
const SourceManager::FileInfo *
SourceManager::getFileInfo(BufferID buffer) const {
  if (!buffer.valid() || buffer.getId() >= bufferEntries.size())
    return nullptr;
  return std::get_if<FileInfo>(&bufferEntries[buffer.getId()]);
}

const std::vector<SourceManager::LineDirective> *
SourceManager::getLineDirectives(BufferID buffer) const {
  if (lineDirectives.empty())
    return nullptr;
  auto it = lineDirectives.find(buffer.getId());
  return it == lineDirectives.end() ? nullptr : &it->second;
}

const SourceManager::ExpansionInfo *
SourceManager::getExpansionInfo(BufferID buffer) const {
  if (!buffer.valid() || buffer.getId() >= bufferEntries.size())
    return nullptr;
  return std::get_if<ExpansionInfo>(&bufferEntries[buffer.getId()]);
}

// Computes the start offset of each line on first use and caches it in the FileData shared by all
// buffers of the file. For "a\r\nb\rc" the result is 0, 3, 5: a CRLF pair counts once, at its LF,
// and a lone CR also ends a line.
const std::vector<uint32_t> &
SourceManager::getLineOffsets(const FileData &data) const {
  if (data.lineOffsets.empty()) {
    std::string_view text = data.text();
    // The first line always starts at 0. This also keeps the vector from being empty after the
    // work is done, even for empty text.
    data.lineOffsets.push_back(0);
    for (size_t i = 0; i < text.size(); i++) {
      char c = text[i];
      if (c == '\n' ||
          (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
        data.lineOffsets.push_back(static_cast<uint32_t>(i + 1));
    }
  }
  return data.lineOffsets;
}

std::string_view SourceManager::getSourceText(BufferID buffer) const {
  if (const FileInfo *info = getFileInfo(buffer))
    return info->data->text();
  return {};
}

std::string_view SourceManager::getRawFileName(BufferID buffer) const {
  if (const FileInfo *info = getFileInfo(buffer))
    return info->data->name;
  return {};
}

const fs::path &SourceManager::getFullPath(BufferID buffer) const {
  static const fs::path empty;
  if (const FileInfo *info = getFileInfo(buffer))
    return info->data->fullPath;
  return empty;
}

size_t SourceManager::getRawLineNumber(SourceLocation location) const {
  SourceLocation fileLoc = getFileLocation(location);
  const FileInfo *info = getFileInfo(fileLoc.buffer());
  if (!info)
    return 0;
  const auto &offsets = getLineOffsets(*info->data);
  auto it = std::upper_bound(offsets.begin(), offsets.end(),
                             static_cast<uint32_t>(fileLoc.offset()));
  return static_cast<size_t>(it - offsets.begin());
}

template <typename Directives>
static auto findLineDirective(const Directives &directives, size_t rawLine)
    -> decltype(&directives.front()) {
  decltype(&directives.front()) found = nullptr;
  for (const auto &directive : directives) {
    // Strict on purpose: a directive takes effect on the line after its own, so the directive's
    // line still belongs to the numbering before it.
    if (directive.rawLine >= rawLine)
      break;
    found = &directive;
  }
  return found;
}

size_t SourceManager::getLineNumber(SourceLocation location) const {
  size_t rawLine = getRawLineNumber(location);
  auto *directives = getLineDirectives(getFileLocation(location).buffer());
  if (!directives)
    return rawLine;
  auto *directive = findLineDirective(*directives, rawLine);
  if (!directive)
    return rawLine;
  return directive->lineNum + (rawLine - directive->rawLine - 1);
}

// Reports the name set by the last directive above the location, or else the buffer's own name;
// getRawFileName ignores directives.
std::string_view SourceManager::getFileName(SourceLocation location) const {
  SourceLocation fileLoc = getFileLocation(location);
  const FileInfo *info = getFileInfo(fileLoc.buffer());
  if (!info)
    return {};
  if (auto *directives = getLineDirectives(fileLoc.buffer())) {
    auto *directive = findLineDirective(*directives, getRawLineNumber(fileLoc));
    if (directive)
      return directive->name;
  }
  return info->data->name;
}

size_t SourceManager::getColumnNumber(SourceLocation location) const {
  SourceLocation fileLoc = getFileLocation(location);
  const FileInfo *info = getFileInfo(fileLoc.buffer());
  if (!info)
    return 0;
  const auto &offsets = getLineOffsets(*info->data);
  // An offset past the end is clamped to the end of the text.
  size_t offset = std::min(fileLoc.offset(), info->data->text().size());
  auto it = std::upper_bound(offsets.begin(), offsets.end(),
                             static_cast<uint32_t>(offset));
  // Columns are 1-based and count bytes. The first line start is 0, so it - 1 is valid; with
  // starts 0, 3, 5, offset 4 gives 4 - 3 + 1 = 2.
  return offset - *(it - 1) + 1;
}

SourceLocation SourceManager::getIncludedFrom(BufferID buffer) const {
  if (const FileInfo *info = getFileInfo(buffer))
    return info->includedFrom;
  return SourceLocation();
}

// Lists the include locations from the innermost outwards; a buffer that was not included gives an
// empty stack.
llvm::SmallVector<SourceLocation, 4>
SourceManager::getIncludeStack(BufferID buffer) const {
  llvm::SmallVector<SourceLocation, 4> stack;
  // An expansion buffer is first mapped to its file. Only the buffer of the result matters, so
  // offset 0 will do.
  BufferID current = getFileLocation(SourceLocation(buffer, 0)).buffer();
  // Each include location lies in a buffer created earlier, so this walk
  // always ends.
  while (const FileInfo *info = getFileInfo(current)) {
    if (!info->includedFrom.valid())
      break;
    stack.push_back(info->includedFrom);
    current = getFileLocation(info->includedFrom).buffer();
  }
  return stack;
}

const SourceLibrary *SourceManager::getLibraryFor(BufferID buffer) const {
  if (const FileInfo *info =
          getFileInfo(getFileLocation(SourceLocation(buffer, 0)).buffer()))
    return info->library;
  return nullptr;
}

bool SourceManager::isFileLoc(SourceLocation location) const {
  return getFileInfo(location.buffer()) != nullptr;
}

bool SourceManager::isMacroLoc(SourceLocation location) const {
  return getExpansionInfo(location.buffer()) != nullptr;
}

bool SourceManager::isMacroArgLoc(SourceLocation location) const {
  const ExpansionInfo *info = getExpansionInfo(location.buffer());
  return info && info->isMacroArg;
}

bool SourceManager::isIncludedFileLoc(SourceLocation location) const {
  return getIncludedFrom(getFileLocation(location).buffer()).valid();
}

// Goes up a single level; the result can itself lie in another expansion. getFullyExpandedLoc
// repeats the step until it leaves them all.
SourceLocation SourceManager::getExpansionLoc(SourceLocation location) const {
  if (const ExpansionInfo *info = getExpansionInfo(location.buffer()))
    return info->expansionRange.start();
  return SourceLocation();
}

SourceRange SourceManager::getExpansionRange(SourceLocation location) const {
  if (const ExpansionInfo *info = getExpansionInfo(location.buffer()))
    return info->expansionRange;
  return SourceRange();
}

SourceLocation SourceManager::getOriginalLoc(SourceLocation location) const {
  // Keeps the offset of the location passed in, not that of originalLoc, because offsets in an
  // expansion buffer are those of the original text.
  if (const ExpansionInfo *info = getExpansionInfo(location.buffer()))
    return SourceLocation(info->originalLoc.buffer(), location.offset());
  return SourceLocation();
}

// Expansion buffers only ever refer to buffers created before them, so the
// walks below are bounded by the number of buffers.
SourceLocation
SourceManager::getFullyOriginalLoc(SourceLocation location) const {
  while (const ExpansionInfo *info = getExpansionInfo(location.buffer()))
    location = SourceLocation(info->originalLoc.buffer(), location.offset());
  return location;
}

SourceLocation
SourceManager::getFullyExpandedLoc(SourceLocation location) const {
  while (const ExpansionInfo *info = getExpansionInfo(location.buffer()))
    location = info->expansionRange.start();
  return location;
}

// Argument tokens go to the place where they were written, and other expanded tokens go to the
// start of the expansion. The choice is made anew at each level, so nested macros can mix both
// steps.
SourceLocation SourceManager::getFileLocation(SourceLocation location) const {
  while (const ExpansionInfo *info = getExpansionInfo(location.buffer())) {
    if (info->isMacroArg)
      location = SourceLocation(info->originalLoc.buffer(), location.offset());
    else
      location = info->expansionRange.start();
  }
  return location;
}

std::string_view SourceManager::getMacroName(SourceLocation location) const {
  if (const ExpansionInfo *info = getExpansionInfo(location.buffer()))
    return info->macroName;
  return {};
}

// File buffers get ascending keys in order of creation; an expansion takes the key of its file.
// Zero is returned for an id that is neither.
uint64_t SourceManager::getSortKey(BufferID buffer) const {
  if (const FileInfo *info = getFileInfo(buffer))
    return info->sortKey;
  if (getExpansionInfo(buffer))
    return getSortKey(getFileLocation(SourceLocation(buffer, 0)).buffer());
  return 0;
}

// Orders two locations as if each include were pasted in at its directive. Buffers with no common
// includer are ordered by their sort keys.
bool SourceManager::isBeforeInCompilationUnit(SourceLocation left,
                                              SourceLocation right) const {
  left = getFileLocation(left);
  right = getFileLocation(right);
  if (left.buffer() == right.buffer())
    return left.offset() < right.offset();
  // Bring both sides to a common includer by walking up include chains.
  auto chain = [&](SourceLocation loc) {
    // Starts with the location itself, followed by its include points outwards, so a file that
    // directly or indirectly includes the other is found too.
    llvm::SmallVector<SourceLocation, 8> result{loc};
    for (SourceLocation inc : getIncludeStack(loc.buffer()))
      result.push_back(getFileLocation(inc));
    return result;
  };
  auto leftChain = chain(left);
  auto rightChain = chain(right);
  // The first match is the innermost common buffer. If left is at offset 50 and right is in a
  // header included from offset 50, the offsets tie; l == left then puts the includer's location
  // first. With the sides swapped the result is false.
  for (SourceLocation l : leftChain)
    for (SourceLocation r : rightChain)
      if (l.buffer() == r.buffer())
        return l.offset() < r.offset() ||
               (l.offset() == r.offset() && l == left);
  return getSortKey(left.buffer()) < getSortKey(right.buffer());
}

std::vector<BufferID> SourceManager::getAllBuffers() const {
  std::vector<BufferID> result;
  // Starts at 1 to pass over the placeholder, and returns file buffers in order of creation.
  for (size_t i = 1; i < bufferEntries.size(); i++)
    if (std::holds_alternative<FileInfo>(bufferEntries[i]))
      result.emplace_back(static_cast<uint32_t>(i));
  return result;
}

} // namespace slang
