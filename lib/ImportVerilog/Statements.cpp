//===- Statements.cpp - Procedural statements -----------------------------===//
//
// Converts the statements of procedures and subroutines. Sequential control
// flow becomes branches between blocks of the enclosing region; forks, waits
// and event triggers become quarn operations. A cleared insertion point
// after a statement means that control cannot reach the next one.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlowOps.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/Transforms/RegionUtils.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/ScopeExit.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

namespace {

/// Converts one statement at the builder's insertion point.
struct StmtVisitor {
  Context &context;
  // Source position of the whole statement being converted. Operations and errors use it unless a
  // nearer position, such as that of a case item, is at hand.
  mlir::Location loc;
  // Refers to the context's own builder, so converting a nested statement or expression through
  // the context also moves or clears the insertion point seen here.
  mlir::OpBuilder &builder;

  StmtVisitor(Context &context, mlir::Location loc)
      : context(context), loc(loc), builder(context.builder) {}

  /// A new empty block right after the block that holds the insertion point.
  mlir::Block *createBlock() {
    // Needs a set insertion point and leaves it where it was. Since a new block goes directly
    // behind the current one, blocks made in a row end up in reverse: creating exit, step, body,
    // check gives the layout check, body, step, exit. Callers therefore create their blocks last
    // one first.
    mlir::Block *current = builder.getInsertionBlock();
    auto *block = new mlir::Block();
    current->getParent()->getBlocks().insertAfter(current->getIterator(),
                                                  block);
    return block;
  }

  /// Makes a quarn 1-bit value a builtin `i1` for a conditional branch.
  mlir::Value createBranchCondition(mlir::Value value) {
    return createBranchCondition(value, loc);
  }
  mlir::Value createBranchCondition(mlir::Value value, mlir::Location condLoc) {
    // The branch operations take a builtin `i1`, which holds two states, so a four-valued bit has
    // to leave its domain before the final cast. Callers must already have reduced the value to
    // one bit.
    if (auto intType = llvm::dyn_cast<quarn::IntType>(value.getType());
        intType && intType.isFourValued())
      value = quarn::LogicToIntOp::create(builder, condLoc, value);
    return quarn::ToBuiltinIntOp::create(builder, condLoc, value);
  }

  /// Whether `value` is non-zero, as one bit of its domain; null after an
  /// error.
  mlir::Value createBoolCast(mlir::Value value) {
    // The cast below is built only for quarn types. Any other type is reported at the position of
    // the value and yields null, which callers must test for.
    if (!llvm::isa<quarn::UnpackedType>(value.getType())) {
      mlir::emitError(value.getLoc())
          << "expression of type " << value.getType()
          << " cannot be cast to a boolean";
      return {};
    }
    // Folding can hand back an existing value or a constant, so callers cannot rely on a new
    // operation having been created.
    return builder.createOrFold<quarn::BoolCastOp>(loc, value);
  }

  /// Converts `expr` and makes it a branch condition; null after an error.
  mlir::Value convertCondition(const slang::ast::Expression &expr) {
    mlir::Value value = context.convertRvalueExpression(expr);
    if (!value || !(value = createBoolCast(value)))
      return {};
    return createBranchCondition(value);
  }

  /// Moves to the end of `exit` when a branch reaches it; otherwise erases
  /// it and clears the insertion point.
  void finishExitBlock(mlir::Block *exit) {
    // Call this only after all branches of the statement have been created, because the uses of
    // the block decide whether the code behind is reachable. An `if` whose two arms both return
    // leaves its exit without uses, so the block goes away and the next statement counts as
    // unreachable.
    if (exit->use_empty()) {
      exit->erase();
      builder.clearInsertionPoint();
      return;
    }
    builder.setInsertionPointToEnd(exit);
  }

  /// Branches to `dest` when control reaches the insertion point.
  void branchIfReachable(mlir::Block *dest, mlir::Location branchLoc,
                         mlir::ValueRange operands = {}) {
    // A statement that ended in a return, break or continue has already terminated its block and
    // cleared the insertion point. A second terminator would make that block invalid.
    if (builder.getInsertionBlock())
      mlir::cf::BranchOp::create(builder, branchLoc, dest, operands);
  }

