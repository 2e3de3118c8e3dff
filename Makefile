# The game, headless, and its suite. `make run` and `make test` install what a fresh machine lacks.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
FUZZ_SECONDS ?= 20
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DKRL_WERROR=ON
endif

DEB_PACKAGES = build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
               libpng-dev libcli11-dev nlohmann-json3-dev clang libclang-rt-dev

# Every `make run` is a first start: its data folder is emptied before the run.
RUN_DATA ?= $(BUILD)/run-data
RUN_ARGS ?= run --script scripts/default.krs --until scene=MainMenu --after 8 --data-dir $(RUN_DATA)

.PHONY: all deps build run test test-sanitize bench fuzz clean format check-layers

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

run: build
	rm -rf $(RUN_DATA)
	$(BUILD)/krl $(RUN_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKRL_SANITIZE=ON -DKRL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/*_bench; do [ -x $$b ] && $$b || exit 1; done

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKRL_FUZZ=ON -DKRL_TESTS=OFF -DKRL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for f in $(FUZZ_BUILD)/*_fuzz; do \
	  [ -x $$f ] || continue; \
	  name=$$(basename $$f); corpus=fuzz/corpus/$${name%_fuzz}; mkdir -p $(FUZZ_BUILD)/corpus-$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(FUZZ_BUILD)/corpus-$$name $$( [ -d $$corpus ] && echo $$corpus ); \
	done

# Includes must follow the layers (platform <- core <- fighter <- match <- frontend, training ...).
check-layers:
	bash .ci/check-layers

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
