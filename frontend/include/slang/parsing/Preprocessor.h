//===- Preprocessor.h - Directives, macros and includes ---------*- C++ -*-===//
//
// The preprocessor pulls tokens from a stack of lexers (one per source or
// included file), carries out every compiler directive and expands macro
// usages. Directives and the text of untaken branches become trivia of the
// next token handed out, so printing the tokens shows what was kept.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"
#include "slang/parsing/Lexer.h"
#include "slang/parsing/Token.h"
#include "slang/util/Bag.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringSet.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace slang {
class BumpAllocator;
class SourceManager;
} // namespace slang

namespace slang::parsing {

struct PreprocessorOptions {
  /// Nested includes deeper than this are refused.
  uint32_t maxIncludeDepth = 1024;
  /// Macro usages nested deeper than this (through bodies and arguments)
  /// are refused.
  uint32_t maxMacroDepth = 256;
  /// One top-level macro usage may produce at most this many tokens.
  uint32_t maxExpansionTokens = 1u << 20;
  /// The file name reported for macros defined through `predefines`.
  std::string predefineSource = "<command-line>";
  /// Macros to define first, each "NAME" or "NAME=value".
  std::vector<std::string> predefines;
  /// Macros to remove after the predefined ones are in place.
  std::vector<std::string> undefines;
  /// Directives (names without the backtick) that are skipped together with
  /// the rest of their line.
  std::vector<std::string> ignoreDirectives;
  /// Searched by quoted includes after the source manager's user
  /// directories.
  std::vector<std::filesystem::path> additionalIncludePaths;
  LanguageVersion languageVersion = LanguageVersion::v1800_2017;
};

struct MacroFormal {
  std::string_view name;
  std::span<const Token> defaultValue;
  bool hasDefault = false;
};

struct MacroDef {
  std::string_view name;
  SourceLocation location;
  std::span<const Token> body;
  std::span<const MacroFormal> formals;
  bool isFunctionLike = false;
  /// Defined by the preprocessor itself rather than by a source.
  bool isPredefined = false;
};

/// A `timescale directive's value: magnitudes are 1, 10 or 100.
struct DirectiveTimeScale {
  struct Value {
    uint8_t magnitude = 1;
    TimeUnit unit = TimeUnit::Nanoseconds;
  };
  Value base;
  Value precision;
};

class Preprocessor {
public:
  Preprocessor(SourceManager &sourceManager, BumpAllocator &alloc,
               Diagnostics &diagnostics, const Bag &options = {},
               std::span<const MacroDef *const> inheritedMacros = {});
  ~Preprocessor();
  Preprocessor(const Preprocessor &) = delete;
  Preprocessor &operator=(const Preprocessor &) = delete;

  /// Puts a source on top of the stack: it is read before everything pushed
  /// earlier.
  void pushSource(SourceBuffer buffer);
  void pushSource(std::string_view source, std::string_view name = "");

  /// The next token; after the last source the EndOfFile token (with the
  /// trivia before it), and EndOfFile tokens from then on.
  Token next();

  /// Defines a macro from "NAME" or "NAME=value" text.
  void predefine(std::string_view definition,
                 std::string_view fileName = "<api>");
  bool undefine(std::string_view name);
  void undefineAll();
  bool isDefined(std::string_view name) const;
  std::vector<const MacroDef *> getDefinedMacros() const;

  std::optional<DirectiveTimeScale> getTimeScale() const { return timeScale; }
  /// The net type of `default_nettype; Unknown after `default_nettype none.
  TokenKind getDefaultNetType() const { return defaultNetType; }
  /// Pull0Keyword, Pull1Keyword or Unknown when no drive is in effect.
  TokenKind getUnconnectedDrive() const { return unconnectedDrive; }
  bool isCellDefine() const { return cellDefine; }
  KeywordVersion getCurrentKeywordVersion() const;

  SourceManager &getSourceManager() const { return sourceManager; }
  Diagnostics &getDiagnostics() const { return diagnostics; }

private:
  struct Source;
  struct Branch {
    SourceLocation location;
    size_t sourceDepth;
    bool parentActive;
    bool active;
    bool anyTaken;
    bool sawElse;
  };
  using TokenList = llvm::SmallVector<Token, 16>;

