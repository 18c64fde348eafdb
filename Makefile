# The two commands a player or a developer needs: `make run` and `make test`.
# Both install what is missing first (scripts/install-deps).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench fuzz deps dev release install pot format golden sounds clean

deps:
	@scripts/install-deps

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	build/release/bin/lanternfall --assets build/release/assets $(ARGS)

# Installs the optimised game, its content tools, assets, desktop entry and icon under PREFIX
# (default /usr/local; DESTDIR=... stages the files for a package).
PREFIX ?=
install: release
	cmake --install build/release $(if $(PREFIX),--prefix $(PREFIX))

test: dev
	ctest --preset dev -j $(JOBS)

# Lays out every tracked C++ file as .clang-format says (make test checks it: FormatCheck).
format: deps
	@scripts/format

# Rewrites the golden transcripts (tests/app/golden) after an intended change to what the
# fixture story's runs show; review their diff before committing.
golden: dev
	LF_UPDATE_GOLDEN=1 build/dev/tests/app_golden_tests

# Refreshes the committed translation templates (content/translations/templates) from the
# content; the build itself writes them only under build/.
pot: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target lf_refresh_pot -j $(JOBS)

# Renders the music and sound effects again and encodes them into content/Sounds (OGG); it
# prints each file's length and loudness. Review and commit the files it changes.
sounds: deps
	@JOBS=$(JOBS) scripts/make-sounds

bench: release
	@for b in build/release/bench/*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$b"; "$$b" --benchmark_counters_tabular=true || exit 1; \
	done

# libFuzzer targets of the table and save file parsers, FUZZ_SECONDS each (not part of test).
FUZZ_SECONDS ?= 30
fuzz:
	@scripts/install-deps --fuzz
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS=-O1 -DLF_FUZZ=ON -DLF_SANITIZE=ON -DLF_WERROR=OFF -DLF_BUILD_TESTS=OFF \
	  -DLF_BUILD_BENCH=OFF >/dev/null
	@cmake --build build/fuzz --target lf_fuzz -j $(JOBS)
	fuzz/run-fuzz build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
