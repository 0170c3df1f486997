//===- SFormat.h - Parsing of display format strings ------------*- C++ -*-===//
//
// The format strings of `$display`, `$sformatf` and their relatives are split
// into runs of literal text and `%` specifiers. Callers decide what to do with
// each piece: the binder matches specifiers with arguments, a code generator
// emits formatting operations.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SFORMAT_H
#define SLANG_AST_SFORMAT_H

#include "slang/diagnostics/DiagnosticCodes.h"

#include "llvm/ADT/STLFunctionalExtras.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace slang::ast::SFormat {

/// What may appear between `%` and the specifier letter.
struct FormatOptions {
  std::optional<uint32_t> width;
  std::optional<uint32_t> precision;
  /// `%-8d`: pad on the right instead of the left.
  bool leftJustify = false;
  /// `%08d`: pad with zeros instead of spaces.
  bool zeroPad = false;
};

/// Receives one run of literal text; `%%` arrives as a run holding `%`.
using TextCallback = llvm::function_ref<void(std::string_view text)>;
/// Receives one specifier: its letter as written, its whole text (from the
/// `%` to the letter, a view into the format string) and its options.
using ArgCallback = llvm::function_ref<void(
    char specifier, std::string_view text, const FormatOptions &options)>;
/// Receives one error: its code and the text it concerns, a view into the
/// format string.
using ErrorCallback =
    llvm::function_ref<void(DiagCode code, std::string_view text)>;

/// Splits `format` into text and specifiers. Returns false when the string
/// holds an error; parsing continues after each error so that every one is
/// reported.
bool parse(std::string_view format, TextCallback onText, ArgCallback onArg,
           ErrorCallback onError);

/// True for the letters that take an argument (`%d`), false for those that
/// do not (`%m`, `%l`).
bool isArgumentSpecifier(char specifier);

} // namespace slang::ast::SFormat

#endif // SLANG_AST_SFORMAT_H
