# Quorvale and contratos: set up, build, run and test.
# Every target first installs whatever Debian packages are missing.

JOBS     ?= $(shell nproc)
GEN      := -G Ninja
RUN_DIR  := build/release
TEST_DIR := build/test
BENCH_DIR:= build/bench
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup setup-test build run run-viewer test bench fuzz contact-sheet clean

setup:
	@scripts/setup

# The tests need a few packages more than building and running do.
setup-test:
	@scripts/setup test

$(RUN_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(RUN_DIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TESTS=OFF

build: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	cd $(RUN_DIR)/game && ./Quorvale

run-viewer: build
	cd $(RUN_DIR)/viewer && ./contratos

$(TEST_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(TEST_DIR) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_TESTS=ON

test: setup-test $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

$(BENCH_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BENCH_DIR) $(GEN) -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=ON

bench: setup $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	cd $(BENCH_DIR) && for b in bench/*_bench; do echo "== $$b"; QT_QPA_PLATFORM=offscreen ./$$b || exit 1; done

$(FUZZ_DIR)/build.ninja: CMakeLists.txt
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TESTS=OFF -DQV_FUZZ=ON

# Builds every fuzz target with clang and runs each for FUZZ_SECONDS
# (FUZZ_JOBS targets at a time); what a run finds is left in build/fuzz/crashes.
fuzz:
	@scripts/setup fuzz
	@$(MAKE) --no-print-directory $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target qv_fuzz_all
	scripts/fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

# Every generated picture and sample towns composed like the board, on one PNG.
contact-sheet: build
	$(RUN_DIR)/game/assets/qv_contactsheet $(RUN_DIR)/game build/contact-sheet.png
	@echo "Contact sheet written to build/contact-sheet.png"

clean:
	rm -rf build
