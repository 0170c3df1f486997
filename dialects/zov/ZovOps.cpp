//===- ZovOps.cpp - Operations of the zov dialect -------------------------===//

#include "zov/ZovOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace zov;

/// A symbol's name, preceded by its visibility when it has one:
/// `private @name`.
static ParseResult parseSymbolHeader(OpAsmParser &parser,
                                     StringAttr &visibility, StringAttr &name) {
  StringRef keyword;
  // Without one of these keywords nothing is consumed and `visibility` keeps the caller's value;
  // any other word is left for parseSymbolName, which fails on it.
  if (succeeded(parser.parseOptionalKeyword(&keyword,
                                            {"public", "private", "nested"})))
    visibility = parser.getBuilder().getStringAttr(keyword);
  return parser.parseSymbolName(name);
}

static void printSymbolHeader(OpAsmPrinter &printer, Operation *,
                              StringAttr visibility, StringAttr name) {
  // A null visibility prints nothing, not even the space, so the parser reads the name back
  // without one.
  if (visibility)
    printer << visibility.getValue() << ' ';
  printer.printSymbolName(name.getValue());
}

//===----------------------------------------------------------------------===//
// HardwareModuleOp
//===----------------------------------------------------------------------===//

void HardwareModuleOp::build(OpBuilder &builder, OperationState &state,
                             StringRef name, ModuleType type) {
  // Must run first: the block created below goes into the first region that this call adds to the
  // state.
  build(builder, state, builder.getStringAttr(name), TypeAttr::get(type),
        /*sym_visibility=*/StringAttr());
  // The region takes ownership of the block. It gets one argument per input port, in port order,
  // as verifyRegions demands.
  Block *body = new Block();
  state.regions.front()->push_back(body);
  for (Type input : type.getInputTypes())
    body->addArgument(input, state.location);
}

LogicalResult HardwareModuleOp::verifyRegions() {
  // Kept in a local vector because TypeRange is only a view and the getter returns a fresh vector.
  SmallVector<Type> inputs = getModuleType().getInputTypes();
  TypeRange args = getBodyBlock()->getArgumentTypes();
  if (TypeRange(inputs) != args)
    return emitOpError("body arguments do not match the input ports of ")
           << getModuleType();
  return success();
}

//===----------------------------------------------------------------------===//
// OutputOp
//===----------------------------------------------------------------------===//

LogicalResult OutputOp::verify() {
  // The cast requires the direct parent to be a HardwareModuleOp, whose module type holds the
  // expected port types.
  auto module = cast<HardwareModuleOp>((*this)->getParentOp());
  SmallVector<Type> outputs = module.getModuleType().getOutputTypes();
  // Number, order and types must all agree: a module with the ports `input a: i1, output b: i8`
  // needs exactly one i8 operand here.
  if (TypeRange(outputs) != getOutputs().getTypes())
    return emitOpError("operands do not match the output ports of ")
           << module.getModuleType();
  return success();
}

//===----------------------------------------------------------------------===//
// ConstantOp
//===----------------------------------------------------------------------===//

void ConstantOp::build(OpBuilder &builder, OperationState &state,
                       IntegerType type, int64_t value) {
  // Reads the value as signed and cuts it to the type's width: for i4, -1 becomes 1111 and 17
  // becomes 0001. Types wider than 64 bits are sign-extended.
  APInt bits(type.getWidth(), value, /*isSigned=*/true,
             /*implicitTrunc=*/true);
  build(builder, state, type, IntegerAttr::get(type, bits));
}

// Folding to its own attribute lets users of the constant see its value while they fold;
// materializeConstant in the dialect does the reverse.
OpFoldResult ConstantOp::fold(FoldAdaptor) { return getValueAttr(); }

#define GET_OP_CLASSES
#include "zov/ZovOps.cpp.inc"
