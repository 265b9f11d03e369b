# Thin wrapper around CMake: installs what is missing, configures, builds, runs, tests.

PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev clang-16 libclang-rt-16-dev pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev \
            libncurses-dev libsdl2-dev libpng-dev libx11-dev nlohmann-json3-dev libcli11-dev mandoc \
            console-setup-linux tmux xvfb xauth xdotool locales gettext dpkg-dev file \
            libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-dejavu-core poppler-utils \
            libcups2-dev cups cups-daemon cups-client \
            libboost-dev libboost-system-dev nodejs chromium python3 \
            libsqlite3-dev libpq-dev postgresql

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
CMAKE_FLAGS ?=
# Clang 16 is the first whose C++20 library support has std::source_location.
CLANG ?= clang++-16
CLANG_BUILD := build-clang
FUZZ_BUILD := build-fuzz
FUZZ_TARGETS := fuzz_dialogue fuzz_typed_number fuzz_record_json
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= 20000
WEB_TESTS := tests/web
MUTATE_BUILD := build-mutate

.PHONY: all deps web-deps configure build run install package test test-plain test-sanitized test-clang bench fuzz fuzz-build fuzz-short mutate format clean

all: build

# Installs only when a package is missing, so a prepared machine stays offline.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

# The web tests' node packages, from the committed lock file; puppeteer-core drives Debian's
# chromium and downloads no browser. npm comes with some nodejs packages, not with Debian's.
web-deps: deps $(WEB_TESTS)/node_modules/.installed

$(WEB_TESTS)/node_modules/.installed: $(WEB_TESTS)/package.json $(WEB_TESTS)/package-lock.json
	@command -v npm >/dev/null || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends npm; }
	cd $(WEB_TESTS) && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
	touch $@

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/trafo $(ARGS)

# The program, its window module and the manual under PREFIX (DESTDIR is honoured).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in $(BUILD): trafo_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

test: deps web-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAFO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && $(CURDIR)/tests/leaves_tmpdir_as_found.sh ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRAFO_WERROR=ON -DTRAFO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE no-sanitize
	$(MAKE) --no-print-directory test-clang
	$(MAKE) --no-print-directory fuzz-short

# Everything built by Clang, warnings as errors, and the tests run on that build.
test-clang: deps web-deps
	cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CLANG) \
	  -DTRAFO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets, everything instrumented; the dialogue's seeds are the dialogue cases' keys.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CLANG) \
	  -DTRAFO_WERROR=ON -DTRAFO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS) seed_from_script
	mkdir -p $(FUZZ_BUILD)/seeds/fuzz_dialogue
	for k in tests/dialogue/cases/*/keys; do \
	  $(FUZZ_BUILD)/fuzz/seed_from_script $$k $(FUZZ_BUILD)/seeds/fuzz_dialogue/$$(basename $$(dirname $$k)) || exit 1; \
	done
	rm -rf $(FUZZ_BUILD)/seeds/fuzz_typed_number && cp -r fuzz/seeds/typed_number $(FUZZ_BUILD)/seeds/fuzz_typed_number
	rm -rf $(FUZZ_BUILD)/seeds/fuzz_record_json && cp -r fuzz/seeds/record_json $(FUZZ_BUILD)/seeds/fuzz_record_json

# A short fixed run of each target from its seeds, after the regression inputs are replayed.
fuzz-short: fuzz-build
	for t in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_BUILD)/short/$$t && mkdir -p $(FUZZ_BUILD)/short/$$t && \
	  ./$(FUZZ_BUILD)/fuzz/$$t -runs=$(FUZZ_RUNS) -seed=1 -timeout=10 -max_len=4096 \
	    -dict=fuzz/$${t#fuzz_}.dict -artifact_prefix=$(FUZZ_BUILD)/short/ \
	    $(FUZZ_BUILD)/short/$$t $(FUZZ_BUILD)/seeds/$$t fuzz/regressions/$${t#fuzz_} \
	    > $(FUZZ_BUILD)/short/$$t.log 2>&1 \
	  || { tail -n 60 $(FUZZ_BUILD)/short/$$t.log; exit 1; }; \
	  tail -n 1 $(FUZZ_BUILD)/short/$$t.log; \
	done

# Each target for FUZZ_SECONDS; the corpus grows in $(FUZZ_BUILD)/corpus, findings land in
# $(FUZZ_BUILD)/artifacts.
fuzz: fuzz-build
	mkdir -p $(FUZZ_BUILD)/artifacts
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	  ./$(FUZZ_BUILD)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 \
	    -dict=fuzz/$${t#fuzz_}.dict -artifact_prefix=$(FUZZ_BUILD)/artifacts/ \
	    $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/seeds/$$t fuzz/regressions/$${t#fuzz_} || exit 1; \
	done

# Each mutant of tests/mutation/mutants.tsv built in a scratch copy and run against the tests of
# its layer; fails when one survives. Takes minutes, so it is not part of `make test`.
mutate: deps
	python3 tests/mutation/run_mutants.py --scratch $(MUTATE_BUILD) --jobs $(JOBS) $(MUTATE_ARGS)

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD) $(MUTATE_BUILD)
