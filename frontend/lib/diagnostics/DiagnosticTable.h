//===- DiagnosticTable.h - The static table of all codes --------*- C++ -*-===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"

#include "llvm/ADT/STLFunctionalExtras.h"

namespace slang {

enum class DefaultDiagKind : uint8_t { Error, Fatal, Warning, Note, Off };

struct DiagInfo {
  std::string_view name;
  DefaultDiagKind kind;
  std::string_view option;
  std::string_view format;
};

/// The table entry of a code, or null for a code no table defines.
const DiagInfo *findDiagInfo(DiagCode code);

/// Calls `callback` for every code of every table.
void forEachDiagCode(
    llvm::function_ref<void(DiagCode, const DiagInfo &)> callback);

} // namespace slang
