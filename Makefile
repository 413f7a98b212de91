# The two commands of the README. Both install what is missing first.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/startup/pellumo ]; then \
	  exec $(BUILD_DIR)/startup/pellumo; \
	else \
	  echo "Everything built; the desktop program itself is not built yet."; \
	fi

test: build
	ctest --preset $(PRESET) -j $(JOBS) --no-tests=error
	@bash scripts/run-extra-tests $(BUILD_DIR)

clean:
	rm -rf build
