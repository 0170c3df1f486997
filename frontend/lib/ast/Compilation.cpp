//===- Compilation.cpp - Owner of an elaborated design --------------------===//

#include "slang/ast/Compilation.h"

#include "slang/ast/symbols/CompilationUnitSymbols.h"
#include "slang/ast/symbols/InstanceSymbols.h"
#include "slang/ast/symbols/MemberSymbols.h"
#include "slang/syntax/AllSyntax.h"

#include <cstring>

namespace slang::ast {

namespace {

// Holds the types, packages and definitions of a design and hands out shared objects for them. The
// constructor builds the fixed types, nets and gates up front, partly from the tables here, so
// their getters are plain lookups. Array and queue types are made on first request and kept in
// maps keyed by what defines them, so equal requests return the same address. Named entries go
// into maps where the first one stays, and a second package or definition of the same name is
// reported. Diagnostics raised here and those passed in collect in one list.
struct NetTypeInfo {
  NetKind kind;
  std::string_view keyword;
};

// Indexed by `NetKind`.
constexpr NetTypeInfo netTypeInfos[] = {
    {NetKind::Unknown, "<error>"},
    {NetKind::Wire, "wire"},
    {NetKind::WAnd, "wand"},
    {NetKind::WOr, "wor"},
    {NetKind::Tri, "tri"},
    {NetKind::TriAnd, "triand"},
    {NetKind::TriOr, "trior"},
    {NetKind::Tri0, "tri0"},
    {NetKind::Tri1, "tri1"},
    {NetKind::TriReg, "trireg"},
    {NetKind::Supply0, "supply0"},
    {NetKind::Supply1, "supply1"},
    {NetKind::UWire, "uwire"},
    {NetKind::Interconnect, "interconnect"},
    {NetKind::UserDefined, "<user-defined>"},
};

struct GateInfo {
  std::string_view keyword;
  PrimitiveKind kind;
};

// Each row becomes one shared `PrimitiveSymbol`. The row order carries no meaning, since the
// constructor files the symbols by keyword.
constexpr GateInfo gateInfos[] = {
    {"and", PrimitiveKind::NInput},
    {"or", PrimitiveKind::NInput},
    {"nand", PrimitiveKind::NInput},
    {"nor", PrimitiveKind::NInput},
    {"xor", PrimitiveKind::NInput},
    {"xnor", PrimitiveKind::NInput},
    {"buf", PrimitiveKind::NOutput},
    {"not", PrimitiveKind::NOutput},
    {"pullup", PrimitiveKind::Fixed},
    {"pulldown", PrimitiveKind::Fixed},
    {"cmos", PrimitiveKind::Fixed},
    {"rcmos", PrimitiveKind::Fixed},
    {"bufif0", PrimitiveKind::Fixed},
    {"bufif1", PrimitiveKind::Fixed},
    {"notif0", PrimitiveKind::Fixed},
    {"notif1", PrimitiveKind::Fixed},
    {"nmos", PrimitiveKind::Fixed},
    {"pmos", PrimitiveKind::Fixed},
    {"rnmos", PrimitiveKind::Fixed},
    {"rpmos", PrimitiveKind::Fixed},
    {"rtranif0", PrimitiveKind::Fixed},
    {"rtranif1", PrimitiveKind::Fixed},
    {"rtran", PrimitiveKind::Fixed},
    {"tran", PrimitiveKind::Bidirectional},
    {"tranif0", PrimitiveKind::Bidirectional},
    {"tranif1", PrimitiveKind::Bidirectional},
};

} // namespace

// The nested tables are read as `[kind][isSigned]`, so each row must sit at its enumerator's value
// and put the unsigned type first. Swapping two rows would make the getters return the wrong type
// without a compile error.
Compilation::Compilation(const Bag &bag)
    : options(bag.getOrDefault<CompilationOptions>()),
      scalarTypes{{{ScalarType::Bit, false}, {ScalarType::Bit, true}},
                  {{ScalarType::Logic, false}, {ScalarType::Logic, true}},
                  {{ScalarType::Reg, false}, {ScalarType::Reg, true}}},
      predefinedTypes{{{PredefinedIntegerType::ShortInt, false},
                       {PredefinedIntegerType::ShortInt, true}},
                      {{PredefinedIntegerType::Int, false},
                       {PredefinedIntegerType::Int, true}},
                      {{PredefinedIntegerType::LongInt, false},
                       {PredefinedIntegerType::LongInt, true}},
                      {{PredefinedIntegerType::Byte, false},
                       {PredefinedIntegerType::Byte, true}},
                      {{PredefinedIntegerType::Integer, false},
                       {PredefinedIntegerType::Integer, true}},
                      {{PredefinedIntegerType::Time, false},
                       {PredefinedIntegerType::Time, true}}},
      floatingTypes{FloatingType(FloatingType::Real),
                    FloatingType(FloatingType::ShortReal),
                    FloatingType(FloatingType::RealTime)},
      voidType(SymbolKind::VoidType), nullType(SymbolKind::NullType),
      chandleType(SymbolKind::CHandleType), stringType(SymbolKind::StringType),
      eventType(SymbolKind::EventType),
      unboundedType(SymbolKind::UnboundedType),
      typeRefType(SymbolKind::TypeRefType),
      untypedType(SymbolKind::UntypedType),
      sequenceType(SymbolKind::SequenceType),
      propertyType(SymbolKind::PropertyType), errorType(SymbolKind::ErrorType) {
  // Ties the table's length to the number of slots. Each row fills the slot of its own kind and
  // `getNetType` relies on that slot being filled, so a new `NetKind` needs a row in the table.
  static_assert(std::size(netTypeInfos) == std::extent_v<decltype(netTypes)>);
  for (const NetTypeInfo &info : netTypeInfos) {
    NetType &netType =
        emplace<NetType>(info.kind, info.keyword, SourceLocation());
    // Built-in nets carry `logic` values; `interconnect` nets take the type
    // of whatever they connect.
    if (info.kind == NetKind::Interconnect)
      netType.declaredType.setType(untypedType);
    else if (info.kind == NetKind::Unknown)
      netType.declaredType.setType(errorType);
    else
      netType.declaredType.setType(getLogicType());
    netTypes[size_t(info.kind)] = &netType;
  }
  for (const GateInfo &info : gateInfos)
    gateTypes[info.keyword] = &emplace<PrimitiveSymbol>(
        *this, info.keyword, SourceLocation(), info.kind);
}

// Runs in reverse order of registration, so an object goes before those registered earlier, which
// it may refer to. The members, the allocator among them, are destroyed only after this body.
Compilation::~Compilation() {
  for (auto it = destructors.rbegin(); it != destructors.rend(); ++it)
    it->second(it->first);
}

// The copy lives in the allocator's memory, so it does not depend on the source buffer. It has no
// terminating zero, so readers must use the view's size. Empty text allocates nothing and gives a
// view with null data.
std::string_view Compilation::copyString(std::string_view text) {
  if (text.empty())
    return {};
  char *memory = allocator.Allocate<char>(text.size());
  std::memcpy(memory, text.data(), text.size());
  return {memory, text.size()};
}

const Type &Compilation::getScalarType(ScalarType::Kind kind,
                                       bool isSigned) const {
  return scalarTypes[kind][isSigned];
}

const Type &
Compilation::getPredefinedType(PredefinedIntegerType::Kind kind) const {
  return getPredefinedType(kind, PredefinedIntegerType::isDefaultSigned(kind));
}

const Type &Compilation::getPredefinedType(PredefinedIntegerType::Kind kind,
                                           bool isSigned) const {
  return predefinedTypes[kind][isSigned];
}

const Type &Compilation::getFloatingType(FloatingType::Kind kind) const {
  return floatingTypes[kind];
}

const NetType &Compilation::getNetType(NetKind kind) const {
  return *netTypes[size_t(kind)];
}

void Compilation::addPackage(const PackageSymbol &package) {
  // `try_emplace` leaves an existing entry alone, so the first package keeps the name and lookups
  // go on finding it.
  auto [it, inserted] = packages.try_emplace(package.name, &package);
  if (!inserted) {
    addDiag(diag::DuplicateDefinition, package.location)
        << "package" << package.name;
    // `back()` must be the diagnostic just added, so nothing may report between these two
    // statements.
    diags.back().addNote(diag::NotePreviousDefinition, it->second->location);
  }
}

const PackageSymbol *Compilation::getPackage(std::string_view name) const {
  auto it = packages.find(name);
  // The built-in package is only a fallback: a package added under the name `std` is found first.
  if (it == packages.end())
    return name == "std" ? getStdPackage() : nullptr;
  return it->second;
}

void Compilation::addDefinition(const DefinitionSymbol &definition) {
  auto [it, inserted] = definitions.try_emplace(definition.name, &definition);
  if (!inserted) {
    addDiag(diag::DuplicateDefinition, definition.location)
        << definition.getKindString() << definition.name;
    diags.back().addNote(diag::NotePreviousDefinition, it->second->location);
    // A duplicate stays out of the list as well, so `addDefinition` appends one entry per name, in
    // the order added.
    return;
  }
  definitionList.push_back(&definition);
}

void Compilation::addExternModule(const syntax::ModuleHeaderSyntax &header) {
  // A repeated header is ignored without a diagnostic, and the first one stays.
  externModules.try_emplace(header.name.valueText(), &header);
}

void Compilation::addNestedDefinition(const Scope &scope,
                                      const DefinitionSymbol &definition) {
  // The scope is part of the key, so two modules can each nest a definition of the same name.
  // Nothing is added to `definitionList` here, and `getDefinition` does not search these entries.
  auto [it, inserted] =
      nestedDefinitions.try_emplace({&scope, definition.name}, &definition);
  if (!inserted) {
    addDiag(diag::DuplicateDefinition, definition.location)
        << definition.getKindString() << definition.name;
    diags.back().addNote(diag::NotePreviousDefinition, it->second->location);
  }
}

const DefinitionSymbol *
Compilation::getDefinition(std::string_view name) const {
  auto it = definitions.find(name);
  return it == definitions.end() ? nullptr : it->second;
}

Diagnostic &Compilation::addDiag(DiagCode code, SourceLocation location) {
  return diags.add(code, location);
}

Diagnostic &Compilation::addDiag(DiagCode code, SourceRange range) {
  return diags.add(code, range);
}

void Compilation::addDiagnostics(const Diagnostics &diagnostics) {
  diags.append(diagnostics);
}

bool Compilation::countInstance(SourceRange range) {
  // With a limit of 2, calls one and two return true. The third raises the count to 3, reports and
  // returns false, and later calls stop here, so the error appears once however many instances
  // follow.
  if (instanceCount > options.maxInstances)
    return false;
  if (++instanceCount <= options.maxInstances)
    return true;
  addDiag(diag::MaxInstancesExceeded, range) << options.maxInstances;
  return false;
}

const PrimitiveSymbol *Compilation::getGateType(std::string_view name) const {
  auto it = gateTypes.find(name);
  return it == gateTypes.end() ? nullptr : it->second;
}

const Type &Compilation::getPackedArrayType(const Type &element,
                                            ConstantRange range,
                                            bool isSigned) {
  PackedKey key{&element, range.left, range.right, isSigned};
  // `slot` refers into the map and is null for a new key. Filling it through the reference saves a
  // second lookup, but nothing may insert into this map in between.
  const Type *&slot = packedArrays[key];
  if (!slot) {
    // Callers keep widths within the limit of a value; the product is
    // computed wide so that an oversized request cannot wrap around.
    uint64_t width = uint64_t(element.getBitWidth()) * range.width();
    slot =
        &emplace<PackedArrayType>(element, range, bitwidth_t(width), isSigned);
  }
  return *slot;
}

const Type &Compilation::getType(bitwidth_t width, bool isSigned,
                                 bool isFourState) {
  // A wider vector carries its sign on the array and has an unsigned element, so only a one-bit
  // type asks for a signed scalar. Width 8, signed and four-state gives an unsigned `logic`
  // element, the range `[7:0]` and a signed array.
  const Type &scalar =
      getScalarType(isFourState ? ScalarType::Logic : ScalarType::Bit,
                    width == 1 && isSigned);
  if (width == 1)
    return scalar;
  return getPackedArrayType(scalar, ConstantRange(int32_t(width) - 1, 0),
                            isSigned);
}

const Type &Compilation::getFixedSizeUnpackedArrayType(const Type &element,
                                                       ConstantRange range) {
  UnpackedKey key{&element, range.left, range.right};
  const Type *&slot = fixedUnpackedArrays[key];
  if (!slot)
    slot = &emplace<FixedSizeUnpackedArrayType>(element, range);
  return *slot;
}

const Type &Compilation::getDynamicArrayType(const Type &element) {
  const Type *&slot = dynamicArrays[&element];
  if (!slot)
    slot = &emplace<DynamicArrayType>(element);
  return *slot;
}

const Type &Compilation::getDPIOpenArrayType(const Type &element,
                                             bool isPacked) {
  const Type *&slot = dpiOpenArrays[{&element, isPacked}];
  if (!slot)
    slot = &emplace<DPIOpenArrayType>(element, isPacked);
  return *slot;
}

const Type &Compilation::getAssociativeArrayType(const Type &element,
                                                 const Type *indexType) {
  // The index type is part of the identity, so arrays with the same element but different index
  // types are separate types. A null index type is a key value of its own.
  const Type *&slot = associativeArrays[{&element, indexType}];
  if (!slot)
    slot = &emplace<AssociativeArrayType>(element, indexType);
  return *slot;
}

const Type &Compilation::getQueueType(const Type &element, uint32_t maxBound) {
  // Queues that differ only in their bound are distinct types.
  const Type *&slot = queues[{&element, maxBound}];
  if (!slot)
    slot = &emplace<QueueType>(element, maxBound);
  return *slot;
}

} // namespace slang::ast
