# The game, headless, and its suite; `make play` in a window. `make run`, `make test` and
# `make play` install what a fresh machine lacks.
BUILD      ?= build
DEV_BUILD  ?= build-dev
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
REACH_BUILD ?= build-reach
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
FUZZ_SECONDS ?= 20
CMAKE_FLAGS ?=
# On CI every test must be built and run: one that would be left out fails the configure, and
# one that skips fails (tests/support/TestMain.cpp).
ifeq ($(CI),true)
CMAKE_FLAGS += -DKRL_WERROR=ON -DKRL_EVERY_TEST=ON
endif

DEB_PACKAGES = build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
               libpng-dev libcli11-dev nlohmann-json3-dev clang libclang-rt-dev clang-format \
               libsdl2-dev xvfb xauth \
               libfreetype-dev fonts-dejavu-core python3 valgrind

# Every `make run` is a first start: its data folder is emptied before the run.
RUN_DATA ?= $(BUILD)/run-data
RUN_ARGS ?= run --script scripts/default.krs --until scene=MainMenu --after 8 --data-dir $(RUN_DATA)
# `make play` keeps its data folder, so that a person's career goes on from one play to the next.
# PLAY_ARGS adds to that command line: make play PLAY_ARGS="--scene TorontoStage --max-time 60".
PLAY_DATA ?= $(BUILD)/play-data
PLAY_ARGS ?=

.PHONY: all deps build dev run play test test-shuffled test-sanitize bench bench-check fuzz clean \
        format format-check check-layers reach test-memcheck

all: build

# Installs only the packages that are missing.
deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The fast configuration for working on the game: unoptimised, with debug information, no
# benchmarks, precompiled headers (CMakePresets.json, "dev"); builds in $(DEV_BUILD) and runs
# the suite.
dev: deps
	cmake --preset dev -B $(DEV_BUILD) $(CMAKE_FLAGS)
	cmake --build $(DEV_BUILD) -j $(JOBS)
	cd $(DEV_BUILD) && ctest --output-on-failure -j $(JOBS)

# `make run` and `make play` build only the programs they start; `make build` and `make test`
# build everything, the test programs and benchmarks too.
run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target krl
	rm -rf $(RUN_DATA)
	$(BUILD)/krl $(RUN_ARGS)

play: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target krl-programs
	$(BUILD)/krl play --data-dir $(PLAY_DATA) $(PLAY_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more, each test program in one process with its tests in a shuffled order,
# so that a test leaving state behind for another shows. The seed is fixed, so a failing order
# can be repeated: make test-shuffled SHUFFLE_SEED=N.
SHUFFLE_SEED ?= 42
test-shuffled: build
	@echo "shuffled suite: --gtest_shuffle --gtest_random_seed=$(SHUFFLE_SEED)"
	@status=0; result=passed; programs=0; cd $(BUILD) && for t in test_*; do \
	  [ -f $$t ] && [ -x $$t ] || continue; programs=$$((programs + 1)); \
	  ./$$t --gtest_shuffle --gtest_random_seed=$(SHUFFLE_SEED) --gtest_brief=1 \
	    >$$t.shuffled.log 2>&1 \
	    || { status=1; result=FAILED; echo "FAILED: $$t (seed $(SHUFFLE_SEED))"; cat $$t.shuffled.log; }; \
	done; \
	[ $$programs -gt 0 ] || { echo "no test programs in $(BUILD)"; exit 1; }; \
	echo "shuffled suite: $$programs test programs, seed $(SHUFFLE_SEED): $$result"; \
	exit $$status

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKRL_SANITIZE=ON -DKRL_SHARED_LAYERS=ON -DKRL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each test program of the plain build once under valgrind's memcheck, $(JOBS) at a time (the
# window test aside); a memory error fails it. Logs in $(BUILD)/memcheck/.
test-memcheck: deps build
	bash .ci/memcheck $(BUILD) $(JOBS)

bench: build
	@for b in $(BUILD)/*_bench; do [ -x $$b ] && $$b || exit 1; done

# The instruction counts of bench/bounds (an arena frame, the README's career, the start to the
# main menu), counted by callgrind, each held to its bound; outside the suite, as it takes minutes.
bench-check: build
	BUILD=$(BUILD) sh bench/check.sh

# Every library and target of the fuzz build carries the coverage and sanitizer flags; each target
# starts from its seeds in fuzz/corpus/<name>/ and keeps what it finds in $(FUZZ_BUILD)/corpus/.
# FUZZ_TARGETS="nrbf numbers" runs only those.
FUZZ_TARGETS ?=
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKRL_FUZZ=ON -DKRL_TESTS=OFF -DKRL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	JOBS=$(JOBS) bash fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The map of which operations the scripted runs of scripts/reach.list reach, on a coverage build
# of its own (scripts/reach.sh). The map is no gate; the runs are: a run that fails, or no longer
# shows what its expect lines say, fails it.
reach: deps
	bash scripts/reach.sh $(REACH_BUILD) $(JOBS)

# Includes must follow the layers (platform <- core <- fighter <- match <- frontend, training ...).
check-layers:
	bash .ci/check-layers

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails on any tracked source that clang-format would change; changes nothing.
format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(DEV_BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(REACH_BUILD)
