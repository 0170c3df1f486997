//===- Conformance.h - Accept/reject tables of small designs ---*- C++ -*-===//
//
// A conformance case is a complete design in one source text and what the
// front end must do with it: elaborate it without any diagnostic, or reject
// it with a given error. Tables of cases are instantiated with
// INSTANTIATE_TEST_SUITE_P over `ConformanceTest`.
//
//===----------------------------------------------------------------------===//

#ifndef ORVIX_UNITTESTS_FRONTEND_CONFORMANCE_CONFORMANCE_H
#define ORVIX_UNITTESTS_FRONTEND_CONFORMANCE_CONFORMANCE_H

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace orvix::test {

struct ConformanceCase {
  /// A C identifier naming the case in test output.
  std::string_view name;
  /// The whole design.
  std::string_view source;
  /// Empty when the design must be accepted with no diagnostic at all;
  /// otherwise the name of the error code (`toString(DiagCode)`) the design
  /// must be rejected with.
  std::string_view expectedError = {};
};

inline std::ostream &operator<<(std::ostream &os, const ConformanceCase &c) {
  return os << c.name;
}

/// Elaborates the case's design and checks the expectation.
void checkConformance(const ConformanceCase &c);

struct ConformanceTest : testing::TestWithParam<ConformanceCase> {};

/// Test names for INSTANTIATE_TEST_SUITE_P.
inline std::string
conformanceCaseName(const testing::TestParamInfo<ConformanceCase> &info) {
  return std::string(info.param.name);
}

} // namespace orvix::test

#endif // ORVIX_UNITTESTS_FRONTEND_CONFORMANCE_CONFORMANCE_H
