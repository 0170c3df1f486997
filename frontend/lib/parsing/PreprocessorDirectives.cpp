//===- PreprocessorDirectives.cpp - Compiler directives -------------------===//

#include "PreprocessorInternal.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include <algorithm>

namespace slang::parsing {

// Carries out the compiler directives met by the token loop. handleDirective picks a handler by
// name, and the handler reads its operands with fetchDirective and adds each to a token list that
// starts with the directive and ends up as trivia on the next token. Only `__FILE__ and `__LINE__
// put a value back into the stream; the others change preprocessor state such as the macro table,
// the branch stack, the source stack or the keyword stack. When a conditional leaves its branch
// inactive, skipDisabled reads on until a branch is active again or the file ends.
bool Preprocessor::isIgnoredDirective(std::string_view name) const {
  return std::find(options.ignoreDirectives.begin(),
                   options.ignoreDirectives.end(),
                   name) != options.ignoreDirectives.end();
}

// Call this only while the line is still open. Once EndOfDirective has been read, it would go on
// and swallow the next line.
void Preprocessor::consumeRestOfDirective(bool fromQueue, TokenList &tokens) {
  while (true) {
    Token token = fetchDirective(fromQueue);
    tokens.push_back(token);
    if (token.kind == TokenKind::EndOfDirective)
      return;
  }
}

void Preprocessor::handleDirective(Token directive, bool fromQueue) {
  std::string_view name = directive.valueText();
  // The directive is entry 0, which the handlers rely on when they have to point at it because the
  // line ended too early.
  TokenList tokens{directive};
  // This comes before the kind lookup, so the option can switch off directives that are otherwise
  // handled.
  if (isIgnoredDirective(name)) {
    consumeRestOfDirective(fromQueue, tokens);
    addDirectiveTrivia(tokens);
    return;
  }

  DirectiveKind kind = getDirectiveKind(name);
  switch (kind) {
  case DirectiveKind::File:
  case DirectiveKind::LineNumber:
    // The value goes through the lookahead and comes out of the next fetch as an ordinary token.
    // It carries the directive's trivia, so none is recorded here.
    pushBack(builtInValue(directive));
    return;
  case DirectiveKind::IfDef:
  case DirectiveKind::IfNDef:
  case DirectiveKind::ElsIf:
  case DirectiveKind::Else:
  case DirectiveKind::EndIf:
    handleConditional(directive, fromQueue);
    // Skipping starts here and not inside handleConditional, because skipDisabled calls
    // handleConditional for each nested directive. The trivia has already been added there, hence
    // the plain return.
    if (!isActive())
      skipDisabled();
    return;
  case DirectiveKind::Define:
    handleDefine(directive, fromQueue, tokens);
    break;
  case DirectiveKind::Undef:
    handleUndef(directive, fromQueue, tokens);
    break;
  case DirectiveKind::UndefineAll:
    undefineAll();
    break;
  case DirectiveKind::Include:
    // Adds its own trivia before the included text starts.
    handleInclude(directive, fromQueue, tokens);
    return;
  case DirectiveKind::Timescale:
    handleTimescale(directive, fromQueue, tokens);
    break;
  case DirectiveKind::DefaultNetType:
    handleDefaultNetType(fromQueue, tokens);
    break;
  case DirectiveKind::ResetAll:
    // Macros and the keyword stack are not touched by a reset.
    timeScale.reset();
    defaultNetType = TokenKind::WireKeyword;
    unconnectedDrive = TokenKind::Unknown;
    cellDefine = false;
    break;
  case DirectiveKind::CellDefine:
    cellDefine = true;
    break;
  case DirectiveKind::EndCellDefine:
    cellDefine = false;
    break;
  case DirectiveKind::UnconnectedDrive:
    handleUnconnectedDrive(fromQueue, tokens);
    break;
  case DirectiveKind::NoUnconnectedDrive:
    unconnectedDrive = TokenKind::Unknown;
    break;
  case DirectiveKind::Pragma:
    handlePragma(fromQueue, tokens);
    break;
  case DirectiveKind::Line:
    handleLine(directive, fromQueue, tokens);
    break;
  case DirectiveKind::BeginKeywords:
    handleBeginKeywords(fromQueue, tokens);
    break;
  case DirectiveKind::EndKeywords:
    if (keywordStack.empty())
      diagnostics.add(diag::MismatchedEndKeywords, directive.range());
    else
      keywordStack.pop_back();
    break;
  case DirectiveKind::Unsupported:
    // The arguments are taken along with the name, or they would reach the parser as ordinary
    // tokens.
    consumeRestOfDirective(fromQueue, tokens);
    break;
  case DirectiveKind::Unknown:
    break;
  }
  addDirectiveTrivia(tokens);
}

Token Preprocessor::builtInValue(Token directive) {
  SourceLocation location = directive.location();
  if (getDirectiveKind(directive.valueText()) == DirectiveKind::LineNumber) {
    size_t line = sourceManager.getLineNumber(location);
    // The digits are copied to the allocator because the token keeps only a view and the string is
    // a temporary.
    std::string_view text = alloc.copyString(std::to_string(line));
    return Token(alloc, TokenKind::IntegerLiteral, directive.trivia(), text,
                 location, text, uint64_t(line), NumericTokenFlags());
  }
  std::string_view fileName = sourceManager.getFileName(location);
  // The raw text is escaped while the value is not: a\b.sv has the raw text "a\\b.sv", with
  // quotes, and the value a\b.sv.
  std::string quoted = "\"";
  for (char c : fileName) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return Token(alloc, TokenKind::StringLiteral, directive.trivia(),
               alloc.copyString(quoted), location, alloc.copyString(fileName));
}

// Reads the name, an optional formal list and the body up to the line end. The macro table changes
// only at the very end, so a definition with a syntax error leaves an earlier macro of that name
// as it was.
void Preprocessor::handleDefine(Token directive, bool fromQueue,
                                TokenList &tokens) {
  Token name = fetchDirective(fromQueue);
  tokens.push_back(name);
  if (!isIdentifierLike(name)) {
    diagnostics.add(diag::ExpectedMacroName,
                    name.kind == TokenKind::EndOfDirective ? directive.range()
                                                           : name.range());
    // If the bad token was itself the line end, there is nothing more to consume.
    if (name.kind != TokenKind::EndOfDirective)
      consumeRestOfDirective(fromQueue, tokens);
    return;
  }
  // Unsupported directives count as well, so a macro cannot be called protect.
  if (getDirectiveKind(name.valueText()) != DirectiveKind::Unknown) {
    diagnostics.add(diag::InvalidMacroName, name.range()) << name.valueText();
    consumeRestOfDirective(fromQueue, tokens);
    return;
  }

  MacroDef def;
  def.name = name.valueText();
  def.location = name.location();
  llvm::SmallVector<MacroFormal, 4> formals;

  Token token = fetchDirective(fromQueue);
  // The parenthesis opens a formal list only if it touches the name. F(x) takes an argument, while
  // F (x) is a plain macro with the body (x).
  if (token.kind == TokenKind::OpenParenthesis && token.trivia().empty()) {
    def.isFunctionLike = true;
    tokens.push_back(token);
    while (true) {
      Token argName = fetchDirective(fromQueue);
      tokens.push_back(argName);
      // An empty list is allowed, but a closing parenthesis after a comma, as in F(a,), falls
      // through to the error below.
      if (argName.kind == TokenKind::CloseParenthesis && formals.empty())
        break;
      if (!isIdentifierLike(argName)) {
        diagnostics.add(diag::ExpectedMacroArgName, argName.range());
        if (argName.kind != TokenKind::EndOfDirective)
          consumeRestOfDirective(fromQueue, tokens);
        return;
      }
      // A repeated name is reported, yet parsing goes on and both formals are kept.
      for (const MacroFormal &formal : formals)
        if (formal.name == argName.valueText())
          diagnostics.add(diag::DuplicateMacroArg, argName.range())
              << argName.valueText();

      MacroFormal formal;
      formal.name = argName.valueText();
      Token separator = fetchDirective(fromQueue);
      tokens.push_back(separator);
      if (separator.kind == TokenKind::Equals) {
        // The flag is set even if no tokens follow the equals sign, which keeps an empty default
        // apart from no default.
        formal.hasDefault = true;
        TokenList value;
        // Commas inside brackets belong to the default. In F(x = {1, 2}, y) the brace raises the
        // depth to 1, so the first comma is kept; the closing brace brings it back to 0 and the
        // next comma ends the value.
        int depth = 0;
        while (true) {
          Token item = fetchDirective(fromQueue);
          tokens.push_back(item);
          // The line is already used up, so this returns without consuming more.
          if (item.kind == TokenKind::EndOfDirective) {
            diagnostics.add(diag::ExpectedMacroArgListEnd, item.location());
            return;
          }
          if (depth == 0 && (item.kind == TokenKind::Comma ||
                             item.kind == TokenKind::CloseParenthesis)) {
            // The token that ended the default takes the place of the equals sign, so the checks
            // after the loop treat formals with and without defaults alike.
            separator = item;
            break;
          }
          switch (item.kind) {
          case TokenKind::OpenParenthesis:
          case TokenKind::OpenBracket:
          case TokenKind::OpenBrace:
          case TokenKind::ApostropheOpenBrace:
            depth++;
            break;
          case TokenKind::CloseParenthesis:
          // Bracket types are not told apart; only the nesting level counts.
          case TokenKind::CloseBracket:
          case TokenKind::CloseBrace:
            depth--;
            break;
          default:
            break;
          }
          value.push_back(item);
        }
        formal.defaultValue = alloc.copySpan<Token>(value);
      }
      formals.push_back(formal);
      if (separator.kind == TokenKind::Comma)
        continue;
      if (separator.kind == TokenKind::CloseParenthesis)
        break;
      diagnostics.add(diag::ExpectedMacroArgListEnd, separator.location());
      if (separator.kind != TokenKind::EndOfDirective)
        consumeRestOfDirective(fromQueue, tokens);
      return;
    }
    // Without a formal list, token already holds the first body token. After a list it still holds
    // the opening parenthesis, so the loop below needs this read.
    token = fetchDirective(fromQueue);
  }

  TokenList body;
  while (token.kind != TokenKind::EndOfDirective) {
    body.push_back(token);
    tokens.push_back(token);
    token = fetchDirective(fromQueue);
  }
  // The line end goes into the trivia list but not into the body.
  tokens.push_back(token);
  // The lists are local, while the definition stays in the macro table, so its tokens and formals
  // move to the allocator.
  def.body = alloc.copySpan<Token>(body);
  def.formals = alloc.copySpan<MacroFormal>(formals);

  auto existing = macros.find(def.name);
  if (existing != macros.end()) {
    // This refers to the entry that the assignment at the end overwrites, so all comparing and
    // reporting has to come before it.
    const MacroDef &old = existing->second;
    // Repeating a definition is silent if both agree in form, body text and formal names. Default
    // values are not compared. Changing a body from 8 to 16 is reported, and the new one still
    // takes effect.
    bool same = old.isFunctionLike == def.isFunctionLike &&
                old.body.size() == def.body.size() &&
                old.formals.size() == def.formals.size();
    for (size_t i = 0; same && i < def.body.size(); i++)
      same = old.body[i].rawText() == def.body[i].rawText();
    for (size_t i = 0; same && i < def.formals.size(); i++)
      same = old.formals[i].name == def.formals[i].name;
    if (!same) {
      Diagnostic &diagnostic =
          diagnostics.add(diag::MacroRedefinition, name.range());
      diagnostic << def.name;
      // A macro without a valid location has no place to point at, so the note is left out.
      if (old.location.valid())
        diagnostic.addNote(diag::NotePreviousDefinition, old.location);
    }
  }
  macros[def.name] = def;
}

void Preprocessor::handleUndef(Token directive, bool fromQueue,
                               TokenList &tokens) {
  Token name = fetchDirective(fromQueue);
  tokens.push_back(name);
  if (!isIdentifierLike(name)) {
    diagnostics.add(diag::ExpectedMacroName,
                    name.kind == TokenKind::EndOfDirective ? directive.range()
                                                           : name.range());
    // The unexpected token may be real code, so it returns to the stream. It also leaves the list,
    // or its text would show up both as trivia and as a token.
    if (name.kind != TokenKind::EndOfDirective)
      pushBack(tokens.pop_back_val());
    return;
  }
  if (getDirectiveKind(name.valueText()) != DirectiveKind::Unknown) {
    diagnostics.add(diag::UndefineBuiltinDirective, name.range())
        << name.valueText();
    return;
  }
  // Removing a name that is not defined changes nothing but is diagnosed. Predefined macros can be
  // removed this way.
  if (!macros.erase(name.valueText()))
    diagnostics.add(diag::UndefineUnknownMacro, name.range())
        << name.valueText();
}

namespace {
/// Evaluates the operand of `ifdef, `ifndef and `elsif: a macro name or a
/// parenthesized expression of names with !, &&, ||, -> and <->.
class ConditionParser {
public:
  // Both arguments are views that are not copied, so the tokens and the callable must outlive the
  // parser. There must be at least one token, because errorIndex subtracts one from the count.
  ConditionParser(std::span<const Token> tokens,
                  llvm::function_ref<bool(std::string_view)> isDefined)
      : tokens(tokens), isDefined(isDefined) {}

