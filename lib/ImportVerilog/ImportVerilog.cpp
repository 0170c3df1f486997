//===- ImportVerilog.cpp - Verilog and SystemVerilog import ---------------===//

#include "orvix/ImportVerilog.h"

#include "slang/util/VersionInfo.h"

#include "llvm/Support/FormatVariadic.h"

std::string orvix::getSlangVersion() {
  return llvm::formatv("slang version {0}.{1}.{2}+{3}",
                       slang::VersionInfo::getMajor(),
                       slang::VersionInfo::getMinor(),
                       slang::VersionInfo::getPatch(),
                       slang::VersionInfo::getHash())
      .str();
}