  // Token sources.
  Token fetch();
  Token fetchDirective(bool fromQueue);
  void pushBack(Token token);
  Lexer &currentLexer();
  bool queueEmpty() const { return queueIndex >= queue.size(); }

  Token attachPending(Token token);
  void addTokenTrivia(TriviaKind kind, std::span<const Token> tokens);
  void addDirectiveTrivia(std::span<const Token> tokens);
  bool isActive() const { return branches.empty() || branches.back().active; }
  bool handleEndOfFile(Token token);

  // Directives.
  void handleDirective(Token directive, bool fromQueue);
  void handleDefine(Token directive, bool fromQueue, TokenList &tokens);
  void handleUndef(Token directive, bool fromQueue, TokenList &tokens);
  void handleConditional(Token directive, bool fromQueue);
  void skipDisabled();
  void handleInclude(Token directive, bool fromQueue, TokenList &tokens);
  void handleTimescale(Token directive, bool fromQueue, TokenList &tokens);
  void handleDefaultNetType(bool fromQueue, TokenList &tokens);
  void handleUnconnectedDrive(bool fromQueue, TokenList &tokens);
  void handlePragma(bool fromQueue, TokenList &tokens);
  void handleLine(Token directive, bool fromQueue, TokenList &tokens);
  void handleBeginKeywords(bool fromQueue, TokenList &tokens);
  void consumeRestOfDirective(bool fromQueue, TokenList &tokens);
  Token builtInValue(Token directive);
  bool isIgnoredDirective(std::string_view name) const;

  // Conditional expressions of `ifdef and friends.
  std::optional<bool> parseCondition(bool fromQueue, TokenList &tokens);
  std::optional<bool> parseConditionOr(bool fromQueue, TokenList &tokens,
                                       int depth);
  std::optional<bool> parseConditionPrimary(bool fromQueue, TokenList &tokens,
                                            int depth);

  // Macros.
  void handleMacroUsage(Token usage);
  bool collectArgs(llvm::function_ref<Token()> nextToken,
                   llvm::function_ref<void(Token)> putBack, Token usage,
                   llvm::SmallVectorImpl<TokenList> &args, TokenList *consumed);
  bool expandMacro(const MacroDef &def, Token usage,
                   std::span<const TokenList> args, TokenList &out,
                   uint32_t depth);
  bool expandTokens(std::span<const Token> input, TokenList &out,
                    uint32_t depth);
  Token stringify(std::span<const Token> body, size_t &index,
                  const MacroDef &def, std::span<const TokenList> actuals,
                  Token quote, SourceLocation quoteLoc);
  bool pasteInto(TokenList &out, Token right);
  Token relocate(Token token, SourceLocation bodyStart,
                 SourceLocation expansionStart);

  void defineFromText(std::string_view text, std::string_view fileName);
  void addPredefinedMacros();

  SourceManager &sourceManager;
  BumpAllocator &alloc;
  Diagnostics &diagnostics;
  PreprocessorOptions options;
  LexerOptions lexerOptions;

  std::vector<std::unique_ptr<Source>> sources;
  std::vector<Token> queue;
  size_t queueIndex = 0;
  std::optional<Token> lookahead;
  llvm::SmallVector<Trivia, 8> pendingTrivia;
  std::vector<Branch> branches;
  std::vector<KeywordVersion> keywordStack;
  llvm::StringMap<MacroDef> macros;
  /// The macros being expanded, innermost last.
  llvm::SmallVector<std::string_view, 8> activeExpansions;
  llvm::StringSet<> onceFiles;
  size_t expansionBudget = 0;

  /// The base of the last token handed out when it was an IntegerBase.
  std::optional<NumericTokenFlags> lastBase;
  std::optional<DirectiveTimeScale> timeScale;
  TokenKind defaultNetType = TokenKind::WireKeyword;
  TokenKind unconnectedDrive = TokenKind::Unknown;
  bool cellDefine = false;
};

} // namespace slang::parsing
