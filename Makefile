# The two set-up commands of the README are `make run` and `make test`; both
# install what is missing first. `make package` builds the Debian package
# (build-release/package/nuvolar_*.deb) and `make install` installs into PREFIX.
# `make bench`, `make fuzz` and `make test-sanitize` are for developers (CI
# runs the last one too).
BUILD      ?= build
# `make run`, `make package` and `make install` use an optimised build of
# their own; `make test` and the developers' targets use BUILD.
RELEASE_BUILD ?= build-release
# `make bench` measures an optimised build with the benchmarks, of its own.
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# `make test-sanitize` builds the program and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer, in a build of its own, and runs the tests.
SANITIZE_BUILD ?= build-sanitize
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings as errors: OFF for users, ON in CI (.ci/run). Passed at every
# configure, so an existing build directory follows the current value.
NUVOLAR_WERROR ?= OFF
PREFIX ?= /usr/local

.PHONY: deps configure build release run test test-sanitize package install bench fuzz clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUVOLAR_WERROR=$(NUVOLAR_WERROR) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

release: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DNUVOLAR_WERROR=$(NUVOLAR_WERROR) > /dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

run: release
	@bash scripts/run.sh $(RELEASE_BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

# The unit, widget and end-to-end tests again, every one built with the
# sanitizers (NUVOLAR_SANITIZE): a bad memory access, a leak or undefined
# behaviour fails the test that caused it. No benchmarks, no installs.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUVOLAR_SANITIZE=ON -DNUVOLAR_BENCH=OFF \
	  -DNUVOLAR_WERROR=$(NUVOLAR_WERROR) > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) --timeout 600

package: release
	@cd $(RELEASE_BUILD) && cpack

install: release
	@cmake --install $(RELEASE_BUILD) --prefix $(PREFIX)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNUVOLAR_BENCH=ON \
	  -DNUVOLAR_WERROR=$(NUVOLAR_WERROR) > /dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bash bench/run.sh $(BENCH_BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUVOLAR_FUZZ=ON -DNUVOLAR_GUI=OFF -DNUVOLAR_WERROR=$(NUVOLAR_WERROR) \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
