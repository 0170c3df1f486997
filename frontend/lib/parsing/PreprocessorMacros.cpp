//===- PreprocessorMacros.cpp - Macro usage and expansion -----------------===//
//
// A usage is expanded in three steps: its actual arguments are expanded on
// their own, they replace the formal arguments in the body (with `" and ``
// applied), and the result is scanned again for further usages while the
// macro itself is marked active, which is how recursion is caught.
//
//===----------------------------------------------------------------------===//

#include "PreprocessorInternal.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include "llvm/ADT/STLExtras.h"

namespace slang::parsing {

// Replaces a macro usage in the token stream with the tokens it expands to, placed ahead of
// whatever the queue still holds. A usage met here takes its arguments from the stream, while one
// nested in a body or an argument takes them from a token list; collectArgs serves both through
// callbacks. After that, expandMacro and expandTokens call each other until the nested usages are
// used up. They share activeExpansions, the names now being expanded, and expansionBudget, which
// is set once per usage from the stream. A budget of zero means the limit has already been
// reported, so later steps stop without a second message.
void Preprocessor::handleMacroUsage(Token usage) {
  std::string_view name = usage.valueText();
  if (isIgnoredDirective(name)) {
    TokenList tokens{usage};
    consumeRestOfDirective(false, tokens);
    addDirectiveTrivia(tokens);
    return;
  }

  auto it = macros.find(name);
  if (it == macros.end()) {
    diagnostics.add(diag::UnknownDirective, usage.range()) << usage.rawText();
    addTokenTrivia(TriviaKind::SkippedTokens, std::span(&usage, 1));
    return;
  }
  // A copy, so the definition stays usable whatever happens to the map entry while the arguments
  // are fetched.
  MacroDef def = it->second;

  llvm::SmallVector<TokenList, 4> args;
  TokenList consumed{usage};
  // On failure the tokens read so far, starting with the usage, are kept as skipped trivia, so
  // their text is not lost.
  if (def.isFunctionLike && !collectArgs([&] { return fetch(); },
                                         [&](Token token) { pushBack(token); },
                                         usage, args, &consumed)) {
    addTokenTrivia(TriviaKind::SkippedTokens, consumed);
    return;
  }

  // All nested expansions of this usage draw on this one budget; setting it again further down
  // would let nesting escape the limit.
  expansionBudget = options.maxExpansionTokens;
  TokenList out;
  expandMacro(def, usage, args, out, 0);
  // An empty expansion leaves no token to carry the spacing and comments before the usage, so they
  // wait in pendingTrivia.
  if (out.empty()) {
    pendingTrivia.append(usage.trivia().begin(), usage.trivia().end());
    return;
  }
  out[0] = out[0].withTrivia(alloc, usage.trivia());
  if (queueEmpty()) {
    queue.assign(out.begin(), out.end());
    queueIndex = 0;
  } else {
    // Tokens from queueIndex on are still unread, so the expansion must go in front of them to
    // keep the source order.
    queue.insert(queue.begin() + ptrdiff_t(queueIndex), out.begin(), out.end());
  }
}

// Splits the text between the parentheses at its top-level commas. For the arguments (a, f(b, c))
// it yields two lists, "a" and "f(b, c)", because the second comma lies inside a nested pair. On
// failure args may be partly filled and must not be used, while consumed holds what was read and
// not put back.
bool Preprocessor::collectArgs(llvm::function_ref<Token()> nextToken,
                               llvm::function_ref<void(Token)> putBack,
                               Token usage,
                               llvm::SmallVectorImpl<TokenList> &args,
                               TokenList *consumed) {
  Token token = nextToken();
  if (token.kind != TokenKind::OpenParenthesis) {
    diagnostics.add(diag::ExpectedMacroArgs, usage.range())
        << usage.valueText();
    // The token may be ordinary text after a usage without arguments, so it goes back to be read
    // again.
    putBack(token);
    return false;
  }
  consumed->push_back(token);
  // There is one list from the start, so "()" gives a single empty argument, not zero; expandMacro
  // sorts this out for macros without formals.
  args.emplace_back();

  // The closing tokens still awaited, innermost last. Commas and the final parenthesis count only
  // while this is empty.
  llvm::SmallVector<TokenKind, 8> closers;
  while (true) {
    token = nextToken();
    if (token.kind == TokenKind::EndOfFile) {
      diagnostics.add(diag::UnbalancedMacroArgDelims, usage.range());
      // The end of file has to stay in the input, as whoever reads next needs it too.
      putBack(token);
      return false;
    }
    consumed->push_back(token);
    switch (token.kind) {
    case TokenKind::OpenParenthesis:
      closers.push_back(TokenKind::CloseParenthesis);
      break;
    case TokenKind::OpenParenthesisStar:
      closers.push_back(TokenKind::StarCloseParenthesis);
      break;
    case TokenKind::OpenBracket:
      closers.push_back(TokenKind::CloseBracket);
      break;
    case TokenKind::OpenBrace:
    case TokenKind::ApostropheOpenBrace:
      closers.push_back(TokenKind::CloseBrace);
      break;
    case TokenKind::CloseParenthesis:
      if (closers.empty())
        return true;
      // A parenthesis inside nested delimiters must match the innermost opener, like the other
      // closers.
      [[fallthrough]];
    case TokenKind::CloseBracket:
    case TokenKind::CloseBrace:
    case TokenKind::StarCloseParenthesis:
      if (closers.empty() || closers.back() != token.kind) {
        diagnostics.add(diag::UnbalancedMacroArgDelims, token.range());
        return false;
      }
      closers.pop_back();
      break;
    case TokenKind::Comma:
      if (closers.empty()) {
        args.emplace_back();
        // Continues the outer loop, so a separating comma is not stored in an argument; a nested
        // comma breaks out of the switch and is stored.
        continue;
      }
      break;
    default:
      break;
    }
    args.back().push_back(token);
  }
}

// Moves a body token to the expansion by keeping its distance from the body's start: a token 12
// characters after bodyStart lands 12 after expansionStart. A token from another buffer has no
// such distance and gets expansionStart itself.
Token Preprocessor::relocate(Token token, SourceLocation bodyStart,
                             SourceLocation expansionStart) {
  SourceLocation location =
      token.location().buffer() == bodyStart.buffer()
          ? expansionStart + (token.location() - bodyStart)
          : expansionStart;

  // Line continuations of the definition are plain line breaks in the
  // expanded text.
  std::span<const Trivia> trivia = token.trivia();
  bool hasContinuation = false;
  for (const Trivia &item : trivia)
    hasContinuation |= item.kind == TriviaKind::LineContinuation;
  if (hasContinuation) {
    llvm::SmallVector<Trivia, 4> fixed;
    for (const Trivia &item : trivia) {
      // Dropping the first character removes the backslash and keeps the line break that follows
      // it.
      if (item.kind == TriviaKind::LineContinuation)
        fixed.emplace_back(TriviaKind::EndOfLine, item.getRawText().substr(1));
      else
        fixed.push_back(item);
    }
    // The token stores only a view of its trivia, so the local vector has to be copied into the
    // allocator.
    trivia = alloc.copySpan<Trivia>(fixed);
  }
  return token.clone(alloc, trivia, token.rawText(), location);
}

// Joins the last token of out with right by lexing their combined text afresh. On success the new
// tokens replace the last one, and the trivia of right is dropped; on failure out is unchanged and
// the caller must add right itself. out must not be empty.
bool Preprocessor::pasteInto(TokenList &out, Token right) {
  Token left = out.back();
  std::string text(left.rawText());
  text += right.rawText();
  // Charged by length, since repeated pasting can build long text in few tokens: 20 bytes cost 1 +
  // 20 / 8 = 3.
  size_t cost = 1 + text.size() / 8;
  if (cost >= expansionBudget) {
    if (expansionBudget > 0)
      diagnostics.add(diag::MacroExpansionTooLarge, left.location())
          << options.maxExpansionTokens;
    expansionBudget = 0;
    return false;
  }
  expansionBudget -= cost;
  std::string_view copy = alloc.copyString(text);

  // Lexer messages are collected apart, so that a bad paste yields one InvalidPasteResult and not
  // a series of lexing errors.
  Diagnostics scratch;
  Lexer lexer(left.location().buffer(), copy, alloc, scratch, lexerOptions);
  TokenList pieces;
  while (true) {
    Token piece = lexer.lex(getCurrentKeywordVersion());
    if (piece.kind == TokenKind::EndOfFile) {
      // Trivia before the end means some text became no token, as when / and / join into a line
      // comment.
      if (!piece.trivia().empty())
        scratch.add(diag::InvalidPasteResult, left.location());
      break;
    }
    pieces.push_back(piece);
  }
  if (!scratch.empty() || pieces.empty()) {
    diagnostics.add(diag::InvalidPasteResult, left.location()) << text;
    return false;
  }

  out.pop_back();
  size_t offset = 0;
  for (size_t i = 0; i < pieces.size(); i++) {
    Token piece = pieces[i];
    // The first piece keeps the spacing that stood before the left token, so the paste does not
    // alter the layout.
    out.push_back(piece.clone(alloc, i == 0 ? left.trivia() : piece.trivia(),
                              piece.rawText(),
                              left.location() + ptrdiff_t(offset)));
    offset += piece.rawText().size();
  }
  return true;
}

// Builds one string literal from the body tokens between two matching quotes. index enters at the
// opening quote and leaves at the closing one, or at body.size() if there is none, so the caller's
// loop goes on after it.
Token Preprocessor::stringify(std::span<const Token> body, size_t &index,
                              const MacroDef &def,
                              std::span<const TokenList> actuals, Token quote,
                              SourceLocation quoteLoc) {
  bool triple = quote.kind == TokenKind::MacroTripleQuote;
  std::string text = triple ? "\"\"\"" : "\"";
  bool joinNext = false;
  bool closed = false;

  auto appendTrivia = [&](std::span<const Trivia> trivia) {
    // After a paste mark the spacing before the next token is dropped, which makes the two texts
    // touch.
    if (joinNext) {
      joinNext = false;
      return;
    }
    for (const Trivia &item : trivia) {
      switch (item.kind) {
      case TriviaKind::Whitespace:
        text += item.getRawText();
        break;
      case TriviaKind::EndOfLine:
      case TriviaKind::LineContinuation:
        text += triple ? "\n" : " ";
        break;
      // Comments and other trivia do not become part of the string.
      default:
        break;
      }
    }
  };

  size_t i = index + 1;
  for (; i < body.size(); i++) {
    Token token = body[i];
    if (token.kind == quote.kind) {
      closed = true;
      break;
    }
    if (token.kind == TokenKind::MacroPaste) {
      joinNext = true;
      continue;
    }
    if (token.kind == TokenKind::MacroEscapedQuote) {
      appendTrivia(token.trivia());
      text += "\\\"";
      continue;
    }
    if (isIdentifierLike(token)) {
      size_t formal = 0;
      for (; formal < def.formals.size(); formal++)
        if (def.formals[formal].name == token.valueText())
          break;
      if (formal < def.formals.size()) {
        appendTrivia(token.trivia());
        const TokenList &actual = actuals[formal];
        for (size_t j = 0; j < actual.size(); j++) {
          // The first token of the argument takes the spacing of the formal, already added above;
          // later ones keep their own.
          if (j > 0)
            appendTrivia(actual[j].trivia());
          text += actual[j].rawText();
        }
        continue;
      }
    }
    appendTrivia(token.trivia());
    text += token.rawText();
  }
  if (!closed)
    diagnostics.add(diag::ExpectedMacroStringifyEnd, quoteLoc);
  index = i;
  text += triple ? "\"\"\"" : "\"";

  // Built text counts against the expansion limit too, a token per eight
  // bytes, so that nested stringification cannot grow without bound.
  size_t cost = 1 + text.size() / 8;
  if (cost >= expansionBudget) {
    if (expansionBudget > 0)
      diagnostics.add(diag::MacroExpansionTooLarge, quoteLoc)
          << options.maxExpansionTokens;
    expansionBudget = 0;
    // An empty literal with both quotes still in place, so that the cutting of contents below
    // stays within the text.
    text = triple ? "\"\"\"\"\"\"" : "\"\"";
  } else {
    expansionBudget -= cost;
  }

  std::string_view raw = alloc.copyString(text);
  size_t quoteLength = triple ? 3 : 1;
  std::string_view contents =
      raw.substr(quoteLength, raw.size() - 2 * quoteLength);
  std::string_view value =
      Lexer::unescapeString(alloc, contents, nullptr, SourceLocation());
  return Token(alloc, TokenKind::StringLiteral, quote.trivia(), raw, quoteLoc,
               value);
}

// Expands one usage and adds the result to out. A false result may leave a partial expansion in
// out: handleMacroUsage queues it, while expandTokens discards it.
bool Preprocessor::expandMacro(const MacroDef &def, Token usage,
                               std::span<const TokenList> args, TokenList &out,
                               uint32_t depth) {
  // Depth grows by one for each level of nesting, so a limit of 2 lets depths 0 and 1 run and
  // rejects depth 2.
  if (depth >= options.maxMacroDepth) {
    diagnostics.add(diag::ExceededMaxMacroDepth, usage.range())
        << options.maxMacroDepth;
    return false;
  }
  if (llvm::is_contained(activeExpansions, def.name)) {
    diagnostics.add(diag::RecursiveMacro, usage.range()) << def.name;
    return false;
  }

  // Bind the actual arguments, expanded on their own, to the formals.
  llvm::SmallVector<TokenList, 4> actuals(def.formals.size());
  if (def.isFunctionLike) {
    size_t given = args.size();
    // collectArgs reports "()" as one empty argument; for a macro without formals that means no
    // arguments.
    if (def.formals.empty() && given == 1 && args[0].empty())
      given = 0;
    if (given > def.formals.size()) {
      diagnostics.add(diag::TooManyMacroArgs, usage.range())
          << def.name << def.formals.size() << given;
      return false;
    }
    // With formals (a, b = 2, c), the arguments (1, , 3) give b its default, while (1) fails
    // because c was not supplied. An argument that is present but empty is accepted even without a
    // default.
    for (size_t i = 0; i < def.formals.size(); i++) {
      std::span<const Token> actual;
      bool isDefault = false;
      if (i < given && !args[i].empty()) {
        actual = args[i];
      } else if (def.formals[i].hasDefault) {
        actual = def.formals[i].defaultValue;
        isDefault = true;
      } else if (i >= given) {
        diagnostics.add(diag::NotEnoughMacroArgs, usage.range())
            << def.name << def.formals.size() << given;
        return false;
      }
      bool needsExpansion = false;
      for (const Token &token : actual)
        needsExpansion |= token.kind == TokenKind::MacroUsage ||
                          token.kind == TokenKind::Directive;
      if (needsExpansion) {
        // A default value belongs to the definition, so using the macro
        // there is recursion.
        if (isDefault)
          activeExpansions.push_back(def.name);
        // The macro is not yet active for arguments written at the usage, so a macro may appear in
        // its own argument without counting as recursion.
        bool expanded = expandTokens(actual, actuals[i], depth + 1);
        if (isDefault)
          activeExpansions.pop_back();
        if (!expanded)
          return false;
      } else {
        actuals[i].assign(actual.begin(), actual.end());
      }
    }
  }

  SourceLocation bodyStart =
      def.body.empty() ? def.location : def.body.front().location();
  SourceLocation expansionStart =
      sourceManager.createExpansionLoc(bodyStart, usage.range(), def.name);

  TokenList substituted;
  bool pastePending = false;
  // The spacing before a formal whose argument is empty moves on to the
  // next token, so that the expanded text keeps the body's layout.
  std::span<const Trivia> carriedTrivia;
  bool overBudget = false;
  auto append = [&](Token token) {
    // Substituted tokens count against the limit as well: arguments can
    // double in size at every level of nesting.
    if (expansionBudget <= 1) {
      if (!overBudget && expansionBudget == 1)
        diagnostics.add(diag::MacroExpansionTooLarge, usage.location())
            << options.maxExpansionTokens;
      expansionBudget = 0;
      overBudget = true;
      return;
    }
    expansionBudget--;
    if (pastePending) {
      pastePending = false;
      if (pasteInto(substituted, token))
        return;
      // The paste failed, so the token follows on its own but still directly after its neighbour,
      // without spacing.
      token = token.withTrivia(alloc, {});
    }
    if (!carriedTrivia.empty()) {
      llvm::SmallVector<Trivia, 4> joined(carriedTrivia.begin(),
                                          carriedTrivia.end());
      joined.append(token.trivia().begin(), token.trivia().end());
      token = token.withTrivia(alloc, alloc.copySpan<Trivia>(joined));
      carriedTrivia = {};
    }
    substituted.push_back(token);
  };

  // Returns false when the token names no formal, and the caller then adds it as ordinary body
  // text.
  auto substituteFormal = [&](Token token) {
    size_t formal = 0;
    for (; formal < def.formals.size(); formal++)
      if (def.formals[formal].name == token.valueText())
        break;
    if (formal == def.formals.size())
      return false;
    const TokenList &actual = actuals[formal];
    if (actual.empty()) {
      if (!pastePending)
        carriedTrivia = token.trivia();
      // An empty argument uses up the paste before it, so in a``X``b with X empty the second mark
      // joins a and b into ab.
      pastePending = false;
      return true;
    }
    SourceLocation formalLoc =
        relocate(token, bodyStart, expansionStart).location();
    SourceLocation argStart = actual.front().location();
    // Gives the argument a location of its own, tied to the place of the formal in the expanded
    // body. Its tokens keep their distances: one 4 characters after the first gets argLoc + 4.
    SourceLocation argLoc = sourceManager.createExpansionLoc(
        argStart,
        SourceRange(formalLoc, formalLoc + ptrdiff_t(token.rawText().size())),
        true);
    for (size_t j = 0; j < actual.size(); j++) {
      Token piece = actual[j];
      SourceLocation location = piece.location().buffer() == argStart.buffer()
                                    ? argLoc + (piece.location() - argStart)
                                    : argLoc;
      // Only the first piece can meet a pending paste, so a``X with X being "b + c" gives "ab +
      // c".
      append(piece.clone(alloc, j == 0 ? token.trivia() : piece.trivia(),
                         piece.rawText(), location));
    }
    return true;
  };

  for (size_t i = 0; i < def.body.size(); i++) {
    Token token = def.body[i];
    switch (token.kind) {
    case TokenKind::MacroPaste:
      // A paste mark with nothing before it is ignored, which also guarantees pasteInto a left
      // token.
      pastePending = !substituted.empty();
      continue;
    case TokenKind::MacroQuote:
    case TokenKind::MacroTripleQuote: {
      SourceLocation quoteLoc =
          relocate(token, bodyStart, expansionStart).location();
      // stringify moves i to the closing quote, so the loop must not visit the quoted tokens
      // itself.
      append(stringify(def.body, i, def, actuals, token, quoteLoc));
      continue;
    }
    default:
      if (isIdentifierLike(token) && substituteFormal(token))
        continue;
      break;
    }
    append(relocate(token, bodyStart, expansionStart));
  }

  if (overBudget)
    return false;
  // Marked only now, after the arguments were expanded; every return between push and pop would
  // leave the name stuck, so there is none.
  activeExpansions.push_back(def.name);
  bool result = expandTokens(substituted, out, depth + 1);
  activeExpansions.pop_back();
  return result;
}

// Copies input to out, replacing macro usages on the way. It returns false only when the budget is
// used up; a usage that fails for another reason is dropped and the scan goes on.
bool Preprocessor::expandTokens(std::span<const Token> input, TokenList &out,
                                uint32_t depth) {
  for (size_t i = 0; i < input.size(); i++) {
    if (expansionBudget == 0)
      return false;
    Token token = input[i];
    if (token.kind == TokenKind::Directive) {
      DirectiveKind kind = getDirectiveKind(token.valueText());
      if (kind == DirectiveKind::File || kind == DirectiveKind::LineNumber)
        token = builtInValue(token);
    }
    if (token.kind != TokenKind::MacroUsage) {
      out.push_back(token);
      // Tokens were already charged when substituted, so a body of three plain tokens costs six in
      // all. Results of nested usages are not charged again when appended below.
      if (--expansionBudget == 0) {
        diagnostics.add(diag::MacroExpansionTooLarge, token.location())
            << options.maxExpansionTokens;
        return false;
      }
      continue;
    }

    auto it = macros.find(token.valueText());
    if (it == macros.end()) {
      diagnostics.add(diag::UnknownDirective, token.range()) << token.rawText();
      continue;
    }
    MacroDef def = it->second;
    llvm::SmallVector<TokenList, 4> args;
    if (def.isFunctionLike) {
      TokenList consumed;
      bool pastEnd = false;
      // Reading arguments advances the loop's own i, so the scan resumes after the closing
      // parenthesis. Past the end it supplies an end-of-file token, since input has none to offer.
      auto nextToken = [&]() -> Token {
        if (i + 1 < input.size())
          return input[++i];
        pastEnd = true;
        return Token(alloc, TokenKind::EndOfFile, {}, {}, token.location());
      };
      auto putBack = [&](Token) {
        // Steps back only if a real token was read; the made-up end-of-file token did not move i.
        if (!pastEnd)
          i--;
        pastEnd = false;
      };
      if (!collectArgs(nextToken, putBack, token, args, &consumed))
        continue;
    }

    TokenList expanded;
    if (!expandMacro(def, token, args, expanded, depth))
      continue;
    // The first token takes over the spacing before the usage in place of its own from the macro
    // body.
    if (!expanded.empty())
      expanded[0] = expanded[0].withTrivia(alloc, token.trivia());
    out.append(expanded.begin(), expanded.end());
  }
  return true;
}

} // namespace slang::parsing
