//===- MapArithToPleth.cpp - Map arith operations to pleth ----------------===//

#include "pleth/PlethDialect.h"
#include "pleth/PlethOps.h"
#include "pleth/PlethPasses.h"
#include "zov/ZovDialect.h"
#include "zov/ZovOps.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/IR/PatternMatch.h"
#include "llvm/ADT/TypeSwitch.h"

namespace pleth {
#define GEN_PASS_DEF_MAPARITHTOPLETH
#include "pleth/PlethPasses.h.inc"
} // namespace pleth

using namespace mlir;

namespace {

/// Whether a value is a signless builtin integer, the only values pleth
/// operations take.
bool isSignlessInteger(Value value) {
  // The cast gives null for floats, index and vectors, so they fail here; si32 and ui32 are
  // integer types but fail the signless test.
  auto type = dyn_cast<IntegerType>(value.getType());
  return type && type.isSignless();
}

// An empty range passes all_of, so an operation without operands, such as a constant, is judged by
// its results alone.
bool allSignlessIntegers(Operation *op) {
  return llvm::all_of(op->getOperands(), isSignlessInteger) &&
         llvm::all_of(op->getResults(), isSignlessInteger);
}

// Rewrites arith operations in place, one at a time. Operations that map has no case for stay as
// they are, so arith and pleth operations may stand side by side afterwards.
struct MapArithToPlethPass
    : public pleth::impl::MapArithToPlethBase<MapArithToPlethPass> {
  using MapArithToPlethBase::MapArithToPlethBase;

  void runOnOperation() override {
    IRRewriter rewriter(&getContext());
    // The default walk order visits an operation after its nested ones and allows the callback to
    // erase the operation it was given, which replaceOp does.
    getOperation()->walk([&](Operation *op) {
      if (op->getDialect() != arithDialect() || !allSignlessIntegers(op))
        return;
      // Inserting right before the old operation puts the new values after its operands and before
      // all of its uses.
      rewriter.setInsertionPoint(op);
      if (Value mapped = map(rewriter, op))
        rewriter.replaceOp(op, mapped);
    });
  }

  // Gives null when arith is not loaded in the context; there are then no arith operations to map.
  Dialect *arithDialect() {
    return getContext().getLoadedDialect<arith::ArithDialect>();
  }

  /// The pleth or zov value that replaces the op, or null when the op stays.
  Value map(IRRewriter &rewriter, Operation *op) {
    Location loc = op->getLoc();
    return llvm::TypeSwitch<Operation *, Value>(op)
        .Case([&](arith::ConstantIntOp constant) -> Value {
          return zov::ConstantOp::create(
              rewriter, loc, constant.getType(),
              cast<IntegerAttr>(constant.getValue()));
        })
        .Case([&](arith::AddIOp add) -> Value {
          return pleth::AddOp::create(rewriter, loc, add.getLhs(), add.getRhs(),
                                      twoState);
        })
        .Case([&](arith::SubIOp sub) -> Value {
          return pleth::SubOp::create(rewriter, loc, sub.getLhs(), sub.getRhs(),
                                      twoState);
        })
        .Case([&](arith::AndIOp andOp) -> Value {
          return pleth::AndOp::create(rewriter, loc, andOp.getLhs(),
                                      andOp.getRhs(), twoState);
        })
        .Case([&](arith::CmpIOp cmp) -> Value {
          return pleth::ICmpOp::create(rewriter, loc,
                                       mapPredicate(cmp.getPredicate()),
                                       cmp.getLhs(), cmp.getRhs(), twoState);
        })
        .Case([&](arith::SelectOp select) -> Value {
          return pleth::MuxOp::create(rewriter, loc, select.getCondition(),
                                      select.getTrueValue(),
                                      select.getFalseValue(), twoState);
        })
        .Case([&](arith::TruncIOp trunc) -> Value {
          // Truncation keeps the low bits, hence the low bit 0: 0x1234 cut to 8 bits gives 0x34.
          return pleth::ExtractOp::create(rewriter, loc, trunc.getType(),
                                          trunc.getIn(), 0);
        })
        .Case([&](arith::ExtUIOp ext) -> Value {
          // The verifier of arith.extui demands a wider result, so the difference is at least 1;
          // i8 to i32 gives 24.
          unsigned extra = ext.getType().getIntOrFloatBitWidth() -
                           ext.getIn().getType().getIntOrFloatBitWidth();
          Value zeros = zov::ConstantOp::create(
              rewriter, loc, rewriter.getIntegerType(extra), 0);
          // The first input of a concatenation holds the most significant bits, so the zeros come
          // first: 24 zeros followed by 0xFF give 0x000000FF.
          return pleth::ConcatOp::create(rewriter, loc,
                                         ValueRange{zeros, ext.getIn()});
        })
        .Default([](Operation *) { return Value(); });
  }

  // Translates case by case rather than casting, so the two enumerations need not agree on their
  // numbering.
  static pleth::ICmpPredicate mapPredicate(arith::CmpIPredicate predicate) {
    switch (predicate) {
    case arith::CmpIPredicate::eq:
      return pleth::ICmpPredicate::eq;
    case arith::CmpIPredicate::ne:
      return pleth::ICmpPredicate::ne;
    case arith::CmpIPredicate::slt:
      return pleth::ICmpPredicate::slt;
    case arith::CmpIPredicate::sle:
      return pleth::ICmpPredicate::sle;
    case arith::CmpIPredicate::sgt:
      return pleth::ICmpPredicate::sgt;
    case arith::CmpIPredicate::sge:
      return pleth::ICmpPredicate::sge;
    case arith::CmpIPredicate::ult:
      return pleth::ICmpPredicate::ult;
    case arith::CmpIPredicate::ule:
      return pleth::ICmpPredicate::ule;
    case arith::CmpIPredicate::ugt:
      return pleth::ICmpPredicate::ugt;
    case arith::CmpIPredicate::uge:
      return pleth::ICmpPredicate::uge;
    }
    // The switch has no default label, which lets the compiler warn when an enumerator lacks a
    // case.
    llvm_unreachable("unknown arith comparison predicate");
  }
};

} // namespace

// Fills in the generated options struct, so callers pass a plain bool and need not know that type.
std::unique_ptr<Pass> createMapArithToPlethPass(bool twoState) {
  pleth::MapArithToPlethOptions options;
  options.twoState = twoState;
  return pleth::createMapArithToPleth(options);
}
