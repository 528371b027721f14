# The README's two commands: `make run` and `make test`. Also `make build`.
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: deps build run test asan package package-check clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release -DORVANTIS_WERROR=$(WERROR) >/dev/null
	@cmake --build build -j $(JOBS)

# The reader starts after one progress line (and any warning or error) of the build.
run: deps
	@cmake --preset release -DORVANTIS_WERROR=$(WERROR) >/dev/null
	@scripts/quiet-build build $(JOBS)
	@scripts/run-newest

test: build
	@ctest --test-dir build -j $(JOBS) --output-on-failure

# The Debian package, build/orvantis_VERSION-1_amd64.deb, and Debian's own checks of it.
package: build
	@cd build && cpack -G DEB >/dev/null && ls orvantis_*.deb

package-check: package
	@scripts/package-check build

asan: deps
	@cmake --preset asan -DORVANTIS_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@ctest --test-dir build-asan -j $(JOBS) --output-on-failure

clean:
	rm -rf build build-asan build-fuzz