  /// Pushes a loop frame and pops it again when the guard dies.
  auto pushLoopFrame(mlir::Block *continueBlock, mlir::Block *breakBlock) {
    context.loopStack.push_back({continueBlock, breakBlock});
    // The caller has to keep the guard in a named variable while the loop converts, since a
    // discarded temporary would pop the frame at once. Early returns on errors pop it as well.
    return llvm::scope_exit([this] { context.loopStack.pop_back(); });
  }

  // Fallback for the kinds that are not converted.
  llvm::LogicalResult visit(const slang::ast::Statement &stmt) {
    // Overload resolution lands here only for statement classes without a `visit` of their own, as
    // the base class is the weaker match.
    mlir::emitError(loc) << "unsupported statement: "
                         << slang::ast::toString(stmt.kind);
    return llvm::failure();
  }

  llvm::LogicalResult visit(const slang::ast::EmptyStatement &) {
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::StatementList &list) {
    for (const slang::ast::Statement *stmt : list.list) {
      // An earlier statement may have ended the control flow, for example a `break` or a loop that
      // nothing leaves. The rest of the list is then dropped with a single warning, and the
      // insertion point stays cleared so that the enclosing statement sees it too.
      if (!builder.getInsertionBlock()) {
        mlir::emitWarning(context.convertLocation(stmt->sourceRange))
            << "unreachable code";
        return llvm::success();
      }
      if (llvm::failed(context.convertStatement(*stmt)))
        return llvm::failure();
    }
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::BlockStatement &block) {
    // A sequential block adds no blocks or operations of its own; its body continues at the
    // current insertion point.
    if (block.blockKind == slang::ast::StatementBlockKind::Sequential)
      return context.convertStatement(block.body);

    quarn::JoinKind joinKind;
    switch (block.blockKind) {
    case slang::ast::StatementBlockKind::JoinAny:
      joinKind = quarn::JoinKind::JoinAny;
      break;
    case slang::ast::StatementBlockKind::JoinNone:
      joinKind = quarn::JoinKind::JoinNone;
      break;
    default:
      joinKind = quarn::JoinKind::Join;
      break;
    }

    // The array reference below does not own its element, so the single-statement case needs this
    // local pointer to stay alive while the items are read.
    const slang::ast::Statement *body = &block.body;
    llvm::ArrayRef<const slang::ast::Statement *> items(body);
    if (const auto *list = block.body.as_if<slang::ast::StatementList>())
      items = llvm::ArrayRef(list->list.data(), list->list.size());

    llvm::SmallVector<const slang::ast::Statement *> branches;
    for (const slang::ast::Statement *item : items) {
      // Declarations are converted in front of the fork rather than as branches, so their storage
      // exists before any branch starts and all branches can refer to it.
      if (item->kind == slang::ast::StatementKind::VariableDeclaration) {
        if (llvm::failed(context.convertStatement(*item)))
          return llvm::failure();
        continue;
      }
      branches.push_back(item);
    }
    // A fork that holds nothing but declarations has no branch to run, so no fork operation is
    // made.
    if (!items.empty() && branches.empty())
      return llvm::success();

    auto forkOp =
        quarn::ForkJoinOp::create(builder, loc, joinKind, branches.size());
    // Brings the builder back behind the fork operation once the branches are filled, whatever the
    // last branch did to the insertion point.
    InsertionGuard guard(builder);
    for (auto [region, branch] : llvm::zip(forkOp.getBranches(), branches)) {
      builder.setInsertionPointToEnd(&region.emplaceBlock());
      if (llvm::failed(context.convertStatement(*branch)))
        return llvm::failure();
      // A branch region needs its terminator only when control reaches its end; a branch that runs
      // forever, for instance, has none to add.
      if (builder.getInsertionBlock())
        quarn::CompleteOp::create(builder, loc);
    }
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ExpressionStatement &stmt) {
    if (const auto *call = stmt.expr.as_if<slang::ast::CallExpression>();
        call && call->isSystemCall()) {
      mlir::emitError(loc) << "unsupported system task: "
                           << call->getSubroutineName();
      return llvm::failure();
    }
    mlir::Value value = context.convertRvalueExpression(stmt.expr);
    if (!value)
      return llvm::failure();
    // The value of an expression statement is dropped. If its operation has no side effects and no
    // uses, as with a bare sum, it is erased; an operation with effects stays.
    if (mlir::Operation *op = value.getDefiningOp();
        op && mlir::isOpTriviallyDead(op))
      op->erase();
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::VariableDeclStatement &stmt) {
    return declareVariable(stmt.symbol);
  }

