//===- ParseBench.h - Parser throughput for frontend-bench ------*- C++ -*-===//

#pragma once

#include <cstddef>

namespace frontend_bench {

/// Generates two designs of about `megabytes` each and prints how fast they
/// are preprocessed and parsed, in MB/s and lines/s. Returns false when a
/// generated design gives a diagnostic.
bool runParseBench(size_t megabytes, int repeat);

} // namespace frontend_bench
