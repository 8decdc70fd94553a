# Almanacco del sole: `make run` starts the program, `make test` runs every test.
# Both install the Debian packages that are missing (as root, or through sudo).

BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
# Seconds a single test may take before ctest stops it: a bound for a test that
# hangs, far above what the slowest takes under a sanitizer on a loaded machine.
LIMITE_PROVA ?= 1200

# What building and running the program needs: the compiler and build tools,
# the libraries, the fonts and Italian translations of the windows, the zone
# database; and, for `make run` on a machine without a display, Xvfb (xvfb,
# xauth, x11-utils) with ImageMagick's `import` for the screenshot.
PACCHETTI_PROGRAMMA := g++ cmake ninja-build pkg-config liberfa-dev zlib1g-dev \
            qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev fonts-dejavu-core fonts-liberation2 fonts-dancingscript \
            xvfb xauth x11-utils imagemagick tzdata
# What the tests and benchmarks add: GoogleTest and Google Benchmark; openbox for
# the tests on a real X server with a window manager; dpkg-dev and file, which
# CPack's Debian generator runs (dpkg-shlibdeps finds the package's library
# dependencies, and calls file on each program); man-db's lexgrog,
# desktop-file-validate and appstreamcli for the installation test; the iCalendar
# parser python3-icalendar, which reads back almanacco-cli --ics. Every tool a
# test looks for is here, so that no test is left out on a fresh machine.
# (clang, for the fuzz targets, is installed by `make fuzz-deps`.)
PACCHETTI_PROVE := libgtest-dev libgmock-dev libbenchmark-dev openbox dpkg-dev file man-db desktop-file-utils appstream \
                   python3-icalendar
PACKAGES := $(PACCHETTI_PROGRAMMA) $(PACCHETTI_PROVE)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps deps-programma build run test test-asan bench clean

all: build

# The Debian packages of $(PACKAGES) that are missing, installed.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

# Only what the program needs.
deps-programma:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACCHETTI_PROGRAMMA)"

# The build folder, configured with the tests and benchmarks (again, if `make
# run` configured it without them).
build: deps
	@grep -qs '^ALMANACCO_PROVE:BOOL=ON' $(BUILD)/CMakeCache.txt && grep -qs '^ALMANACCO_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANACCO_PROVE=ON -DALMANACCO_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The program alone; a folder not yet configured is configured without the
# tests and benchmarks, whose libraries `make run` does not install.
programma: deps-programma
	@[ -f $(BUILD)/build.ninja ] || \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANACCO_PROVE=OFF -DALMANACCO_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target almanacco almanacco-cli

$(BUILD_ASAN)/build.ninja:
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALMANACCO_SANITIZE=ON -DALMANACCO_BENCH=OFF

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure --timeout $(LIMITE_PROVA) -j $(JOBS)
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory fuzz-breve

test-asan: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_ASAN) --output-on-failure --timeout $(LIMITE_PROVA) -j $(JOBS)

# With a display the program opens on it; without one it runs on a virtual X
# server, and a screenshot of the main window lands in $(BUILD)/almanacco.png.
run: programma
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

# Fuzzing of the readers of texts and files with libFuzzer, which comes with
# clang: a build of its own in $(BUILD_FUZZ)/, the project configured with
# ALMANACCO_FUZZ (fuzz/CMakeLists.txt). `make test` runs each
# target FUZZ_BREVE seconds on its seed corpus fuzz/corpus/<target>/; `make fuzz`
# runs each FUZZ_SECONDI seconds. New inputs are kept in $(BUILD_FUZZ)/corpus/,
# an input that breaks a target lands in $(BUILD_FUZZ)/trovati/.
BUILD_FUZZ   ?= build-fuzz
FUZZ_BREVE   ?= 10
FUZZ_SECONDI ?= 600
FUZZ_TARGETS := lettura_numerica carica_tabella carica_paesi riga_di_comando fuso_tzif luogo_iniziale

.PHONY: fuzz fuzz-breve fuzz-build fuzz-deps

# libFuzzer and the sanitizers' run-time libraries of clang N are in the package
# libclang-rt-N-dev: the one of the clang that is installed, whatever its version.
fuzz-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES=clang
	@versione=$$(clang++ -dumpversion | cut -d. -f1); \
	  $(MAKE) --no-print-directory deps PACKAGES=libclang-rt-$$versione-dev

# A folder not yet configured, or configured from fuzz/ alone as it once was,
# is configured (again) from the top; its corpus and findings stay.
fuzz-build: fuzz-deps
	@grep -qs '^ALMANACCO_FUZZ:BOOL=ON' $(BUILD_FUZZ)/CMakeCache.txt || { \
	  rm -rf $(BUILD_FUZZ)/CMakeCache.txt $(BUILD_FUZZ)/CMakeFiles; \
	  cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DALMANACCO_FUZZ=ON; }
	cmake --build $(BUILD_FUZZ) -j $(JOBS)

# Every target in turn for $(1) seconds, at most $(2) inputs.
define giro_fuzz
	@mkdir -p $(BUILD_FUZZ)/trovati
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$t; \
	  printf 'fuzz_%s, %s s: ' $$t $(1); \
	  if ! $(BUILD_FUZZ)/bin/fuzz_$$t -max_total_time=$(1) -runs=$(2) -print_final_stats=1 \
	      -dict=fuzz/$$t.dict -artifact_prefix=$(BUILD_FUZZ)/trovati/$$t- \
	      $(BUILD_FUZZ)/corpus/$$t fuzz/corpus/$$t > $(BUILD_FUZZ)/fuzz_$$t.log 2>&1; then \
	    echo FAILED; tail -n 40 $(BUILD_FUZZ)/fuzz_$$t.log; \
	    echo "the input is in $(BUILD_FUZZ)/trovati/"; exit 1; \
	  fi; \
	  grep -E '^Done' $(BUILD_FUZZ)/fuzz_$$t.log; \
	done
endef

fuzz-breve: fuzz-build
	$(call giro_fuzz,$(FUZZ_BREVE),5000000)

fuzz: fuzz-build
	$(call giro_fuzz,$(FUZZ_SECONDI),-1)

# A new user's first try on a clean Debian (bookworm or trixie) in a chroot:
# tools/prova_debian.sh tells what it does and where it keeps its caches.
RILASCIO ?= trixie
.PHONY: prova-debian
prova-debian:
	$(SUDO) tools/prova_debian.sh $(RILASCIO)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