  /// Creates the storage of a variable declared among statements, with its
  /// initial value, and binds the variable to it.
  llvm::LogicalResult declareVariable(const slang::ast::VariableSymbol &var) {
    mlir::Type converted = context.convertType(var.getDeclaredTypeRef());
    if (!converted)
      return llvm::failure();
    auto type = llvm::dyn_cast<quarn::UnpackedType>(converted);
    if (!type) {
      mlir::emitError(loc) << "unsupported variable `" << var.name
                           << "` of type " << converted;
      return llvm::failure();
    }
    // The canonical type looks through type aliases, so a typedef of a virtual interface is turned
    // down as well.
    if (var.getType().getCanonicalType().isVirtualInterface()) {
      mlir::emitError(loc) << "unsupported virtual interface variable `"
                           << var.name << "`";
      return llvm::failure();
    }
    // Converted before the variable operation, because the initial value is an operand of it and
    // must be defined first. It stays null when there is no initializer.
    mlir::Value initial;
    if (const slang::ast::Expression *init = var.getInitializer()) {
      initial = context.convertRvalueExpression(*init, type);
      if (!initial)
        return llvm::failure();
    }
    auto varOp =
        quarn::VariableOp::create(builder, loc, quarn::RefType::get(type),
                                  builder.getStringAttr(var.name), initial);
    // No table scope is opened here, so the caller must have one active, and the binding lasts
    // until that scope ends. Later statements find the storage through it.
    context.valueSymbols.insert(&var, varOp);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ReturnStatement &stmt) {
    mlir::Block *block = builder.getInsertionBlock();
    // Only the operation directly around the current region counts. A return inside a fork branch
    // finds the fork operation here and ends in the error for unsupported contexts.
    mlir::Operation *owner = block ? block->getParentOp() : nullptr;
    if (!owner) {
      mlir::emitError(loc) << "return statement is not within an op";
      return llvm::failure();
    }
    if (llvm::isa<quarn::ProcedureOp, quarn::CoroutineOp>(owner)) {
      if (stmt.expr) {
        mlir::emitError(loc)
            << "unsupported `return <expr>` in a procedure or task";
        return llvm::failure();
      }
      quarn::ReturnOp::create(builder, loc);
    } else if (llvm::isa<mlir::func::FuncOp>(owner)) {
      if (stmt.expr) {
        mlir::Value value = context.convertRvalueExpression(*stmt.expr);
        if (!value)
          return llvm::failure();
        mlir::func::ReturnOp::create(builder, loc, value);
      } else {
        mlir::func::ReturnOp::create(builder, loc);
      }
    } else {
      mlir::emitError(loc) << "unsupported return statement context";
      return llvm::failure();
    }
    // The block now has its terminator. Clearing the point keeps enclosing statements from adding
    // a branch behind it.
    builder.clearInsertionPoint();
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::BreakStatement &) {
    if (context.loopStack.empty()) {
      mlir::emitError(loc) << "cannot `break` without a surrounding loop";
      return llvm::failure();
    }
    // The back of the stack is the innermost loop, since each loop pushes its frame before its
    // body is converted.
    mlir::cf::BranchOp::create(builder, loc,
                               context.loopStack.back().breakBlock);
    builder.clearInsertionPoint();
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ContinueStatement &) {
    if (context.loopStack.empty()) {
      mlir::emitError(loc) << "cannot `continue` without a surrounding loop";
      return llvm::failure();
    }
    // The target differs by loop: `for`, `repeat` and `foreach` go to their step block so that the
    // count still advances, `while` and `do` go to the condition, and `forever` goes back to the
    // top of its body.
    mlir::cf::BranchOp::create(builder, loc,
                               context.loopStack.back().continueBlock);
    builder.clearInsertionPoint();
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ConditionalStatement &stmt) {
    mlir::Value allConds;
    for (const auto &condition : stmt.conditions) {
      if (condition.pattern) {
        mlir::emitError(loc) << "match patterns in if conditions not supported";
        return llvm::failure();
      }
      mlir::Value value = context.convertRvalueExpression(*condition.expr);
      if (!value || !(value = createBoolCast(value)))
        return llvm::failure();
      // Several conditions are joined into one bit ahead of the branch, so a single conditional
      // branch serves them all. The first one is taken as it is.
      allConds =
          allConds
              ? quarn::AndOp::create(builder, loc, allConds, value).getResult()
              : value;
    }
    mlir::Value cond = createBranchCondition(allConds);

    // Created in reverse of the final layout, which is true block, false block, exit. Without an
    // else arm the exit itself is the false target, so it always has a use and code after the
    // statement stays reachable.
    mlir::Block *exitBlock = createBlock();
    mlir::Block *falseBlock = stmt.ifFalse ? createBlock() : nullptr;
    mlir::Block *trueBlock = createBlock();
    mlir::cf::CondBranchOp::create(builder, loc, cond, trueBlock,
                                   falseBlock ? falseBlock : exitBlock);

    builder.setInsertionPointToEnd(trueBlock);
    if (llvm::failed(context.convertStatement(stmt.ifTrue)))
      return llvm::failure();
    branchIfReachable(exitBlock, loc);

    if (stmt.ifFalse) {
      builder.setInsertionPointToEnd(falseBlock);
      if (llvm::failed(context.convertStatement(*stmt.ifFalse)))
        return llvm::failure();
      branchIfReachable(exitBlock, loc);
    }

    finishExitBlock(exitBlock);
    return llvm::success();
  }

