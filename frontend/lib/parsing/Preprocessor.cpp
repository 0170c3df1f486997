//===- Preprocessor.cpp - Token sources and the main loop -----------------===//

#include "PreprocessorInternal.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"
#include "slang/util/VersionInfo.h"

namespace slang::parsing {

// Produces the preprocessed token stream. fetch() takes tokens from a single put-back token, then
// from the queue of expanded tokens, then from the lexer on top of the source stack, and next()
// loops over it, acting on directives and macro usages until an ordinary token turns up. What is
// consumed on the way gathers in pendingTrivia and is attached to the next token returned. The
// constructor fills the macro table before any of this, in an order where later definitions
// replace earlier ones.
Preprocessor::Preprocessor(SourceManager &sourceManager, BumpAllocator &alloc,
                           Diagnostics &diagnostics, const Bag &optionBag,
                           std::span<const MacroDef *const> inheritedMacros)
    : sourceManager(sourceManager), alloc(alloc), diagnostics(diagnostics),
      options(optionBag.getOrDefault<PreprocessorOptions>()),
      lexerOptions(optionBag.getOrDefault<LexerOptions>()) {
  lexerOptions.languageVersion =
      std::max(lexerOptions.languageVersion, options.languageVersion);
  // This has to run first, because it flags every entry then in the table as predefined. Inherited
  // or option macros added earlier would be flagged too and would survive undefineAll.
  addPredefinedMacros();
  for (const MacroDef *def : inheritedMacros)
    if (def)
      macros[def->name] = *def;
  for (const std::string &definition : options.predefines)
    predefine(definition, options.predefineSource);
  // Removals come after all definitions, so an undefine option wins over a predefine of the same
  // name and can remove a built-in macro.
  for (const std::string &name : options.undefines)
    undefine(name);
}

Preprocessor::~Preprocessor() = default;

// The macros are written as source text and run through handleDefine, so their bodies are real
// tokens with locations.
void Preprocessor::addPredefinedMacros() {
  std::string text = "`define __slang__ 1\n"
                     "`define __slang_major__ " +
                     std::to_string(VersionInfo::getMajor()) +
                     "\n"
                     "`define __slang_minor__ " +
                     std::to_string(VersionInfo::getMinor()) + "\n";
  // The coverage control constants that every tool provides.
  static constexpr std::pair<std::string_view, std::string_view> coverage[] = {
      {"SV_COV_START", "0"},      {"SV_COV_STOP", "1"},
      {"SV_COV_RESET", "2"},      {"SV_COV_CHECK", "3"},
      {"SV_COV_MODULE", "10"},    {"SV_COV_HIER", "11"},
      {"SV_COV_ASSERTION", "20"}, {"SV_COV_FSM_STATE", "21"},
      {"SV_COV_STATEMENT", "22"}, {"SV_COV_TOGGLE", "23"},
      {"SV_COV_OVERFLOW", "-2"},  {"SV_COV_ERROR", "-1"},
      {"SV_COV_NOCOV", "0"},      {"SV_COV_OK", "1"},
      {"SV_COV_PARTIAL", "2"}};
  for (auto [name, value] : coverage)
    text += "`define " + std::string(name) + " " + std::string(value) + "\n";
  defineFromText(text, "<predefined>");
  // The flag hides these macros from getDefinedMacros and protects them from undefineAll, though
  // undefine still removes them.
  for (auto &entry : macros)
    entry.second.isPredefined = true;
}

// Runs the text for the effects of its directives alone; other tokens are dropped and macro usages
// are not expanded, since fetch is called instead of next.
void Preprocessor::defineFromText(std::string_view text,
                                  std::string_view fileName) {
  pushSource(text, fileName);
  // The depth counts the source just pushed. If it is 1 and the text includes a file, that file's
  // end arrives at depth 2 and is popped by handleEndOfFile, while the end at depth 1 finishes the
  // loop.
  size_t depth = sources.size();

  // The caller's trivia is set aside, so that what these directives leave behind is discarded and
  // not attached to a token of the real source.
  llvm::SmallVector<Trivia, 8> savedTrivia;
  std::swap(savedTrivia, pendingTrivia);
  while (sources.size() >= depth) {
    Token token = fetch();
    if (token.kind == TokenKind::EndOfFile && sources.size() == depth) {
      // Conditionals left open in this text are closed without a diagnostic, unlike in
      // handleEndOfFile.
      while (branches.size() > sources.back()->branchDepth)
        branches.pop_back();
      sources.pop_back();
      break;
    }
    if (token.kind == TokenKind::Directive)
      handleDirective(token, false);
    else if (token.kind == TokenKind::EndOfFile)
      handleEndOfFile(token);
  }
  std::swap(savedTrivia, pendingTrivia);
}

// Only the first equals sign splits the text: WIDTH=8 becomes `define WIDTH 8, and X=a=b gets the
// body a=b. A name without one gets an empty body.
void Preprocessor::predefine(std::string_view definition,
                             std::string_view fileName) {
  std::string text = "`define ";
  size_t equals = definition.find('=');
  if (equals == std::string_view::npos) {
    text += definition;
  } else {
    text += definition.substr(0, equals);
    text += ' ';
    text += definition.substr(equals + 1);
  }
  text += '\n';
  defineFromText(text, fileName);
}

bool Preprocessor::undefine(std::string_view name) {
  return macros.erase(name);
}

void Preprocessor::undefineAll() {
  for (auto it = macros.begin(); it != macros.end();) {
    // The iterator moves on before the erase, which invalidates the one pointing at the removed
    // entry.
    auto current = it++;
    if (!current->second.isPredefined)
      macros.erase(current);
  }
}

bool Preprocessor::isDefined(std::string_view name) const {
  return macros.contains(name);
}

// The pointers lead into the macro table itself, so use them before a macro is defined or removed.
std::vector<const MacroDef *> Preprocessor::getDefinedMacros() const {
  std::vector<const MacroDef *> result;
  for (const auto &entry : macros)
    if (!entry.second.isPredefined)
      result.push_back(&entry.second);
  return result;
}

// The innermost `begin_keywords wins over the language version. It is asked again for each token
// lexed, so a change applies from the next one.
KeywordVersion Preprocessor::getCurrentKeywordVersion() const {
  if (!keywordStack.empty())
    return keywordStack.back();
  return options.languageVersion >= LanguageVersion::v1800_2023
             ? KeywordVersion::v1800_2023
             : KeywordVersion::v1800_2017;
}

void Preprocessor::pushSource(SourceBuffer buffer) {
  auto source = std::make_unique<Source>();
  source->lexer =
      std::make_unique<Lexer>(buffer, alloc, diagnostics, lexerOptions);
  source->buffer = buffer;
  // Conditionals beyond this count were opened inside this source, which is how its end finds the
  // ones left unclosed.
  source->branchDepth = branches.size();
  sources.push_back(std::move(source));
}

void Preprocessor::pushSource(std::string_view text, std::string_view name) {
  pushSource(sourceManager.assignText(name, text));
}

Lexer &Preprocessor::currentLexer() { return *sources.back()->lexer; }

Token Preprocessor::fetch() {
  if (lookahead) {
    Token token = *lookahead;
    lookahead.reset();
    return token;
  }
  if (!queueEmpty())
    return queue[queueIndex++];
  // Read entries stay in the queue until the last one is taken, then all are dropped at once.
  if (queueIndex) {
    queue.clear();
    queueIndex = 0;
  }
  if (sources.empty())
    return Token(alloc, TokenKind::EndOfFile, {}, {},
                 SourceLocation::NoLocation);
  return currentLexer().lex(LexerMode::Normal, getCurrentKeywordVersion());
}

// Reads an operand of the current directive, with the line end reported as EndOfDirective. A
// directive that came from an expansion must not read on into the lexer, whose text follows the
// macro usage.
Token Preprocessor::fetchDirective(bool fromQueue) {
  if (lookahead) {
    Token token = *lookahead;
    lookahead.reset();
    return token;
  }
  if (fromQueue || sources.empty()) {
    // Inside an expansion the directive ends with the expansion or at the
    // next line break of the macro body.
    if (queueEmpty() || queue[queueIndex].isOnNewLine()) {
      // The end is placed behind the last token taken: with queueIndex 3, that is entry 2. If
      // nothing has been taken there is no location to give.
      SourceLocation location = queueIndex > 0 && queueIndex <= queue.size()
                                    ? queue[queueIndex - 1].range().end()
                                    : SourceLocation::NoLocation;
      return Token(alloc, TokenKind::EndOfDirective, {}, {}, location);
    }
    return queue[queueIndex++];
  }
  return currentLexer().lex(LexerMode::Directive, getCurrentKeywordVersion());
}

// There is room for one token, so a second call before the next fetch would overwrite the first.
void Preprocessor::pushBack(Token token) { lookahead = token; }

Token Preprocessor::attachPending(Token token) {
  if (pendingTrivia.empty())
    return token;
  // Pending trivia goes in front of the token's own to keep source order. The result is copied to
  // the allocator because pendingTrivia is reused.
  pendingTrivia.append(token.trivia().begin(), token.trivia().end());
  Token result = token.withTrivia(alloc, alloc.copySpan<Trivia>(pendingTrivia));
  pendingTrivia.clear();
  return result;
}

void Preprocessor::addTokenTrivia(TriviaKind kind,
                                  std::span<const Token> tokens) {
  if (tokens.empty())
    return;
  // The text before the first token is not part of what is wrapped up, so
  // that it stays when a printer leaves the wrapped tokens out.
  std::span<Token> copy = alloc.copySpan<Token>(tokens);
  pendingTrivia.append(copy[0].trivia().begin(), copy[0].trivia().end());
  copy[0] = copy[0].withTrivia(alloc, {});
  pendingTrivia.emplace_back(kind, std::span<const Token>(copy));
}

void Preprocessor::addDirectiveTrivia(std::span<const Token> tokens) {
  addTokenTrivia(TriviaKind::Directive, tokens);
}

// Returns true if reading goes on in the enclosing source, and false if the token is the end of
// the whole input. With branchDepth 1 and three open branches, two are reported and one is left to
// the outer file.
bool Preprocessor::handleEndOfFile(Token token) {
  if (sources.empty())
    return false;
  while (branches.size() > sources.back()->branchDepth) {
    diagnostics.add(diag::MissingEndIfDirective, branches.back().location);
    branches.pop_back();
  }
  if (sources.size() == 1)
    return false;
  // Trivia at the end of an included file moves to the next token of the file around it.
  pendingTrivia.append(token.trivia().begin(), token.trivia().end());
  sources.pop_back();
  return true;
}

Token Preprocessor::next() {
  while (true) {
    // This must be worked out before fetch, which changes both the lookahead and the queue.
    bool fromQueue = !lookahead && !queueEmpty();
    Token token = fetch();
    switch (token.kind) {
    case TokenKind::Directive:
      handleDirective(token, fromQueue);
      continue;
    case TokenKind::MacroUsage:
      if (fromQueue) {
        // A usage an expansion could not resolve; it was diagnosed there.
        addTokenTrivia(TriviaKind::SkippedTokens, std::span(&token, 1));
        continue;
      }
      handleMacroUsage(token);
      continue;
    case TokenKind::MacroQuote:
    case TokenKind::MacroTripleQuote:
    case TokenKind::MacroEscapedQuote:
    case TokenKind::MacroPaste:
      diagnostics.add(diag::MacroOpsOutsideDefinition, token.range());
      addTokenTrivia(TriviaKind::SkippedTokens, std::span(&token, 1));
      continue;
    case TokenKind::EndOfDirective:
      // A line end that no handler consumed gives the parser no token, but its trivia is kept.
      pendingTrivia.append(token.trivia().begin(), token.trivia().end());
      continue;
    case TokenKind::EndOfFile:
      if (handleEndOfFile(token))
        continue;
      return attachPending(token);
    case TokenKind::Identifier:
    case TokenKind::IntegerLiteral:
      // Digits a macro supplied after an integer base were lexed without
      // knowing the base.
      if (fromQueue && lastBase && token.trivia().empty() &&
          !token.numericFlags().isSigned() &&
          !(token.kind == TokenKind::IntegerLiteral &&
            token.numericFlags().base() != LiteralBase::Decimal))
        token = Lexer::asVectorDigits(alloc, diagnostics, token, *lastBase);
      [[fallthrough]];
    default:
      // A base applies to the very next returned token only. Directives and skipped tokens
      // continue the loop and so leave it in place.
      lastBase.reset();
      if (token.kind == TokenKind::IntegerBase)
        lastBase = token.numericFlags();
      return attachPending(token);
    }
  }
}

} // namespace slang::parsing
