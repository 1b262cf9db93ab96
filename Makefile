# The two commands a newcomer needs:
#   make play   install what is missing, build the release program and start it
#   make test   install what is missing, build with sanitizers, run every test and fuzz briefly
JOBS        ?= $(shell nproc)
BUILD       ?= build
# Window tests run at a time, at most 3: each brings an X server and the software GL driver's
# threads, and more at once made a map window test capture a different frame now and then.
GUI_JOBS    ?= $(shell echo $$(( $(JOBS) < 3 ? $(JOBS) : 3 )))
# Seconds each fuzz target runs; empty: the targets share FUZZ_BUDGET seconds for the run.
FUZZ_SECONDS ?=
FUZZ_BUDGET ?= 120
# Fuzz targets run at a time; empty: JOBS.
FUZZ_PARALLEL ?=
CMAKE_GEN   := -G Ninja

.PHONY: play test setup includes release test-build unit fuzz bench tsan format clean

setup:
	@bash tools/setup.sh

# Only platform/ includes SDL or operating-system headers; includes and library links point one
# way between rooms (the links read from a tree CMake configures in $(BUILD)/includes).
includes: setup
	@bash tools/check-includes.sh $(BUILD)/includes

release: setup
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DDULCETTA3_TESTS=OFF -DDULCETTA3_BENCH=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

# The game replaces the recipe's shell, so that a SIGTERM to make (which make passes to its
# child) reaches the game itself.
play: release
	cd $(BUILD)/release && exec ./dulcetta3

# The sanitizer build uses clang, which compiles this code about twice as fast as g++. The
# same tree builds the fuzz targets from the tests' objects, so `make test` compiles the game once.
RUN_TESTS = bash tools/run-tests.sh $(BUILD)/test $(JOBS) $(GUI_JOBS) "$(FUZZ_SECONDS)" \
  "$(FUZZ_PARALLEL)" "$(FUZZ_BUDGET)"

test-build:
	@$(RUN_TESTS) "set-up build"

# Builds, then runs the headless tests and the window tests (tools/run-tests.sh says how).
unit:
	@$(RUN_TESTS) "set-up build headless-tests window-tests"

# Every phase, the fuzz run on the test tree's targets last, then the seconds of each phase.
test:
	@$(RUN_TESTS)

# Only the fuzzers, in an optimised tree of their own, for long runs.
fuzz: setup
	@bash tools/run-fuzzers.sh $(BUILD)/fuzz "$(FUZZ_SECONDS)" "$(JOBS)" "$(FUZZ_PARALLEL)" \
	  "$(FUZZ_BUDGET)"

# The tests that start threads, once more under ThreadSanitizer (a build tree of its own).
tsan: setup
	cmake -S . -B $(BUILD)/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDULCETTA3_TSAN=ON \
	  -DDULCETTA3_BENCH=OFF -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
	cmake --build $(BUILD)/tsan -j $(JOBS)
	cd $(BUILD)/tsan && DULCETTA3_NONINTERACTIVE=1 TSAN_OPTIONS=halt_on_error=1 \
	  ctest --output-on-failure -L threads -j $(JOBS)

bench: setup
	cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DDULCETTA3_TESTS=OFF
	cmake --build $(BUILD)/bench -j $(JOBS)
	@for b in $(BUILD)/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

format:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD)
