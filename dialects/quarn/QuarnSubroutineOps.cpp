//===- QuarnSubroutineOps.cpp - Coroutines, DPI and classes ---------------===//

#include "quarn/QuarnOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/FunctionImplementation.h"

using namespace mlir;
using namespace quarn;

/// Checks that a call passes the callee's inputs and yields its results.
static LogicalResult verifyCallTypes(Operation *op, FunctionType callee,
                                     TypeRange operands, TypeRange results) {
  // Comparing type ranges checks count, order and types together. Types must be identical, so an
  // `i8` operand does not satisfy an `l8` input.
  if (TypeRange(callee.getInputs()) != operands)
    return op->emitOpError("operand types do not match the callee's inputs ")
           << callee;
  if (TypeRange(callee.getResults()) != results)
    return op->emitOpError("result types do not match the callee's results ")
           << callee;
  return success();
}

//===----------------------------------------------------------------------===//
// CoroutineOp
//===----------------------------------------------------------------------===//

ParseResult CoroutineOp::parse(OpAsmParser &parser, OperationState &result) {
  // Called by the shared function parser once the signature is read. The variadic flag can be
  // ignored because variadic arguments are disallowed below, and the error string stays untouched
  // because building the type cannot fail here.
  auto buildType = [](Builder &builder, ArrayRef<Type> inputs,
                      ArrayRef<Type> results,
                      function_interface_impl::VariadicFlag, std::string &) {
    return builder.getFunctionType(inputs, results);
  };
  return function_interface_impl::parseFunctionOp(
      parser, result, /*allowVariadic=*/false,
      getFunctionTypeAttrName(result.name), buildType,
      getArgAttrsAttrName(result.name), getResAttrsAttrName(result.name));
}

void CoroutineOp::print(OpAsmPrinter &printer) {
  // Must name the same attributes as `parse` and agree with it on variadic arguments, or printed
  // coroutines would not read back.
  function_interface_impl::printFunctionOp(
      printer, *this, /*isVariadic=*/false, getFunctionTypeAttrName(),
      getArgAttrsAttrName(), getResAttrsAttrName());
}

LogicalResult
CallCoroutineOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  auto callee =
      symbolTable.lookupNearestSymbolFrom<CoroutineOp>(*this, getCalleeAttr());
  // Null stands for an unknown symbol as well as for one that names something other than a
  // coroutine, such as a DPI function.
  if (!callee)
    return emitOpError("refers to ")
           << getCalleeAttr() << ", which is not a coroutine";
  return verifyCallTypes(*this, callee.getFunctionType(),
                         getInputs().getTypes(), getResults().getTypes());
}

//===----------------------------------------------------------------------===//
// DPIFuncOp
//===----------------------------------------------------------------------===//

static bool takesInput(uint32_t direction) {
  // Together with `givesResult` this splits a record between the two sides of the function type.
  // InOut satisfies both tests, so such an argument is passed in and handed back.
  return direction == static_cast<uint32_t>(DPIArgDirection::Input) ||
         direction == static_cast<uint32_t>(DPIArgDirection::InOut);
}

static bool givesResult(uint32_t direction) {
  return direction == static_cast<uint32_t>(DPIArgDirection::Output) ||
         direction == static_cast<uint32_t>(DPIArgDirection::InOut) ||
         direction == static_cast<uint32_t>(DPIArgDirection::Return);
}

// The one place where argument records become a function type; `build`, `parse` and `verify` all
// rely on it, so they cannot disagree. Inputs and results keep the order of the records: Input
// `i32`, InOut `l8`, Return `i1` give `(i32, l8) -> (l8, i1)`.
FunctionType DPIFuncOp::getTypeOfRecords(MLIRContext *context,
                                         ArrayRef<DPIArgInfo> records) {
  SmallVector<Type> inputs, results;
  for (const DPIArgInfo &record : records) {
    if (takesInput(record.direction))
      inputs.push_back(record.type);
    if (givesResult(record.direction))
      results.push_back(record.type);
  }
  return FunctionType::get(context, inputs, results);
}

