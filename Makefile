# Set-up and everyday commands; see README.md.
.PHONY: deps test run cli dev bench fuzz format clean

JOBS ?= $(shell nproc)

deps:
	scripts/install-deps

# Install packages, configure, build and run every test (sanitizers on). KELVO_CI makes a test whose
# outside tool is missing fail instead of skipping, since deps installed them all.
# The build and the test step each report their wall and CPU time (time is one of deps' packages).
# When a test fails, its failures alone are printed once more at the end, where a cut log keeps them.
# Sanitizers triple the compile time; a machine with fewer than six cores builds the tests without
# them so a full run stays within its time there (SANITIZE=ON or OFF chooses). Without the sanitizers no
# report needs source lines, so that build also leaves out debug information.
# The test programs' own code is then compiled with -Og, which is faster than -O1 and -O0 alike, and
# unity batches hold 16 files instead of 8 (less compiled twice, fewer steps to run side by side).
SANITIZE ?= $(shell [ $$(nproc) -ge 6 ] && echo ON || echo OFF)
# Where the sanitizers run, the libFuzzer targets are built too (clang, fuzz preset) and run once over
# their seeds, so a clang-only compile error or a seed only clang's sanitizers catch fails the run.
# FUZZ=ON or OFF chooses.
FUZZ ?= $(SANITIZE)
TEST_OPTIMIZE = $(if $(filter OFF,$(SANITIZE)),-Og,)
UNITY_BATCH = $(if $(filter OFF,$(SANITIZE)),16,8)

test: deps
	cmake --preset ci -DKELVO_SANITIZE=$(SANITIZE) -DKELVO_DEBUG_INFO=$(SANITIZE) \
	  -DKELVO_TEST_OPTIMIZE=$(TEST_OPTIMIZE) -DKELVO_UNITY_BATCH=$(UNITY_BATCH)
	/usr/bin/time -f "make test: build took %e s wall, %U s user + %S s system" \
	  cmake --build --preset ci -j $(JOBS)
	KELVO_CI=1 /usr/bin/time -f "make test: tests took %e s wall, %U s user + %S s system" \
	  ctest --preset ci -j $(JOBS) || { scripts/test-failures build/ci; exit 1; }
ifeq ($(FUZZ),ON)
	cmake --preset fuzz
	/usr/bin/time -f "make test: fuzz build took %e s wall, %U s user + %S s system" \
	  cmake --build --preset fuzz -j $(JOBS)
	/usr/bin/time -f "make test: fuzz seeds took %e s wall, %U s user + %S s system" \
	  scripts/run-fuzz-seeds build/fuzz
endif

# Build the desktop program and start it: make run ARGS="Haus.qvcad"
# The run preset builds the program alone (no tests), in batches with precompiled headers, at -Og
# without debug information: the shortest first build (README.md says how long).
run:
	@scripts/install-deps >&2
	@cmake --preset run >&2
	@cmake --build --preset run -j $(JOBS) --target kelvocad >&2
	build/run/KelvoCADApp/kelvocad $(ARGS)

# Build kelvocad-cli and run it: make cli ARGS="neu --titel Haus --ziel haus.qvcad"
# Set-up and build output goes to standard error, so standard output is the program's JSON answer.
cli:
	@scripts/install-deps >&2
	@cmake --preset run >&2
	@cmake --build --preset run -j $(JOBS) --target kelvocad-cli >&2
	@build/run/kelvocad-cli/kelvocad-cli $(if $(ARGS),$(ARGS),hilfe)

dev:
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/run-benchmarks build/release

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@echo "fuzz targets are in build/fuzz/fuzz/; run one with e.g. build/fuzz/fuzz/fuzz_json -max_total_time=600"

format:
	git ls-files '*.cpp' '*.hpp' | grep -v '^scripts/fixtures/' | xargs $$(command -v clang-format-14 || echo clang-format) -i

clean:
	rm -rf build
