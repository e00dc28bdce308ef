# A thin wrapper: everything is built by CMake; this only names the usual tasks.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: deps release run test fuzz bench clean

deps:
	scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENMORA_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/src/app/quenmora

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(TEST_DIR) -j $(JOBS)
	scripts/run-tests.sh $(TEST_DIR)

fuzz: deps
	scripts/fuzz.sh $(or $(SECONDS),300)

bench: deps
	scripts/install-deps.sh --bench
	scripts/run-benchmarks.sh

clean:
	rm -rf build
