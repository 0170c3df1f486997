# The two commands that matter: `make run` and `make test`.

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FILE         ?= examples/counter.sv
JOBS         ?= $(shell nproc)

CMAKE_FLAGS  ?=

.PHONY: run test test-sanitize bench deps build build-sanitize clean

run: build
	$(BUILD_DIR)/bin/svimport $(FILE)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# allow_user_poisoning=0: the uninstrumented LLVM and MLIR libraries share bump
# allocators with our instrumented code, which would otherwise see the slabs
# they carve as poisoned.
test-sanitize: build-sanitize
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allow_user_poisoning=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD_DIR) --target bench

deps:
	@scripts/install-deps

build: deps
	@test -f $(BUILD_DIR)/build.ninja || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-sanitize: deps
	@test -f $(SANITIZE_DIR)/build.ninja || \
	  cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_FLAGS=-O1 -DSANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