  /// The constant a case item stands for, looked at through the
  /// conversions between the domains and types of integers.
  static std::optional<orvix::FVInt> getCaseItemConstant(mlir::Value value) {
    // Walks from the value back through its defining operations. A block argument has no defining
    // operation, which ends the walk without a constant.
    while (mlir::Operation *op = value.getDefiningOp()) {
      if (auto constant = llvm::dyn_cast<quarn::ConstantOp>(op))
        return constant.getValue().getValue();
      if (!llvm::isa<quarn::LogicToIntOp, quarn::ConversionOp,
                     quarn::IntToLogicOp>(op))
        return std::nullopt;
      value = op->getOperand(0);
    }
    return std::nullopt;
  }

  /// Whether `constants` are exactly the values 0 to 2^width-1 of the case
  /// value's type, each once, without X or Z bits.
  static bool coversEveryValue(mlir::Type caseType,
                               llvm::SmallVectorImpl<orvix::FVInt> &constants) {
    auto intType = llvm::dyn_cast<quarn::IntType>(caseType);
    if (!intType)
      return false;
    unsigned width = intType.getWidth();
    // The width is tested first, which keeps the shift in range and limits the count asked for. A
    // 2-bit value needs exactly 4 constants, so a duplicate beside a full set already fails here.
    if (width >= 31 || constants.size() != (size_t(1) << width))
      return false;
    llvm::sort(constants, [](const orvix::FVInt &a, const orvix::FVInt &b) {
      return a.getValue().ult(b.getValue());
    });
    // Compares the sorted constants with 0, 1, 2 and so on. For 2 bits, the items 0, 1, 1, 3 have
    // the right count but fail at the third place, where the counter is 2. A constant with X or Z
    // bits differs from the counter, which has none.
    orvix::FVInt counter = orvix::FVInt::getZero(width);
    for (const orvix::FVInt &constant : constants) {
      if (constant.getBitWidth() != width || constant != counter)
        return false;
      counter = counter + 1;
    }
    return true;
  }

  /// Whether the statement carries the attribute `full_case`.
  bool hasFullCaseAttribute(const slang::ast::Statement &stmt) {
    return llvm::any_of(context.compilation.getAttributes(stmt),
                        [](const slang::ast::AttributeSymbol *attr) {
                          return attr->name == "full_case";
                        });
  }

