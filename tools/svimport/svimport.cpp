//===- svimport.cpp - Import Verilog and SystemVerilog into MLIR ----------===//
//
// The user's command: reads Verilog and SystemVerilog sources and prints the
// imported MLIR module.
//
//===----------------------------------------------------------------------===//

#include "orvix/ImportVerilog.h"

#include "llvm/Support/CommandLine.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/WithColor.h"
#include "llvm/Support/raw_ostream.h"

using namespace llvm;

static cl::list<std::string> inputFiles(cl::Positional,
                                        cl::desc("<input files>"));

int main(int argc, char **argv) {
  InitLLVM initLLVM(argc, argv);
  cl::SetVersionPrinter(
      [](raw_ostream &os) { os << orvix::getSlangVersion() << "\n"; });
  cl::ParseCommandLineOptions(
      argc, argv, "Import Verilog and SystemVerilog sources into MLIR\n");

  if (inputFiles.empty()) {
    WithColor::error(errs(), "svimport") << "no input files\n";
    return 1;
  }
  WithColor::error(errs(), "svimport")
      << "importing is not available yet in this build\n";
  return 1;
}
