# A thin wrapper: everything is built by CMake; this only names the usual tasks.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: deps test-deps release run test fuzz stress bench clean

deps:
	scripts/install-deps.sh

test-deps:
	scripts/install-deps.sh --test

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENMORA_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/src/app/quenmora

test: test-deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENMORA_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	scripts/run-tests.sh $(TEST_DIR)

fuzz: test-deps
	scripts/fuzz.sh $(or $(SECONDS),300)

# Random use of the window under the sanitizers: make stress SEQUENCES=n
# [FIRST_SEED=n] [STEPS=n]; the seeds start from the clock unless given, and
# a failing seed is printed with the way to replay it.
SANITIZE_DIR := build/sanitize
stress: test-deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DQUENMORA_GUI=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target stress_tests
	STRESS_SEQUENCES=$(or $(SEQUENCES),10000) STRESS_FIRST_SEED=$(or $(FIRST_SEED),$(shell date +%s)) \
	  STRESS_STEPS=$(or $(STEPS),250) $(SANITIZE_DIR)/tests/stress/stress_tests --gtest_filter='StressTest.*'

bench:
	scripts/install-deps.sh --bench
	scripts/run-benchmarks.sh

clean:
	rm -rf build