  llvm::LogicalResult visit(const slang::ast::CaseStatement &stmt) {
    using slang::ast::CaseStatementCondition;
    // Types are known during conversion, so this form is resolved there and must be handled before
    // the case expression is converted as a value.
    if (stmt.expr.kind == slang::ast::ExpressionKind::TypeReference)
      return convertTypeCase(context, stmt, loc);
    if (stmt.condition == CaseStatementCondition::Inside) {
      mlir::emitError(loc) << "unsupported `case inside` statement";
      return llvm::failure();
    }

    mlir::Value caseValue = context.convertRvalueExpression(stmt.expr);
    if (!caseValue)
      return llvm::failure();
    // Made before the tests, so the test and statement blocks created later are placed in front of
    // it.
    mlir::Block *exitBlock = createBlock();

    llvm::SmallVector<orvix::FVInt> itemConstants;
    mlir::Block *lastStmtBlock = nullptr;
    for (const auto &group : stmt.items) {
      mlir::Block *stmtBlock = createBlock();
      // Each expression of a group gets a test of its own, and all of them branch to the same
      // statement block. With `1, 2: s`, a failed test for 1 leads to the test for 2, and only
      // when that fails too does control go on to the next group.
      for (const slang::ast::Expression *item : group.expressions) {
        mlir::Value itemValue = context.convertRvalueExpression(*item);
        if (!itemValue)
          return llvm::failure();
        mlir::Location itemLoc = itemValue.getLoc();
        mlir::Value match;
        // The wildcard forms are `casex`, which ignores X and Z bits, and `casez`, which ignores Z
        // bits. Both use their own comparison; a plain `case` takes the default arm.
        switch (stmt.condition) {
        case CaseStatementCondition::WildcardXOrZ:
          match =
              quarn::CaseXZEqOp::create(builder, itemLoc, caseValue, itemValue);
          break;
        case CaseStatementCondition::WildcardJustZ:
          match =
              quarn::CaseZEqOp::create(builder, itemLoc, caseValue, itemValue);
          break;
        default:
          match =
              quarn::CaseEqOp::create(builder, itemLoc, caseValue, itemValue);
          break;
        }
        // Items without a known constant are tested all the same but take no part in the check for
        // full coverage below.
        if (std::optional<orvix::FVInt> constant =
                getCaseItemConstant(itemValue))
          itemConstants.push_back(*constant);
        mlir::Value cond = createBranchCondition(match, itemLoc);
        mlir::Block *nextTestBlock = createBlock();
        mlir::cf::CondBranchOp::create(builder, itemLoc, cond, stmtBlock,
                                       nextTestBlock);
        builder.setInsertionPointToEnd(nextTestBlock);
      }

      // The new test blocks were each put right behind the one before, which pushed the statement
      // block back. Moving it in front of the block for the next test gives the order tests,
      // statement, next tests.
      stmtBlock->moveBefore(builder.getInsertionBlock());
      lastStmtBlock = stmtBlock;
      // At the end of the iteration this returns the builder to the empty block where the last
      // test of the group fails, which is where the next group or the default continues.
      InsertionGuard guard(builder);
      builder.setInsertionPointToEnd(stmtBlock);
      if (group.stmt) {
        if (llvm::failed(context.convertStatement(*group.stmt)))
          return llvm::failure();
        branchIfReachable(exitBlock,
                          context.convertLocation(group.stmt->sourceRange));
      } else {
        mlir::cf::BranchOp::create(builder, loc, exitBlock);
      }
    }

    // Decides where control goes when all tests fail. A plain case on a 2-bit value with the items
    // 0, 1, 2 and 3 leaves no two-valued input over, so the last group takes whatever remains and
    // a default statement is passed over. The attribute has the same effect, but only without a
    // default. Requiring an item guarantees that the last statement block is set.
    bool lastGroupIsDefault =
        stmt.condition == CaseStatementCondition::Normal &&
        !stmt.items.empty() &&
        (coversEveryValue(caseValue.getType(), itemConstants) ||
         (!stmt.defaultCase && hasFullCaseAttribute(stmt)));
    if (lastGroupIsDefault) {
      // The last group's block takes no arguments, so it can gain this extra predecessor although
      // its content is already converted.
      mlir::cf::BranchOp::create(builder, loc, lastStmtBlock);
    } else if (stmt.defaultCase) {
      if (llvm::failed(context.convertStatement(*stmt.defaultCase)))
        return llvm::failure();
      branchIfReachable(exitBlock, loc);
    } else {
      mlir::cf::BranchOp::create(builder, loc, exitBlock);
    }

    // The exit has no uses when all groups and the final path leave by other means, such as a
    // return.
    finishExitBlock(exitBlock);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ForLoopStatement &stmt) {
    // Loop variables get their storage in front of the loop, so they are set up once and keep
    // their value between passes.
    for (const slang::ast::VariableSymbol *loopVar : stmt.loopVars)
      if (llvm::failed(declareVariable(*loopVar)))
        return llvm::failure();
    for (const slang::ast::Expression *init : stmt.initializers)
      if (!context.convertRvalueExpression(*init))
        return llvm::failure();
    // Gives the layout check, body, step, exit. The step has a block of its own so that `continue`
    // can skip the rest of the body and still run the step expressions.
    mlir::Block *exitBlock = createBlock();
    mlir::Block *stepBlock = createBlock();
    mlir::Block *bodyBlock = createBlock();
    mlir::Block *checkBlock = createBlock();
    mlir::cf::BranchOp::create(builder, loc, checkBlock);
    auto frame = pushLoopFrame(stepBlock, exitBlock);

    // Without a stop condition the loop runs until a break leaves it.
    builder.setInsertionPointToEnd(checkBlock);
    if (stmt.stopExpr) {
      mlir::Value cond = convertCondition(*stmt.stopExpr);
      if (!cond)
        return llvm::failure();
      // The builder's current block is used rather than the check block by name, because
      // converting the condition may have moved the insertion point.
      mlir::cf::CondBranchOp::create(builder, loc, cond, bodyBlock, exitBlock);
    } else {
      mlir::cf::BranchOp::create(builder, loc, bodyBlock);
    }

    builder.setInsertionPointToEnd(bodyBlock);
    if (llvm::failed(context.convertStatement(stmt.body)))
      return llvm::failure();
    branchIfReachable(stepBlock, loc);

    builder.setInsertionPointToEnd(stepBlock);
    for (const slang::ast::Expression *step : stmt.steps)
      if (!context.convertRvalueExpression(*step))
        return llvm::failure();
    branchIfReachable(checkBlock, loc);

    // In a loop without a stop condition only a `break` refers to the exit. If there is none, the
    // exit is erased and the code behind the loop becomes unreachable.
    finishExitBlock(exitBlock);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::RepeatLoopStatement &stmt) {
    auto countType = quarn::IntType::getInt(context.getContext(), 32);
    // The count is converted once in front of the loop, so changes the body makes to variables in
    // the expression do not alter the number of passes.
    mlir::Value count = context.convertRvalueExpression(stmt.count, countType);
    if (!count)
      return llvm::failure();
    mlir::Location countLoc = count.getLoc();

    mlir::Block *exitBlock = createBlock();
    mlir::Block *stepBlock = createBlock();
    mlir::Block *bodyBlock = createBlock();
    mlir::Block *checkBlock = createBlock();
    // The passes left travel as a block argument rather than in a variable. Each branch to the
    // check block must therefore supply a value: the count on entry, the lowered count from the
    // step.
    mlir::Value remaining = checkBlock->addArgument(countType, countLoc);
    mlir::cf::BranchOp::create(builder, loc, checkBlock, count);
    auto frame = pushLoopFrame(stepBlock, exitBlock);

    builder.setInsertionPointToEnd(checkBlock);
    // The test comes before the first pass, so a count of 0 skips the body. A count of 3 runs it
    // with 3, 2 and 1 remaining and leaves at 0.
    mlir::Value nonZero =
        builder.createOrFold<quarn::BoolCastOp>(loc, remaining);
    mlir::cf::CondBranchOp::create(builder, loc, createBranchCondition(nonZero),
                                   bodyBlock, exitBlock);

    builder.setInsertionPointToEnd(bodyBlock);
    if (llvm::failed(context.convertStatement(stmt.body)))
      return llvm::failure();
    branchIfReachable(stepBlock, loc);

    builder.setInsertionPointToEnd(stepBlock);
    auto one = quarn::ConstantOp::create(builder, countLoc, countType, 1,
                                         /*isSigned=*/true);
    // The argument of the check block can be used here because control reaches the step only
    // through that block.
    auto next = quarn::SubOp::create(builder, countLoc, remaining, one);
    mlir::cf::BranchOp::create(builder, loc, checkBlock,
                               mlir::ValueRange{next});

    finishExitBlock(exitBlock);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::WhileLoopStatement &stmt) {
    return createWhileLoop(stmt.cond, stmt.body, /*atLeastOnce=*/false);
  }

