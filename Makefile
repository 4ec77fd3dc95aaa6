# Thin wrappers over CMake and CTest. Every target first installs what is missing.
JOBS ?= $(shell nproc)
BUILD := build
ASAN := build-asan
FUZZ := build-fuzz

.PHONY: all deps run test unit e2e asan bench fuzz fuzz-run clean

all: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps

run: all
	@$(BUILD)/tintbox

test: all asan fuzz-run
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit
	@# The end-to-end tests drive real terminals with real timing: one at a time.
	@cd $(BUILD) && ctest --output-on-failure -L e2e
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L unit

asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTINTBOX_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

bench: all
	@$(BUILD)/tintbox_bench

fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTBOX_FUZZ=ON >/dev/null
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
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
