//===- SVIntTesting.h - Helpers for SVInt tests -----------------*- C++ -*-===//
//
// Values are written as literals and compared in their exact sized binary
// form, so a wrong width, signedness or X/Z bit shows in the failure text.
//
//===----------------------------------------------------------------------===//

#ifndef ORVIX_UNITTESTS_FRONTEND_NUMERIC_SVINTTESTING_H
#define ORVIX_UNITTESTS_FRONTEND_NUMERIC_SVINTTESTING_H

#include "slang/numeric/SVInt.h"

#include <gtest/gtest.h>

#include <ostream>

namespace slang {

inline void PrintTo(const SVInt &value, std::ostream *os) {
  *os << value.toString(LiteralBase::Binary, true);
}

inline void PrintTo(logic_t bit, std::ostream *os) { *os << bit.toChar(); }

} // namespace slang

namespace numeric_testing {

/// The value of a literal; a malformed literal fails the test.
inline slang::SVInt lit(std::string_view text) {
  std::optional<slang::SVInt> value = slang::SVInt::fromString(text);
  if (!value) {
    ADD_FAILURE() << "malformed literal " << text;
    return slang::SVInt();
  }
  return *value;
}

/// Sized binary text, signedness included: "8'sb1x01".
inline std::string bin(const slang::SVInt &value) {
  return value.toString(slang::LiteralBase::Binary, true);
}

/// Checks width, signedness and every bit of `actual` against a literal.
inline ::testing::AssertionResult sameAs(const slang::SVInt &actual,
                                         std::string_view expected) {
  slang::SVInt want = lit(expected);
  if (slang::exactlyEqual(actual, want))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << bin(actual) << ", expected "
                                       << bin(want) << " (" << expected << ")";
}

inline char bitChar(slang::logic_t bit) { return bit.toChar(); }

} // namespace numeric_testing

#endif // ORVIX_UNITTESTS_FRONTEND_NUMERIC_SVINTTESTING_H