  // A value counts only if every token was used, so leftovers after a complete expression are an
  // error. An empty result means a syntax error, not false.
  std::optional<bool> parse() {
    auto value = parseImplication(0);
    if (!value || index != tokens.size())
      return std::nullopt;
    return value;
  }

  // The parser may stop behind the last token: with 4 tokens and index 4, this gives 3.
  size_t errorIndex() const { return std::min(index, tokens.size() - 1); }

private:
  // Each negation or parenthesis recurses once more, and the limit keeps deeply nested input from
  // exhausting the stack.
  static constexpr int maxDepth = 64;

  TokenKind peekKind() const {
    // Past the end, Unknown matches none of the operators, so the loops stop without their own
    // bounds checks.
    return index < tokens.size() ? tokens[index].kind : TokenKind::Unknown;
  }

  // The loosest level, above ||, then &&, then the unary forms. Operators group from the left:
  // with all three names undefined, A -> B -> C is (A -> B) -> C, that is true -> false, which
  // gives false.
  std::optional<bool> parseImplication(int depth) {
    auto left = parseOr(depth);
    while (left && (peekKind() == TokenKind::MinusArrow ||
                    peekKind() == TokenKind::LessThanMinusArrow)) {
      bool isEquivalence = peekKind() == TokenKind::LessThanMinusArrow;
      index++;
      auto right = parseOr(depth);
      if (!right)
        return std::nullopt;
      left = isEquivalence ? *left == *right : (!*left || *right);
    }
    return left;
  }