  llvm::LogicalResult visit(const slang::ast::DoWhileLoopStatement &stmt) {
    return createWhileLoop(stmt.cond, stmt.body, /*atLeastOnce=*/true);
  }

  // Shared by `while` and `do`. Both have the same blocks and the same back edge to the condition;
  // they differ only in which block is entered first and in the layout.
  llvm::LogicalResult createWhileLoop(const slang::ast::Expression &condExpr,
                                      const slang::ast::Statement &body,
                                      bool atLeastOnce) {
    mlir::Block *exitBlock = createBlock();
    mlir::Block *bodyBlock = createBlock();
    mlir::Block *checkBlock = createBlock();
    // Creation leaves the check in front of the body. For a `do` loop the body is entered first,
    // so it is moved ahead to keep the blocks in the order of execution.
    if (atLeastOnce)
      bodyBlock->moveBefore(checkBlock);
    mlir::cf::BranchOp::create(builder, loc,
                               atLeastOnce ? bodyBlock : checkBlock);
    // `continue` goes to the condition in both forms, so a `do` loop also tests it before another
    // pass.
    auto frame = pushLoopFrame(checkBlock, exitBlock);

    builder.setInsertionPointToEnd(checkBlock);
    mlir::Value cond = convertCondition(condExpr);
    if (!cond)
      return llvm::failure();
    mlir::cf::CondBranchOp::create(builder, loc, cond, bodyBlock, exitBlock);

    builder.setInsertionPointToEnd(bodyBlock);
    if (llvm::failed(context.convertStatement(body)))
      return llvm::failure();
    branchIfReachable(checkBlock, loc);

    finishExitBlock(exitBlock);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ForeverLoopStatement &stmt) {
    mlir::Block *exitBlock = createBlock();
    mlir::Block *bodyBlock = createBlock();
    mlir::cf::BranchOp::create(builder, loc, bodyBlock);
    // There is no condition or step, so `continue` starts the body again and a `break` is the one
    // way to reach the exit.
    auto frame = pushLoopFrame(bodyBlock, exitBlock);

    builder.setInsertionPointToEnd(bodyBlock);
    if (llvm::failed(context.convertStatement(stmt.body)))
      return llvm::failure();
    branchIfReachable(bodyBlock, loc);

    finishExitBlock(exitBlock);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ForeachLoopStatement &stmt) {
    // Dimensions may be left without a variable, as in `foreach (a[i,,k])`. The nesting starts at
    // the first one that has a variable, and the recursion skips later gaps.
    for (auto [index, dim] : llvm::enumerate(stmt.loopDims))
      if (dim.loopVar)
        return recursiveForeach(stmt, index);
    return llvm::success();
  }

