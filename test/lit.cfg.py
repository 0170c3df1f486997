# The lit configuration of the importer's and the dialects' tests.
import os

import lit.formats

config.name = "orvix"
config.test_format = lit.formats.ShTest(not lit_config.isWindows)
config.suffixes = [".sv", ".v", ".svh", ".mlir", ".test"]
config.excludes = ["Inputs", "lit.cfg.py", "lit.site.cfg.py", "CMakeLists.txt"]
config.test_source_root = os.path.dirname(__file__)
config.test_exec_root = os.path.join(config.orvix_obj_root, "test")

# The project's tools first, then LLVM's FileCheck, not and split-file.
config.environment["PATH"] = os.pathsep.join(
    [config.orvix_tools_dir, config.llvm_tools_dir, config.environment.get("PATH", "")]
)
# Sanitizer reports go to the test's output; leaks fail the test.
for var in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
    if var in os.environ:
        config.environment[var] = os.environ[var]

# Tests of a tool that this build lacks are marked unsupported ("REQUIRES:").
for tool in ("svimport", "quarn-opt", "quarn-translate"):
    if os.path.exists(os.path.join(config.orvix_tools_dir, tool)):
        config.available_features.add(tool)
