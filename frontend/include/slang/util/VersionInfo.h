//===- VersionInfo.h - Front-end version numbers ----------------*- C++ -*-===//
//
// The version of the front end and the revision of the source it was built
// from. The importer reports these to users.
//
//===----------------------------------------------------------------------===//

#pragma once

#include <string_view>

namespace slang {

class VersionInfo {
public:
  static int getMajor();
  static int getMinor();
  static int getPatch();
  /// The revision the build came from, or "0" when it is unknown.
  static std::string_view getHash();
};

} // namespace slang