  // Builds the loop for one dimension, which must have a loop variable, and places the loops of
  // the later dimensions inside its body. The innermost one converts the statement, so it is
  // converted once however many dimensions there are.
  llvm::LogicalResult
  recursiveForeach(const slang::ast::ForeachLoopStatement &stmt,
                   unsigned dimension) {
    const auto &dim = stmt.loopDims[dimension];
    // The bounds become constants below, so the range of the dimension must be known during
    // conversion.
    if (!dim.range) {
      mlir::emitError(loc) << "dynamic loop variable is unsupported";
      return llvm::failure();
    }

    mlir::Block *exitBlock = createBlock();
    mlir::Block *stepBlock = createBlock();
    mlir::Block *bodyBlock = createBlock();
    mlir::Block *checkBlock = createBlock();
    auto frame = pushLoopFrame(stepBlock, exitBlock);

    const slang::ast::IteratorSymbol &loopVar = *dim.loopVar;
    mlir::Type type = context.convertType(loopVar.getDeclaredTypeRef());
    if (!type)
      return llvm::failure();
    auto varType = llvm::dyn_cast<quarn::IntType>(type);
    if (!varType) {
      mlir::emitError(loc) << "unsupported foreach loop variable of type "
                           << type;
      return llvm::failure();
    }
    // The loop counts up from the smaller bound whatever the declared direction: a range of [7:4]
    // gives 4, 5, 6, 7.
    auto lower = quarn::ConstantOp::create(builder, loc, varType,
                                           dim.range->lower(), true);
    auto var =
        quarn::VariableOp::create(builder, loc, quarn::RefType::get(varType),
                                  builder.getStringAttr(loopVar.name), lower);
    // Bound before the body is converted, so that the body and the inner dimensions can read the
    // index.
    context.valueSymbols.insert(&loopVar, var);
    mlir::cf::BranchOp::create(builder, loc, checkBlock);

    builder.setInsertionPointToEnd(checkBlock);
    auto upper = quarn::ConstantOp::create(builder, loc, varType,
                                           dim.range->upper(), true);
    mlir::Value current = quarn::ReadOp::create(builder, loc, var);
    // The comparison is signed and includes the upper bound, so negative indices work and a range
    // with equal bounds makes one pass.
    mlir::Value inRange = quarn::SleOp::create(builder, loc, current, upper);
    inRange = builder.createOrFold<quarn::BoolCastOp>(loc, inRange);
    mlir::cf::CondBranchOp::create(builder, loc, createBranchCondition(inRange),
                                   bodyBlock, exitBlock);

    builder.setInsertionPointToEnd(bodyBlock);
    // The shortened span ends where the full one does, so its iterator can be compared with the
    // full end and turned into an index of the full list. For `[i,,k]` at dimension 0 the search
    // starts at 1 and stops at 2.
    auto nextDim = llvm::find_if(stmt.loopDims.subspan(dimension + 1),
                                 [](const auto &dim) { return dim.loopVar; });
    if (nextDim != stmt.loopDims.end()) {
      // The inner loop's variable is created inside this body, so it starts at its lower bound
      // again on each pass. Afterwards the builder stands in the inner exit block, from where the
      // branch below leads to this loop's step.
      if (llvm::failed(recursiveForeach(stmt, nextDim - stmt.loopDims.begin())))
        return llvm::failure();
    } else if (llvm::failed(context.convertStatement(stmt.body))) {
      return llvm::failure();
    }
    branchIfReachable(stepBlock, loc);

    builder.setInsertionPointToEnd(stepBlock);
    mlir::Value value = quarn::ReadOp::create(builder, loc, var);
    auto one = quarn::ConstantOp::create(builder, loc, varType, 1, true);
    mlir::Value sum = quarn::AddOp::create(builder, loc, value, one);
    quarn::BlockingAssignOp::create(builder, loc, var, sum);
    mlir::cf::BranchOp::create(builder, loc, checkBlock);

    finishExitBlock(exitBlock);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::TimedStatement &stmt) {
    return context.convertTimingControl(stmt.timing, stmt.stmt);
  }

