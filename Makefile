# SPDX-License-Identifier: GPL-2.0-or-later
# Thin wrappers over CMake and CTest. Every target first installs what is
# missing: make all, run and install what the programs need, make test, bench
# and package the test tools as well.
JOBS ?= $(shell nproc)
BUILD := build
ASAN := build-asan
FUZZ := build-fuzz
PACKAGE := build-package
# Where make install puts the files (tintbox looks for tintbox-window there).
PREFIX ?= /usr/local

.PHONY: all deps test-deps tests run test unit e2e asan bench fuzz fuzz-run package clean install uninstall

# A build tree that make test or make bench has set up keeps its tests;
# make all alone builds the programs without them.
all: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$(PREFIX)" $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --tests

# The programs with their tests, fuzzers and benchmarks; warnings are errors.
tests: test-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$(PREFIX)" -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: all
	@$(BUILD)/tintbox

test: tests asan fuzz-run
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit
	@# The end-to-end tests drive real terminals with real timing: one at a time.
	@cd $(BUILD) && ctest --output-on-failure -L e2e
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L unit

asan: test-deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTINTBOX_SANITIZE=ON -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

bench: tests
	@$(BUILD)/tintbox_bench; core=$$?; $(BUILD)/tintbox_window_bench; window=$$?; [ $$core -eq 0 ] && [ $$window -eq 0 ]

fuzz: test-deps
	@CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTBOX_FUZZ=ON -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)

# A bounded fuzzing run of every target, part of make test. Undefined
# behaviour halts a run as a crash does; a failed run shows its log's tail.
FUZZ_SECONDS ?= 30
fuzz-run: fuzz
	@for t in $(FUZZ)/fuzz_*; do \
	  [ -x "$$t" ] || continue; \
	  name=$$(basename $$t); log=$(FUZZ)/$$name.log; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS)s"; \
	  mkdir -p $(FUZZ)/corpus/$$name; \
	  dict=fuzz/$$name.dict; [ -f $$dict ] && dict="-dict=$$dict" || dict=; \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    "$$t" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=$(FUZZ)/ $$dict $(FUZZ)/corpus/$$name >$$log 2>&1 || { \
	    echo "fuzz: $$name failed; the end of $$log:"; tail -50 $$log; exit 1; }; \
	done

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(PACKAGE)

# The Debian packages built from a copy of the source tree as on a
# packager's machine, and lintian's verdict on them; then the installed
# packages' tests run on the packages' files.
package: test-deps
	@scripts/check-package $(PACKAGE)

# cmake --install: the programs, their manual pages, desktop entries, icon and
# MIME types under PREFIX, with DESTDIR for staging; make uninstall (with the
# same DESTDIR) removes what the last install put there.
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || { echo "uninstall: nothing was installed from $(BUILD)"; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f --
