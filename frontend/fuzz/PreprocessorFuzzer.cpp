//===- PreprocessorFuzzer.cpp - Lex and preprocess arbitrary bytes --------===//
//
// Feeds the input to the lexer on its own, then to the preprocessor with a
// small set of command-line macros, and prints the result. The first byte
// picks the language version and a few limits so that those paths are
// reached too. Includes can only name files that do not exist: the source
// manager has no directories and the input is kept off the file system.
//
//===----------------------------------------------------------------------===//

#include "slang/parsing/Lexer.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace slang;
using namespace slang::parsing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  uint8_t selector = size ? data[0] : 0;
  std::string_view text(reinterpret_cast<const char *>(data), size);

  SourceManager sourceManager;
  BumpAllocator alloc;
  SourceBuffer buffer = sourceManager.assignText("fuzz.sv", text);

  LexerOptions lexerOptions;
  lexerOptions.languageVersion = (selector & 1) ? LanguageVersion::v1800_2023
                                                : LanguageVersion::v1800_2017;
  {
    Diagnostics diagnostics;
    Lexer lexer(buffer, alloc, diagnostics, lexerOptions);
    syntax::SyntaxPrinter printer;
    KeywordVersion keywords = KeywordVersion((selector >> 1) % 9);
    while (true) {
      Token token = lexer.lex(keywords);
      printer.print(token);
      if (token.kind == TokenKind::EndOfFile)
        break;
    }
    // Lexing alone must give back every byte.
    if (printer.str() != text)
      __builtin_trap();
  }

  PreprocessorOptions options;
  options.predefines = {"FUZZ", "WIDTH=8", "F(a,b)=a+b"};
  options.ignoreDirectives = {"ignored"};
  options.maxIncludeDepth = 4;
  options.maxMacroDepth = (selector & 16) ? 8 : 64;
  options.maxExpansionTokens = 1u << 16;
  options.languageVersion = lexerOptions.languageVersion;
  Bag bag;
  bag.set(options);
  bag.set(lexerOptions);

  Diagnostics diagnostics;
  Preprocessor preprocessor(sourceManager, alloc, diagnostics, bag);
  preprocessor.pushSource(buffer);
  syntax::SyntaxPrinter printer;
  printer.setIncludeComments(selector & 32).setIncludeDirectives(selector & 64);
  for (size_t count = 0;; count++) {
    Token token = preprocessor.next();
    printer.print(token);
    if (token.kind == TokenKind::EndOfFile)
      break;
    // A bounded input must give a bounded token stream.
    if (count > (size_t(1) << 22))
      __builtin_trap();
  }
  for (const Diagnostic &diagnostic : diagnostics)
    (void)sourceManager.getLineNumber(diagnostic.location);
  return 0;
}