  llvm::LogicalResult visit(const slang::ast::WaitStatement &stmt) {
    // The condition is converted inside the body of the wait operation, so its reads belong to the
    // wait instead of being done once ahead of it.
    auto waitOp = quarn::WaitLevelOp::create(builder, loc);
    {
      // The braces end the guard's life before the guarded statement is converted; otherwise that
      // statement would land inside the wait body.
      InsertionGuard guard(builder);
      builder.setInsertionPointToEnd(&waitOp.getBody().emplaceBlock());
      mlir::Value cond = context.convertRvalueExpression(stmt.cond);
      if (!cond || !(cond = createBoolCast(cond)))
        return llvm::failure();
      quarn::DetectLevelOp::create(builder, loc, cond);
    }
    return context.convertStatement(stmt.stmt);
  }

  llvm::LogicalResult visit(const slang::ast::WaitForkStatement &) {
    quarn::WaitForkOp::create(builder, loc);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::EventTriggerStatement &stmt) {
    if (stmt.timing) {
      mlir::emitError(loc) << "unsupported delayed event trigger";
      return llvm::failure();
    }
    mlir::Value target = context.convertLvalueExpression(stmt.target);
    if (!target)
      return llvm::failure();
    // A trigger is expressed as a change of the stored event value: it is read, inverted and
    // written back. The non-blocking form differs only in the kind of assignment.
    mlir::Value value = quarn::ReadOp::create(builder, loc, target);
    value = quarn::NotOp::create(builder, loc, value);
    if (stmt.isNonBlocking)
      quarn::NonBlockingAssignOp::create(builder, loc, target, value);
    else
      quarn::BlockingAssignOp::create(builder, loc, target, value);
    return llvm::success();
  }
};

} // namespace

// The visitors call this for each nested statement, so every statement is converted with its own
// source position. The caller must have set an insertion point, and has to check afterwards
// whether it is still set before adding operations. On failure the blocks built so far stay in
// place.
llvm::LogicalResult
Context::convertStatement(const slang::ast::Statement &stmt) {
  StmtVisitor visitor(*this, convertLocation(stmt.sourceRange));
  return stmt.visit(visitor);
}

llvm::LogicalResult Context::flushPendingMonitors() {
  // Only `$monitor` statements queue entries, and system tasks do not
  // convert yet.
  if (pendingMonitors.empty())
    return llvm::success();
  // Only the first queued entry is reported, however many there are, and the queue is left as it
  // is.
  mlir::emitError(pendingMonitors.front().loc)
      << "unsupported system task: $monitor";
  return llvm::failure();
}
