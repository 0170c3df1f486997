//===- DriverParsing.cpp - Parsing every source of a design ---------------===//

#include "slang/driver/Driver.h"

#include "slang/parsing/Preprocessor.h"
#include "slang/syntax/SyntaxVisitor.h"

#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/StringSet.h"

namespace slang::driver {

namespace {

/// The names of the modules, interfaces and programs trees declare, and of
/// those they instantiate, in the order first met.
struct DesignNames : syntax::SyntaxVisitor<DesignNames> {
  // StringSet copies its keys, whereas the SetVector below holds bare references, so the text
  // behind the instantiated names has to outlive this object.
  llvm::StringSet<> declared;
  llvm::SetVector<llvm::StringRef> instantiated;

  // Goes on into the body, so modules nested in this one and the instances inside it are recorded
  // too.
  void visit(const syntax::ModuleDeclarationSyntax &node) {
    if (node.header)
      declared.insert(node.header->name.valueText());
    visitDefault(node);
  }

  void visit(const syntax::HierarchyInstantiationSyntax &node) {
    // A missing type token stands for a name the parser did not find, so there is nothing to look
    // up for it.
    if (!node.type.isMissing())
      instantiated.insert(node.type.valueText());
    visitDefault(node);
  }

  template <typename T> void visit(const T &node) { visitDefault(node); }
};

} // namespace

// The result turns false for a source that could not be loaded or for the unsupported option, not
// for syntax errors in the trees. Neither failure stops the parsing of what is left.
bool Driver::parseAllSources() {
  Bag optionBag = createOptionBag();
  std::vector<SourceLoader::LoadedUnit> units = sourceLoader.loadUnits();
  bool ok = true;
  // Remembers how far the loader's error list has been issued, so the second call of
  // issueLoadErrors reports only what the library search added.
  size_t issuedErrors = 0;
  auto issueLoadErrors = [&] {
    const Diagnostics &errors = sourceLoader.getErrors();
    for (; issuedErrors < errors.size(); ++issuedErrors) {
      diagEngine.issue(errors[issuedErrors]);
      ok = false;
    }
  };
  issueLoadErrors();

  auto parse = [&](std::span<const SourceBuffer> buffers, const Bag &bag) {
    syntaxTrees.push_back(
        syntax::SyntaxTree::fromBuffers(buffers, sourceManager, bag));
  };

  // loadUnits puts the design's own unit first even when it is empty, so front() is valid and
  // drop_front() below leaves the separate units.
  const SourceLoader::LoadedUnit &design = units.front();
  // One tree for all buffers lets macros defined in one file reach the next; one tree for each
  // buffer keeps them apart.
  if (options.singleUnit.value_or(false)) {
    if (!design.buffers.empty())
      parse(design.buffers, optionBag);
  } else {
    for (const SourceBuffer &buffer : design.buffers)
      parse(std::span(&buffer, 1), optionBag);
  }

  // Library files start without the design's macros; handing those over is
  // not supported yet, so asking for it is an error rather than ignored.
  if (options.librariesInheritMacros.value_or(false) &&
      !design.libraryBuffers.empty()) {
    diagEngine.issue(
        Diagnostic(diag::UnsupportedOption, SourceLocation::NoLocation)
        << "--libraries-inherit-macros");
    ok = false;
  }
  for (const SourceBuffer &buffer : design.libraryBuffers)
    parse(std::span(&buffer, 1), optionBag);

  for (const SourceLoader::LoadedUnit &unit :
       llvm::ArrayRef(units).drop_front()) {
    // A fresh copy for each unit keeps its defines and include directories from leaking into the
    // next unit or into the library modules parsed below.
    Bag unitBag = optionBag;
    auto &ppOptions = unitBag.insertOrGet<parsing::PreprocessorOptions>();
    ppOptions.predefines.insert(ppOptions.predefines.end(),
                                unit.settings->defines.begin(),
                                unit.settings->defines.end());
    ppOptions.additionalIncludePaths.insert(
        ppOptions.additionalIncludePaths.end(),
        unit.settings->includeDirs.begin(), unit.settings->includeDirs.end());
    if (!unit.buffers.empty())
      parse(unit.buffers, unitBag);
  }

  // Each module name is looked up at most once, so this ends.
  DesignNames names;
  // parse() appends to syntaxTrees while the loop runs, so progress is kept as indices, which stay
  // meaningful when the vector grows.
  size_t visitedTrees = 0;
  size_t nextName = 0;
  // If top instantiates a, and a.v instantiates b, the first pass finds a.v and parses it, the
  // next visits that new tree, learns of b and looks for it in turn. New trees are visited before
  // the next name is taken, so a module that was just loaded counts as declared.
  while (true) {
    for (; visitedTrees < syntaxTrees.size(); ++visitedTrees)
      syntaxTrees[visitedTrees]->root().visit(names);
    if (nextName >= names.instantiated.size())
      break;
    llvm::StringRef name = names.instantiated[nextName++];
    if (names.declared.contains(name))
      continue;
    // A name without a library file is passed over without an error here.
    if (std::optional<SourceBuffer> buffer =
            sourceLoader.findLibraryModule(std::string_view(name)))
      parse(std::span(&*buffer, 1), optionBag);
  }
  issueLoadErrors();
  return ok;
}

// Each call builds a new compilation over the same shared trees, so parseAllSources has to run
// first for the design to have any content.
std::unique_ptr<ast::Compilation> Driver::createCompilation() const {
  auto compilation = std::make_unique<ast::Compilation>(createOptionBag());
  for (const std::shared_ptr<syntax::SyntaxTree> &tree : syntaxTrees)
    compilation->addSyntaxTree(tree);
  return compilation;
}

} // namespace slang::driver
