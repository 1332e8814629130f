# Two commands: `make run` and `make test`. Both install what is missing, build and stage; `make run`
# builds only the program and what its folder holds, `make test` everything.
BUILD   ?= build
JOBS    ?= $(shell nproc)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

# ccache across clones and with precompiled headers.
export CCACHE_BASEDIR   := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: deps configure build stage program test run bench clean

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G "$(GEN)"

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

run: program
	cd $(BUILD)/stage && ./sorn $(ARGS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $$(cat $(BUILD)/bench/benches.txt 2>/dev/null); do echo "== $$b"; $(BUILD)/bench/$$b || exit 1; done

clean:
	rm -rf $(BUILD)