  std::optional<bool> parseOr(int depth) {
    return parseChain(depth, TokenKind::DoubleOr, &ConditionParser::parseAnd);
  }

  std::optional<bool> parseAnd(int depth) {
    return parseChain(depth, TokenKind::DoubleAnd,
                      &ConditionParser::parseUnary);
  }

  /// Operands read by `parseOperand` and joined by `op`, which is `||` or
  /// `&&`; every operand is read even when the value is already decided.
  std::optional<bool>
  parseChain(int depth, TokenKind op,
             std::optional<bool> (ConditionParser::*parseOperand)(int)) {
    auto left = (this->*parseOperand)(depth);
    while (left && peekKind() == op) {
      index++;
      auto right = (this->*parseOperand)(depth);
      if (!right)
        return std::nullopt;
      left = op == TokenKind::DoubleOr ? *left || *right : *left && *right;
    }
    return left;
  }

  std::optional<bool> parseUnary(int depth) {
    if (depth > maxDepth)
      return std::nullopt;
    if (peekKind() == TokenKind::Exclamation) {
      index++;
      auto operand = parseUnary(depth + 1);
      if (!operand)
        return std::nullopt;
      return !*operand;
    }
    if (peekKind() == TokenKind::OpenParenthesis) {
      index++;
      auto inner = parseImplication(depth + 1);
      // On failure index stays at the offending token, where errorIndex finds it for the
      // diagnostic.
      if (!inner || peekKind() != TokenKind::CloseParenthesis)
        return std::nullopt;
      index++;
      return inner;
    }
    if (index < tokens.size() && isIdentifierLike(tokens[index]))
      return isDefined(tokens[index++].valueText());
    return std::nullopt;
  }

