# Almanacco del sole: `make run` starts the program, `make test` runs every test.
# Both install the Debian packages that are missing (as root, or through sudo).

BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)

# Build and test tools, libraries, and what the program needs at run time.
PACKAGES := g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2 fonts-dancingscript \
            xvfb xauth x11-utils imagemagick dpkg-dev desktop-file-utils appstream

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test test-asan bench clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD_ASAN)/build.ninja:
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALMANACCO_SANITIZE=ON -DALMANACCO_BENCH=OFF

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

test-asan: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS)

# With a display the program opens on it; without one it runs on a virtual X
# server, and a screenshot of the main window lands in $(BUILD)/almanacco.png.
run: build
	@if [ -n "$$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then \
	  $(BUILD)/bin/almanacco; \
	else \
	  tools/avvio_senza_schermo.sh $(BUILD)/bin/almanacco $(BUILD)/almanacco.png; \
	fi

# The Debian package, built by CPack from $(BUILD)/.
.PHONY: deb
deb: build
	cd $(BUILD) && cpack -G DEB
	@deb=$$(ls -t $(BUILD)/almanacco_*.deb | head -n 1); \
	  echo "Debian package: $(CURDIR)/$$deb"; \
	  echo "Install it, as root: apt-get install ./$$deb"

bench: build
	$(BUILD)/bench/bench_engine

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