void DPIFuncOp::build(OpBuilder &builder, OperationState &state,
                      StringAttr name, ArrayRef<DPIArgInfo> records,
                      ArrayAttr argAttrs, StringAttr verilogName) {
  MLIRContext *context = builder.getContext();
  SmallVector<Attribute> args;
  // The records hold the direction as a plain integer. The cast to the enum does not check it;
  // `verify` does that on the finished operation.
  for (const DPIArgInfo &record : records)
    args.push_back(
        DPIArgAttr::get(context, record.name, record.type,
                        static_cast<DPIArgDirection>(record.direction)));
  // The function type is derived from the same records as the argument list, which is the
  // agreement `verify` demands.
  build(builder, state, name, TypeAttr::get(getTypeOfRecords(context, records)),
        builder.getArrayAttr(args), verilogName, /*sym_visibility=*/{},
        argAttrs, /*res_attrs=*/{});
}

LogicalResult DPIFuncOp::verify() {
  // The operation only declares a function, so its region has to exist but stay empty.
  if (!getBody().empty())
    return emitOpError("must not have a body");
  SmallVector<DPIArgInfo> records;
  for (auto arg : getArgs().getAsRange<DPIArgAttr>()) {
    // A direction outside the enum would satisfy neither `takesInput` nor `givesResult`, and the
    // argument would silently vanish from the expected type. It is therefore reported before the
    // types are compared.
    if (!symbolizeDPIArgDirection(static_cast<uint32_t>(arg.getDirection())))
      return emitOpError("argument '")
             << arg.getName().getValue() << "' has an unknown direction";
    records.push_back({arg.getName(), arg.getType(),
                       static_cast<uint32_t>(arg.getDirection())});
  }
  // The function type repeats what the records already say. Recomputing it catches an operation in
  // which just one of the two was changed.
  FunctionType expected = getTypeOfRecords(getContext(), records);
  if (expected != getFunctionType())
    return emitOpError("function type ")
           << getFunctionType() << " does not match the arguments, which give "
           << expected;
  return success();
}

/// `quarn.dpi_func [private] @name "c_name" (records) attributes {...}`.
ParseResult DPIFuncOp::parse(OpAsmParser &parser, OperationState &result) {
  StringAttr name, verilogName;
  ArrayAttr args;
  (void)mlir::impl::parseOptionalVisibilityKeyword(parser, result.attributes);
  // A `ParseResult` is true on failure, so the chain stops at the first part that does not parse.
  // The order of the parts has to match `print`.
  if (parser.parseSymbolName(name, getSymNameAttrName(result.name),
                             result.attributes) ||
      parser.parseAttribute(verilogName, getVerilogNameAttrName(result.name),
                            result.attributes) ||
      parser.parseAttribute(args, getArgsAttrName(result.name),
                            result.attributes) ||
      parser.parseOptionalAttrDictWithKeyword(result.attributes))
    return failure();
  SmallVector<DPIArgInfo> records;
  for (Attribute attr : args) {
    // Parsing has only established that `args` is an array, so each element is checked here before
    // it is used as a record.
    auto arg = dyn_cast<DPIArgAttr>(attr);
    if (!arg)
      return parser.emitError(parser.getNameLoc(),
                              "expected DPI argument records");
    records.push_back({arg.getName(), arg.getType(),
                       static_cast<uint32_t>(arg.getDirection())});
  }
  // The text does not contain the function type, so it is rebuilt from the records.
  result.addAttribute(
      getFunctionTypeAttrName(result.name),
      TypeAttr::get(getTypeOfRecords(parser.getContext(), records)));
  // The body region has no text either, but the operation needs it: `verify` reads it through
  // `getBody`.
  result.addRegion();
  return success();
}

void DPIFuncOp::print(OpAsmPrinter &printer) {
  printer << ' ';
  if (std::optional<StringRef> visibility = getSymVisibility())
    printer << *visibility << ' ';
  printer.printSymbolName(getSymName());
  printer << ' ';
  printer.printAttribute(getVerilogNameAttr());
  printer << ' ';
  printer.printAttribute(getArgsAttr());
  // Left out are the attributes printed above and the function type, which `parse` derives again.
  // An attribute that gets its own syntax belongs in this list too, or it would be printed twice.
  printer.printOptionalAttrDictWithKeyword(
      (*this)->getAttrs(),
      {getSymNameAttrName(), getVerilogNameAttrName(), getArgsAttrName(),
       getFunctionTypeAttrName(), getSymVisibilityAttrName()});
}

