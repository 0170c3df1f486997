/*
 * Pins the reported version at 11.0.0, so a version bump must change these numbers too, and checks
 * the form of the revision hash.
 */
#include "slang/util/VersionInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

TEST(VersionInfoTest, ReportsVersionEleven) {
  EXPECT_EQ(slang::VersionInfo::getMajor(), 11);
  EXPECT_EQ(slang::VersionInfo::getMinor(), 0);
  EXPECT_EQ(slang::VersionInfo::getPatch(), 0);
}

TEST(VersionInfoTest, HashIsZeroOrHexRevision) {
  std::string_view hash = slang::VersionInfo::getHash();
  // Needed because all_of is true for an empty range.
  ASSERT_FALSE(hash.empty());
  EXPECT_TRUE(std::all_of(hash.begin(), hash.end(),
                          [](char c) { return std::isxdigit(c); }))
      << hash;
}

} // namespace
