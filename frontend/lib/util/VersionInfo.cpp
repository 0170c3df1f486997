//===- VersionInfo.cpp - Front-end version numbers ------------------------===//

#include "slang/util/VersionInfo.h"
#include "slang/util/VersionConfig.h"

namespace slang {

// Exposes the version numbers and hash from the configuration macros as functions, so callers need
// not include the configuration header themselves.
int VersionInfo::getMajor() { return SLANG_VERSION_MAJOR; }
int VersionInfo::getMinor() { return SLANG_VERSION_MINOR; }
int VersionInfo::getPatch() { return SLANG_VERSION_PATCH; }
std::string_view VersionInfo::getHash() { return SLANG_VERSION_HASH; }

} // namespace slang