LogicalResult
FuncDPICallOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  auto callee =
      symbolTable.lookupNearestSymbolFrom<DPIFuncOp>(*this, getCalleeAttr());
  if (!callee)
    return emitOpError("refers to ")
           << getCalleeAttr() << ", which is not a DPI function";
  // Because of how the callee's type is built, an InOut argument must appear in the call both as
  // an operand and as a result.
  return verifyCallTypes(*this, callee.getFunctionType(),
                         getInputs().getTypes(), getResults().getTypes());
}

//===----------------------------------------------------------------------===//
// Classes
//===----------------------------------------------------------------------===//

LogicalResult
ClassDeclOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  // The base class and the interfaces obey the same rule, so they are gathered into one list. An
  // interface must be a class declaration as well.
  SmallVector<SymbolRefAttr> parents;
  if (SymbolRefAttr base = getBaseAttr())
    parents.push_back(base);
  if (ArrayAttr interfaces = getImplementedInterfacesAttr())
    llvm::append_range(parents, interfaces.getAsRange<SymbolRefAttr>());
  for (SymbolRefAttr parent : parents)
    if (!symbolTable.lookupNearestSymbolFrom<ClassDeclOp>(*this, parent))
      return emitOpError("refers to ")
             << parent << ", which is not a class declaration";
  return success();
}

LogicalResult
ClassMethodDeclOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  SymbolRefAttr impl = getImplAttr();
  // A method declaration may lack an implementation, and then there is no symbol to resolve.
  if (!impl)
    return success();
  // The lookup goes through the function interface, so any operation that implements it is
  // accepted, not one particular kind. The signature is not compared here.
  auto function =
      symbolTable.lookupNearestSymbolFrom<FunctionOpInterface>(*this, impl);
  if (!function)
    return emitOpError("implementation ") << impl << " is not a function";
  return success();
}

static ClassDeclOp lookupClass(SymbolTableCollection &symbolTable,
                               Operation *from, ClassHandleType handle) {
  return symbolTable.lookupNearestSymbolFrom<ClassDeclOp>(from,
                                                          handle.getClassSym());
}

LogicalResult
ClassPropertyRefOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  ClassDeclOp decl = lookupClass(symbolTable, *this, getInstance().getType());
  if (!decl)
    return emitOpError("handle type ")
           << getInstance().getType() << " names no class declaration";
  StringAttr property = getPropertyAttr().getAttr();
  // `front()` needs a block, so a class with an empty body goes straight to the error below. Only
  // the class's own declarations are searched: a property of a base class is reached through a
  // handle of that base type.
  if (!decl.getBody().empty())
    for (auto prop : decl.getBody().front().getOps<ClassPropertyDeclOp>())
      if (prop.getSymNameAttr() == property) {
        // The reference must point to the declared type: a property of type `l8` needs a result
        // that is a reference to `l8`.
        if (prop.getType() != getType().getNestedType())
          return emitOpError("result type ")
                 << getType() << " does not match property type "
                 << prop.getType();
        return success();
      }
  return emitOpError("class ")
         << decl.getSymNameAttr() << " has no property " << property;
}

LogicalResult
ClassUpcastOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  SymbolRefAttr target = getType().getClassSym();
  // Walk the base classes and implemented interfaces of the source class.
  SmallVector<SymbolRefAttr> worklist{getInstance().getType().getClassSym()};
  // A class can be reached along several paths, for example when both it and its base implement
  // one interface. Remembering visited symbols avoids repeated work and ends the walk even if
  // declarations form a cycle.
  llvm::SmallPtrSet<Attribute, 8> seen;
  while (!worklist.empty()) {
    SymbolRefAttr current = worklist.pop_back_val();
    // Tested before the lookup, so a cast to the handle's own class succeeds at once. References
    // are compared as they are written, not by the declaration they resolve to.
    if (current == target)
      return success();
    if (!seen.insert(current).second)
      continue;
    auto decl =
        symbolTable.lookupNearestSymbolFrom<ClassDeclOp>(*this, current);
    if (!decl)
      return emitOpError("names ") << current << ", which is not a class";
    if (SymbolRefAttr base = decl.getBaseAttr())
      worklist.push_back(base);
    if (ArrayAttr interfaces = decl.getImplementedInterfacesAttr())
      for (auto iface : interfaces.getAsRange<SymbolRefAttr>())
        worklist.push_back(iface);
  }
  // Reached only when everything above the source class has been visited without meeting the
  // target.
  return emitOpError("class ") << getInstance().getType().getClassSym()
                               << " is not derived from " << target;
}
