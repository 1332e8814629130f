# Two commands: `make run` and `make test`. Both install what is missing, build and stage; `make run`
# builds only the program and what its folder holds, `make test` everything.
BUILD   ?= build
JOBS    ?= $(shell nproc)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

# The compiler: clang builds a precompiled header with the templates its headers use already
# instantiated, so a test object that loads it compiles in a fraction of the time g++ takes (g++
# instantiates them again in every object). `make SORN_CXX=g++ …` configures a new build folder
# with g++.
SORN_CXX ?= clang++

.PHONY: deps configure build stage program test run bench fuzz sanitize clean

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(SORN_CXX)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

stage: build
	@scripts/stage $(BUILD)

# Only what the program folder is made of (CMake target `program`), no test program, then staged.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target program
	@scripts/stage $(BUILD)

test: stage
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Ends with one line on how the program ended (on the offscreen platform: that it started and ended).
run: program
	@cd $(BUILD)/stage && { ./sorn $(ARGS); status=$$?; \
	  if [ $$status -eq 0 ]; then echo "make run: sorn started and ended normally (exit status 0)"; \
	  else echo "make run: sorn ended with exit status $$status (its errors: $(BUILD)/stage/error.xml)"; fi; \
	  exit $$status; }

# Every bench program runs; one that fails (a case that stopped with an error) fails the target.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@status=0; for b in $$(cat $(BUILD)/bench/benches.txt 2>/dev/null); do echo "== $$b"; \
	  $(BUILD)/bench/$$b || { echo "== $$b FAILED"; status=1; }; done; exit $$status

# The fuzz targets of tests/fuzz, built with clang and sanitizers in their own folder. With
# FUZZ_TIME=<seconds> each also runs that long from its seeds (on a corpus kept in that folder).
FUZZ_BUILD ?= $(BUILD)/fuzz
FUZZ_TIME  ?=
FUZZ_FLAGS ?= -timeout=10 -rss_limit_mb=2048
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G "$(GEN)" -DCMAKE_CXX_COMPILER=clang++ -DSORN_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DSORN_USE_PCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@while read -r name seeds; do \
	  echo "== $$name: $(FUZZ_BUILD)/tests/fuzz/$$name -max_total_time=<s> $(FUZZ_FLAGS) <corpus> $$seeds"; \
	  if [ -n "$(FUZZ_TIME)" ]; then \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$name && \
	    $(FUZZ_BUILD)/tests/fuzz/$$name -max_total_time=$(FUZZ_TIME) $(FUZZ_FLAGS) \
	      -artifact_prefix=$(FUZZ_BUILD)/$$name- $(FUZZ_BUILD)/corpus/$$name $$seeds || exit 1; \
	  fi; \
	done < $(FUZZ_BUILD)/tests/fuzz/fuzzers.txt

# The program and every test built with AddressSanitizer and UBSan in their own folder, staged,
# and the whole suite run there: any report of either, leaks included, fails its test (or the
# build, for a tool the build runs). The build's compiler, as everywhere else (clang's sanitizer
# runtimes come with scripts/install-deps); `make SORN_CXX=g++ SANITIZE_BUILD=… sanitize` for g++.
SANITIZE_BUILD ?= $(BUILD)/sanitize
SANITIZE_ENV   := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(SORN_CXX) -DSORN_SANITIZE=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@scripts/stage $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