  std::span<const Token> tokens;
  llvm::function_ref<bool(std::string_view)> isDefined;
  size_t index = 0;
};
} // namespace

// A plain name takes one token and leaves the rest of the line in the stream, so code may follow
// it on the same line. Only the parenthesized form reads further. An empty result has already been
// diagnosed.
std::optional<bool> Preprocessor::parseCondition(bool fromQueue,
                                                 TokenList &tokens) {
  Token first = fetchDirective(fromQueue);
  if (isIdentifierLike(first)) {
    tokens.push_back(first);
    return isDefined(first.valueText());
  }
  if (first.kind != TokenKind::OpenParenthesis) {
    diagnostics.add(diag::ExpectedConditionalExpression,
                    first.kind == TokenKind::EndOfDirective
                        ? tokens.back().range()
                        : first.range());
    // A line end is kept as trivia, whereas another token may be code and is handed back.
    if (first.kind == TokenKind::EndOfDirective)
      tokens.push_back(first);
    else
      pushBack(first);
    return std::nullopt;
  }

  // Gather the balanced parenthesized expression from the directive line.
  size_t start = tokens.size();
  tokens.push_back(first);
  // Parentheses are counted to find the end: in (A && (B || C)) the depth goes 1, 2, 1, 0, and
  // reading stops at the last one.
  int depth = 1;
  while (depth > 0) {
    Token token = fetchDirective(fromQueue);
    tokens.push_back(token);
    if (token.kind == TokenKind::EndOfDirective)
      break;
    if (token.kind == TokenKind::OpenParenthesis)
      depth++;
    else if (token.kind == TokenKind::CloseParenthesis)
      depth--;
  }
  // The span is made only after the list has stopped growing, since push_back can move its
  // storage. Nothing may be added while the parser uses it.
  std::span<const Token> expression(tokens.data() + start,
                                    tokens.size() - start);
  if (depth > 0) {
    // The last token here is the EndOfDirective that cut the expression short, so the error sits
    // at the line end.
    diagnostics.add(diag::ExpectedConditionalExpression,
                    expression.back().location());
    return std::nullopt;
  }
  // The callable needs a name because function_ref does not own it; a temporary would be gone
  // before parse runs.
  auto defined = [&](std::string_view name) { return isDefined(name); };
  ConditionParser parser(expression, defined);
  auto value = parser.parse();
  if (!value)
    diagnostics.add(diag::ExpectedConditionalExpression,
                    expression[parser.errorIndex()].range());
  return value;
}

// Updates the branch stack only; callers check isActive afterwards and do the skipping. It also
// runs inside disabled text, where nested conditionals must be pushed and popped to find the
// matching `endif.
void Preprocessor::handleConditional(Token directive, bool fromQueue) {
  TokenList tokens{directive};
  DirectiveKind kind = getDirectiveKind(directive.valueText());
  switch (kind) {
  case DirectiveKind::IfDef:
  case DirectiveKind::IfNDef: {
    // This is read before the new branch is pushed, so it describes the enclosing text.
    bool parentActive = isActive();
    auto value = parseCondition(fromQueue, tokens);
    // A malformed condition selects neither `ifdef nor `ifndef. It also leaves the branch untaken,
    // so a later `else becomes active if the enclosing text is.
    bool taken = value && (kind == DirectiveKind::IfDef ? *value : !*value);
    branches.push_back(Branch{directive.location(), sources.size(),
                              parentActive, parentActive && taken, taken,
                              false});
    break;
  }
  case DirectiveKind::ElsIf: {
    // The operand is read before the placement check, so a misplaced `elsif does not leave its
    // condition behind in the stream.
    auto value = parseCondition(fromQueue, tokens);
    if (branches.empty() || branches.back().sawElse) {
      diagnostics.add(diag::UnexpectedConditionalDirective, directive.range());
      break;
    }
    Branch &branch = branches.back();
    // At most one part of a chain is chosen. With A undefined and B defined, `ifdef A leaves
    // anyTaken false, `elsif B takes the branch and sets it, and the `else after it stays
    // inactive.
    bool taken = !branch.anyTaken && value && *value;
    branch.active = branch.parentActive && taken;
    branch.anyTaken |= taken;
    break;
  }
  case DirectiveKind::Else: {
    if (branches.empty() || branches.back().sawElse) {
      diagnostics.add(diag::UnexpectedConditionalDirective, directive.range());
      break;
    }
    Branch &branch = branches.back();
    // From now on another `else or `elsif in this chain is an error, until `endif removes the
    // branch.
    branch.sawElse = true;
    branch.active = branch.parentActive && !branch.anyTaken;
    branch.anyTaken = true;
    break;
  }
  case DirectiveKind::EndIf:
    if (branches.empty())
      diagnostics.add(diag::UnexpectedConditionalDirective, directive.range());
    else
      branches.pop_back();
    break;
  default:
    break;
  }
  addDirectiveTrivia(tokens);
}

// Drops input until the current branch is active, looking at the lookahead, the queue and the
// lexer in the same order as fetch. Other directives, such as `define and `include, have no effect
// here.
void Preprocessor::skipDisabled() {
  while (!isActive()) {
    if (lookahead) {
      Token token = *lookahead;
      lookahead.reset();
      if (token.kind == TokenKind::EndOfFile) {
        // The end of the file goes back to the stream, so that next can report the missing `endif
        // and close the source.
        pushBack(token);
        return;
      }
      if (token.kind == TokenKind::Directive &&
          isConditionalDirective(getDirectiveKind(token.valueText())))
        handleConditional(token, !queueEmpty());
      continue;
    }
    if (!queueEmpty()) {
      Token token = queue[queueIndex++];
      if (token.kind == TokenKind::Directive &&
          isConditionalDirective(getDirectiveKind(token.valueText())))
        handleConditional(token, true);
      continue;
    }
    if (sources.empty())
      return;

    // The text is taken raw, without being split into tokens, and kept as one piece of trivia.
    std::string_view text = currentLexer().scanDisabledText();
    if (!text.empty())
      pendingTrivia.emplace_back(TriviaKind::DisabledText, text);
    Token token =
        currentLexer().lex(LexerMode::Normal, getCurrentKeywordVersion());
    if (token.kind == TokenKind::EndOfFile) {
      pushBack(token);
      return;
    }
    // There is no check of the kind: this relies on scanDisabledText stopping only before a
    // conditional directive or the end of the file.
    handleConditional(token, false);
  }
}

// Finds the file name, opens the header and pushes it as a new source. Each way out records the
// directive's tokens as trivia exactly once.
void Preprocessor::handleInclude(Token directive, bool fromQueue,
                                 TokenList &tokens) {
  Token fileToken;
  // The file name mode works only on text not yet lexed. A token that was put back or came from an
  // expansion already has its kind, so the name is put together from ordinary tokens further down.
  if (lookahead || fromQueue || sources.empty())
    fileToken = fetchDirective(fromQueue);
  else
    fileToken = currentLexer().lex(LexerMode::IncludeFileName,
                                   getCurrentKeywordVersion());
  tokens.push_back(fileToken);

  std::string path;
  bool isSystem = false;
  SourceRange fileRange = fileToken.range();
  // Builds the path from tokens, either a string literal or pieces between angle brackets. The
  // tokens <, dir, /, a, ., svh and > give dir/a.svh and mark the include as a system one.
  auto fromTokens = [&](std::span<const Token> items) {
    if (items.empty())
      return;
    if (items[0].kind == TokenKind::StringLiteral) {
      path = items[0].valueText();
      return;
    }
    if (items[0].kind != TokenKind::LessThan)
      return;
    for (size_t i = 1; i < items.size(); i++) {
      if (items[i].kind == TokenKind::GreaterThan) {
        isSystem = true;
        return;
      }
      // Space between pieces is part of the name, but space after the opening bracket is not.
      if (i > 1)
        for (const Trivia &trivia : items[i].trivia())
          path += trivia.getRawText();
      path += items[i].rawText();
    }
    // Without a closing bracket the collected pieces are thrown away, and the empty path leads to
    // the error below.
    path.clear();
  };

  switch (fileToken.kind) {
  case TokenKind::IncludeFileName:
    path = fileToken.valueText();
    isSystem = fileToken.rawText().starts_with("<");
    break;
  case TokenKind::StringLiteral:
    path = fileToken.valueText();
    break;
  case TokenKind::MacroUsage:
  case TokenKind::LessThan: {
    TokenList line{fileToken};
    if (fileToken.kind == TokenKind::MacroUsage || fromQueue) {
      while (true) {
        Token token = fetchDirective(fromQueue);
        tokens.push_back(token);
        if (token.kind == TokenKind::EndOfDirective)
          break;
        // The line end is left out of what gets expanded, though tokens keeps it for the trivia.
        line.push_back(token);
      }
    }
    expansionBudget = options.maxExpansionTokens;
    TokenList expanded;
    expandTokens(line, expanded, 0);
    fromTokens(expanded);
    break;
  }
  default:
    break;
  }

  // All failures to find a name end up here with an empty path, including an expansion that yields
  // something other than a file name.
  if (path.empty()) {
    diagnostics.add(diag::ExpectedIncludeFileName,
                    fileToken.kind == TokenKind::EndOfDirective
                        ? directive.range()
                        : fileRange);
    addDirectiveTrivia(tokens);
    return;
  }

  // Only included files count, not the main source. With a limit of 2, a main file may include a,
  // and a may include b, but an include inside b is refused. This also stops a file that keeps
  // including itself.
  size_t includeDepth = 0;
  for (const auto &source : sources)
    includeDepth += source->isInclude;
  if (includeDepth >= options.maxIncludeDepth) {
    diagnostics.add(diag::ExceededMaxIncludeDepth, fileRange)
        << options.maxIncludeDepth;
    addDirectiveTrivia(tokens);
    return;
  }

  const SourceLibrary *library =
      sources.empty() ? nullptr
                      : sourceManager.getLibraryFor(sources.back()->buffer.id);
  auto buffer =
      sourceManager.readHeader(path, directive.location(), library, isSystem,
                               options.additionalIncludePaths);
  addDirectiveTrivia(tokens);
  if (!buffer) {
    diagnostics.add(diag::CouldNotOpenIncludeFile, fileRange) << path;
    return;
  }
  std::string fullPath = sourceManager.getFullPath(buffer->id).string();
  if (!fullPath.empty() && onceFiles.contains(fullPath))
    return;

  auto source = std::make_unique<Source>();
  source->lexer =
      std::make_unique<Lexer>(*buffer, alloc, diagnostics, lexerOptions);
  source->buffer = *buffer;
  source->isInclude = true;
  source->branchDepth = branches.size();
  // A token put back while reading the file name belongs after the
  // included text.
  if (lookahead) {
    queue.insert(queue.begin() + ptrdiff_t(queueIndex), *lookahead);
    lookahead.reset();
  }
  sources.push_back(std::move(source));
}

static std::optional<DirectiveTimeScale::Value>
timeScaleValue(std::string_view magnitude, TimeUnit unit) {
  DirectiveTimeScale::Value value;
  // The magnitude is compared as text, so only these exact spellings pass; 010 is refused although
  // its value is 10.
  if (magnitude == "1")
    value.magnitude = 1;
  else if (magnitude == "10")
    value.magnitude = 10;
  else if (magnitude == "100")
    value.magnitude = 100;
  else
    return std::nullopt;
  value.unit = unit;
  return value;
}

// The value in femtoseconds, for comparing unit and precision.
static double inFemtoseconds(DirectiveTimeScale::Value value) {
  double result = value.magnitude;
  // The loop relies on TimeUnit running from coarse to fine in steps of a thousand. For 10 ns it
  // multiplies twice, over picoseconds to femtoseconds, and returns 10,000,000.
  for (int i = int(value.unit); i < int(TimeUnit::Femtoseconds); i++)
    result *= 1000;
  return result;
}

// The time scale is replaced only if both values are valid and fit together; otherwise the
// previous one stays in force.
void Preprocessor::handleTimescale(Token directive, bool fromQueue,
                                   TokenList &tokens) {
  // A value may be one token, as in 1ns, or a number and a unit with space between them, as in 1
  // ns. Each token read goes into the list, even if it turns out wrong.
  auto readValue = [&]() -> std::optional<DirectiveTimeScale::Value> {
    Token token = fetchDirective(fromQueue);
    tokens.push_back(token);
    if (token.kind == TokenKind::TimeLiteral) {
      std::string_view text = token.rawText();
      std::string_view suffix = timeUnitToSuffix(token.numericFlags().unit());
      // Cutting the suffix off the raw text leaves the digits: 10ns without its two last
      // characters is 10.
      auto value = timeScaleValue(text.substr(0, text.size() - suffix.size()),
                                  token.numericFlags().unit());
      if (!value)
        diagnostics.add(diag::InvalidTimeScaleSpecifier, token.range());
      return value;
    }
    if (token.kind == TokenKind::IntegerLiteral) {
      Token unitToken = fetchDirective(fromQueue);
      tokens.push_back(unitToken);
      // The unit must be an identifier that names a known suffix; a line end here fails in the
      // same way as a wrong word.
      auto unit = unitToken.kind == TokenKind::Identifier
                      ? suffixToTimeUnit(unitToken.rawText())
                      : std::nullopt;
      auto value = unit ? timeScaleValue(token.rawText(), *unit) : std::nullopt;
      if (!value)
        diagnostics.add(diag::InvalidTimeScaleSpecifier, token.range());
      return value;
    }
    diagnostics.add(diag::ExpectedTimescaleSpecifier,
                    token.kind == TokenKind::EndOfDirective ? directive.range()
                                                            : token.range());
    return std::nullopt;
  };

  auto base = readValue();
  if (!base || tokens.back().kind == TokenKind::EndOfDirective)
    return;
  Token slash = fetchDirective(fromQueue);
  tokens.push_back(slash);
  if (slash.kind != TokenKind::Slash) {
    // If the line stopped here, the error points at the token before the missing slash, which is
    // second to last because the line end was just added.
    diagnostics.add(diag::ExpectedTimescaleSpecifier,
                    slash.kind == TokenKind::EndOfDirective
                        ? tokens[tokens.size() - 2].range()
                        : slash.range());
    return;
  }
  auto precision = readValue();
  if (!precision)
    return;
  // The precision may equal the unit but not be coarser. 1ns/10ns is refused, since 10,000,000 fs
  // is more than 1,000,000 fs.
  if (inFemtoseconds(*precision) > inFemtoseconds(*base)) {
    diagnostics.add(
        diag::InvalidTimeScalePrecision,
        SourceRange(tokens[1].location(), tokens.back().range().end()));
    return;
  }
  timeScale = DirectiveTimeScale{*base, *precision};
}

void Preprocessor::handleDefaultNetType(bool fromQueue, TokenList &tokens) {
  Token token = fetchDirective(fromQueue);
  tokens.push_back(token);
  switch (token.kind) {
  case TokenKind::WireKeyword:
  case TokenKind::TriKeyword:
  case TokenKind::Tri0Keyword:
  case TokenKind::Tri1Keyword:
  case TokenKind::WAndKeyword:
  case TokenKind::TriAndKeyword:
  case TokenKind::WOrKeyword:
  case TokenKind::TriOrKeyword:
  case TokenKind::TriRegKeyword:
  case TokenKind::UWireKeyword:
    defaultNetType = token.kind;
    return;
  case TokenKind::Identifier:
    // The word none arrives as an identifier, not a keyword, and is stored as Unknown to mean that
    // there is no default net type.
    if (token.rawText() == "none") {
      defaultNetType = TokenKind::Unknown;
      return;
    }
    break;
  default:
    break;
  }
  // The earlier net type remains after an error. If the line ended early, the directive itself is
  // marked, because the line end has no text to show.
  diagnostics.add(diag::ExpectedNetType, token.kind == TokenKind::EndOfDirective
                                             ? tokens[0].range()
                                             : token.range());
}

// Accepts pull0 or pull1 and stores the keyword itself. On anything else the previous setting
// stays.
void Preprocessor::handleUnconnectedDrive(bool fromQueue, TokenList &tokens) {
  Token token = fetchDirective(fromQueue);
  tokens.push_back(token);
  if (token.kind == TokenKind::Pull0Keyword ||
      token.kind == TokenKind::Pull1Keyword) {
    unconnectedDrive = token.kind;
    return;
  }
  diagnostics.add(diag::ExpectedDriveStrength,
                  token.kind == TokenKind::EndOfDirective ? tokens[0].range()
                                                          : token.range());
}

void Preprocessor::handlePragma(bool fromQueue, TokenList &tokens) {
  Token name = fetchDirective(fromQueue);
  tokens.push_back(name);
  if (!isIdentifierLike(name)) {
    diagnostics.add(diag::ExpectedPragmaName,
                    name.kind == TokenKind::EndOfDirective ? tokens[0].range()
                                                           : name.range());
    if (name.kind != TokenKind::EndOfDirective)
      consumeRestOfDirective(fromQueue, tokens);
    return;
  }
  std::string_view text = name.valueText();
  if (text == "once") {
    if (!sources.empty()) {
      std::string fullPath =
          sourceManager.getFullPath(sources.back()->buffer.id).string();
      if (!fullPath.empty())
        onceFiles.insert(fullPath);
    }
  } else if (text != "protect" && text != "reset" && text != "resetall" &&
             text != "diagnostic") {
    diagnostics.add(diag::UnknownPragma, name.range()) << text;
  }
  consumeRestOfDirective(fromQueue, tokens);
}

// Expects a line number, a quoted file name and a level, all three required, and records the
// mapping only if they are all valid.
void Preprocessor::handleLine(Token directive, bool fromQueue,
                              TokenList &tokens) {
  Token number = fetchDirective(fromQueue);
  tokens.push_back(number);
  // Each part is read only if the one before it had the right kind. This keeps the handler from
  // reading past the line end and into the next line.
  Token file = number.kind == TokenKind::IntegerLiteral
                   ? fetchDirective(fromQueue)
                   : Token();
  if (file)
    tokens.push_back(file);
  Token level = file.kind == TokenKind::StringLiteral
                    ? fetchDirective(fromQueue)
                    : Token();
  if (level)
    tokens.push_back(level);

  auto lineNumber = number.intValue();
  auto levelValue = level.intValue();
  // Levels 0, 1 and 2 are accepted, which also makes the narrowing to uint8_t below lossless.
  if (!lineNumber || !levelValue || *levelValue > 2 ||
      level.kind != TokenKind::IntegerLiteral) {
    // The last token read is the one that broke the form. For a line without a level it is the
    // line end, so the directive is marked and nothing more is consumed.
    Token last = tokens.back();
    diagnostics.add(diag::InvalidLineDirective,
                    last.kind == TokenKind::EndOfDirective ? directive.range()
                                                           : last.range());
    if (last.kind != TokenKind::EndOfDirective)
      consumeRestOfDirective(fromQueue, tokens);
    return;
  }
  // Only a location in a file can carry the mapping, so a directive located elsewhere is ignored
  // without a message.
  if (sourceManager.isFileLoc(directive.location()))
    sourceManager.addLineDirective(directive.location(), *lineNumber,
                                   file.valueText(), uint8_t(*levelValue));
}

void Preprocessor::handleBeginKeywords(bool fromQueue, TokenList &tokens) {
  Token version = fetchDirective(fromQueue);
  tokens.push_back(version);
  if (version.kind != TokenKind::StringLiteral) {
    diagnostics.add(diag::ExpectedKeywordVersion,
                    version.kind == TokenKind::EndOfDirective
                        ? tokens[0].range()
                        : version.range());
    return;
  }
  auto keywords = getKeywordVersion(version.valueText());
  // An unknown version pushes nothing, so the current keywords stay in use.
  if (!keywords) {
    diagnostics.add(diag::UnknownKeywordVersion, version.range())
        << version.valueText();
    return;
  }
  // The new set applies from the next token lexed. The stack belongs to no particular source, so
  // the set stays in force across file ends until `end_keywords pops it.
  keywordStack.push_back(*keywords);
}

} // namespace slang::parsing
