# The two commands a player or a developer needs: `make run` and `make test`.
# Both install what is missing first (scripts/install-deps).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench deps dev release clean

deps:
	@scripts/install-deps

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	build/release/bin/lanternfall --assets build/assets $(ARGS)

test: dev
	ctest --preset dev -j $(JOBS)

bench: release
	@for b in build/release/bench/*; do echo "== $$b"; "$$b" --benchmark_counters_tabular=true || exit 1; done

clean:
	rm -rf build
