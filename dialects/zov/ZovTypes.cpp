//===- ZovTypes.cpp - Types of the zov dialect ----------------------------===//

#include "zov/ZovTypes.h"
#include "zov/ZovDialect.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace zov;

#define GET_TYPEDEF_CLASSES
#include "zov/ZovTypes.cpp.inc"

// Registers the dialect's types and implements the module type, an ordered list of ports in which
// inputs and outputs may be mixed. The textual form is read by parse and written by print, and
// verify limits directions to the two known ones. The getters for types and names filter the list
// through collectPorts, so their results keep the declaration order.
void ZovDialect::registerTypes() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "zov/ZovTypes.cpp.inc"
      >();
}

// Everything but Input prints as output, which relies on verify having refused other directions.
static StringRef directionKeyword(PortDirection dir) {
  return dir == PortDirection::Input ? "input" : "output";
}

Type ModuleType::parse(AsmParser &parser) {
  SmallVector<ModulePort> ports;
  auto parsePort = [&]() -> ParseResult {
    StringRef keyword;
    // Taken before the keyword is consumed, so that the error about a wrong direction points at
    // that word.
    SMLoc loc = parser.getCurrentLocation();
    if (parser.parseKeyword(&keyword))
      return failure();
    ModulePort port;
    if (keyword == "input")
      port.dir = PortDirection::Input;
    else if (keyword == "output")
      port.dir = PortDirection::Output;
    else
      return parser.emitError(loc, "expected 'input' or 'output'");
    // An owned string, since a quoted name may have to be unescaped; the StringAttr made from it
    // below outlives this local.
    std::string name;
    if (parser.parseKeywordOrString(&name) || parser.parseColon() ||
        parser.parseType(port.type))
      return failure();
    port.name = StringAttr::get(parser.getContext(), name);
    ports.push_back(port);
    return success();
  };
  // The delimiter also accepts `<>`, which gives a module type without ports. On failure the null
  // type reports the error to the caller.
  if (parser.parseCommaSeparatedList(AsmParser::Delimiter::LessGreater,
                                     parsePort))
    return {};
  return ModuleType::get(parser.getContext(), ports);
}

void ModuleType::print(AsmPrinter &printer) const {
  printer << '<';
  llvm::interleaveComma(getPorts(), printer, [&](const ModulePort &port) {
    printer << directionKeyword(port.dir) << ' ';
    // Quotes a name that is not a plain keyword, so that parseKeywordOrString reads the same name
    // back.
    printer.printKeywordOrString(port.name.getValue());
    printer << ": " << port.type;
  });
  printer << '>';
}

LogicalResult ModuleType::verify(function_ref<InFlightDiagnostic()> emitError,
                                 ArrayRef<ModulePort> ports) {
  for (const ModulePort &port : ports) {
    // Comes before the direction check because the message there reads the port's name.
    if (!port.name || !port.type)
      return emitError() << "module port without a name or a type";
    if (port.dir != PortDirection::Input && port.dir != PortDirection::Output)
      return emitError() << "module port '" << port.name.getValue()
                         << "' has an unknown direction "
                         << static_cast<uint32_t>(port.dir);
  }
  return success();
}

template <typename Projection>
static auto collectPorts(ArrayRef<ModulePort> ports, PortDirection dir,
                         Projection project) {
  // The element type is whatever the projection returns. The call to front() sits inside decltype
  // and is not evaluated, so an empty port list is fine.
  SmallVector<decltype(project(ports.front()))> result;
  for (const ModulePort &port : ports)
    if (port.dir == dir)
      result.push_back(project(port));
  return result;
}

unsigned ModuleType::getNumInputs() const {
  return llvm::count_if(getPorts(), [](const ModulePort &port) {
    return port.dir == PortDirection::Input;
  });
}

unsigned ModuleType::getNumOutputs() const {
  // Counts what is left after the inputs, which holds because verify allows just two directions: 3
  // ports with 2 inputs give 1 output.
  return getNumPorts() - getNumInputs();
}

// For `<input a: i1, output b: i8, input c: i4>` this gives i1, i4. Positions count inputs only,
// so c is at index 1 here but at 2 in the port list.
SmallVector<Type> ModuleType::getInputTypes() const {
  return collectPorts(getPorts(), PortDirection::Input,
                      [](const ModulePort &port) { return port.type; });
}

SmallVector<Type> ModuleType::getOutputTypes() const {
  return collectPorts(getPorts(), PortDirection::Output,
                      [](const ModulePort &port) { return port.type; });
}

// The lambda names Attribute as its return type so that collectPorts builds a vector of Attribute
// rather than of StringAttr, matching the declared result.
SmallVector<Attribute> ModuleType::getInputNames() const {
  return collectPorts(
      getPorts(), PortDirection::Input,
      [](const ModulePort &port) -> Attribute { return port.name; });
}

SmallVector<Attribute> ModuleType::getOutputNames() const {
  return collectPorts(
      getPorts(), PortDirection::Output,
      [](const ModulePort &port) -> Attribute { return port.name; });
}
