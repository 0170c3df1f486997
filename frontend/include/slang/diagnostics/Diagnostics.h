//===- Diagnostics.h - Diagnostics and lists of them ------------*- C++ -*-===//
//
// A diagnostic is a code, a location, the arguments its message format
// needs, highlighted ranges and attached notes. Components collect them in a
// Diagnostics list; a DiagnosticEngine decides their final severity and hands
// them to its clients.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/DiagnosticCodes.h"
#include "slang/text/SourceLocation.h"

#include "llvm/ADT/SmallVector.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace slang {

class SourceManager;

enum class DiagnosticSeverity : uint8_t {
  Ignored,
  Note,
  Warning,
  Error,
  Fatal
};

std::string_view toString(DiagnosticSeverity severity);

/// The severity a code has before any option changes it.
DiagnosticSeverity getDefaultSeverity(DiagCode code);
/// True for codes that are warnings, including those disabled by default.
bool isWarningCode(DiagCode code);
/// The message format of a code, with one {} per argument.
std::string_view getDefaultMessage(DiagCode code);
/// The warning option of a code ("redef-macro"); empty when it has none.
std::string_view getDefaultOptionName(DiagCode code);

class Diagnostic {
public:
  using Arg = std::variant<std::string, int64_t, uint64_t, char, double>;

  DiagCode code;
  SourceLocation location;
  std::vector<Arg> args;
  llvm::SmallVector<SourceRange, 2> ranges;
  std::vector<Diagnostic> notes;

  Diagnostic() = default;
  Diagnostic(DiagCode code, SourceLocation location)
      : code(code), location(location) {}

  /// True when the code's default severity is Error or Fatal.
  bool isError() const;

  Diagnostic &addNote(DiagCode noteCode, SourceLocation noteLocation);
  Diagnostic &addNote(DiagCode noteCode, SourceRange noteRange);
  Diagnostic &addNote(const Diagnostic &note);

  Diagnostic &operator<<(std::string_view arg) {
    args.emplace_back(std::string(arg));
    return *this;
  }
  Diagnostic &operator<<(const std::string &arg) {
    args.emplace_back(arg);
    return *this;
  }
  Diagnostic &operator<<(const char *arg) {
    args.emplace_back(std::string(arg));
    return *this;
  }
  Diagnostic &operator<<(char arg) {
    args.emplace_back(arg);
    return *this;
  }
  Diagnostic &operator<<(double arg) {
    args.emplace_back(arg);
    return *this;
  }
  template <std::signed_integral T>
  requires(!std::same_as<T, char>) Diagnostic &operator<<(T arg) {
    args.emplace_back(static_cast<int64_t>(arg));
    return *this;
  }
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) Diagnostic &operator<<(T arg) {
    args.emplace_back(static_cast<uint64_t>(arg));
    return *this;
  }
  Diagnostic &operator<<(SourceRange range) {
    ranges.push_back(range);
    return *this;
  }

  bool operator==(const Diagnostic &other) const {
    return code == other.code && location == other.location &&
           args == other.args;
  }
};

class Diagnostics : public llvm::SmallVector<Diagnostic, 2> {
public:
  Diagnostics() = default;

  Diagnostic &add(DiagCode code, SourceLocation location);
  Diagnostic &add(DiagCode code, SourceRange range);
  void append(const Diagnostics &other) {
    llvm::SmallVector<Diagnostic, 2>::append(other.begin(), other.end());
  }

  /// Orders the diagnostics by where they appear in the text read.
  void sort(const SourceManager &sourceManager);
};

} // namespace slang
