# The two commands of the README, `make run` and `make test`, and the
# others; `make` alone lists them.
BUILD ?= build
ASAN_BUILD ?= build-asan
ARGS ?=
# ON makes every warning an error, as CI builds.
WERROR ?= OFF

.PHONY: help deps build run test test-sanitize bench ci

help:
	@echo "make run            build, then start ZOLDESK in this terminal, in the folder run/ (ARGS=... for its command line)"
	@echo "make test           build, then run every test"
	@echo "make test-sanitize  build and run the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	@echo "make bench          build, then run the benchmarks"
	@echo "make ci             what CI runs (.ci/run): both test runs with warnings as errors, then a short fuzz run"

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DKELVOR_WERROR=$(WERROR) >/dev/null
	@ninja -C $(BUILD)

# Starts ZOLDESK in the current terminal, in the working folder run/.
run: build
	@scripts/seed-workdir.sh $(BUILD) run
	@cd run && PATH="$(CURDIR)/$(BUILD):$$PATH" ../$(BUILD)/zoldesk $(ARGS)

test: build
	@cd $(BUILD) && LANG=C.UTF-8 ctest --output-on-failure -j"$$(nproc)"

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DKELVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKELVOR_WERROR=$(WERROR) >/dev/null
	@ninja -C $(ASAN_BUILD)
	@cd $(ASAN_BUILD) && LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j"$$(nproc)"

bench: build
	@for b in $(BUILD)/*_bench; do [ -x "$$b" ] && "$$b"; done
	@bench/zolpad_vs_nano.sh $(BUILD)
	@bench/pcx_vs_peers.sh $(BUILD)

# CI's own script, so that the two cannot differ.
ci:
	@.ci/run
