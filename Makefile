# Wraps CMake: `make test` configures, builds and runs every test from a fresh clone, once as
# built for play and once under AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD ?= build
SAN_BUILD ?= build-san
JOBS ?= $(shell nproc)
# The developers' and CI's builds hold every warning to be an error; a packager's build does not.
DEV_FLAGS ?= -DQUORB_WERROR=ON
# CMake's own makes say nothing of the folders they enter and leave.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test test-fast test-san bench play clean fuzz soak windows test-windows \
	dist test-dist web serve-web test-web bench-web bench-screen \
	bench-movie windows-game

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEV_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-san: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug $(DEV_FLAGS) -DQUORB_SANITIZE=ON -DQUORB_BENCH=OFF
	cmake --build $(SAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SAN_BUILD) --output-on-failure -j$(JOBS)

test: test-fast test-san

# The game in a real window; it keeps its players' files in ~/.local/share/quorb by itself.
play: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEV_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target quorb
	$(BUILD)/quorb

# Every fuzz target for FUZZ_SECONDS each, in a clang build of its own.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEV_FLAGS) \
		-DQUORB_FUZZ=ON -DQUORB_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target quorb-fuzz-targets
	bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The long soak: a million random clicks and menu choices under the sanitizers.
SOAK_STEPS ?= 1000000
soak: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug $(DEV_FLAGS) -DQUORB_SANITIZE=ON -DQUORB_BENCH=OFF
	cmake --build $(SAN_BUILD) -j$(JOBS) --target quorb-test-soak
	QUORB_SOAK_STEPS=$(SOAK_STEPS) $(SAN_BUILD)/tests/soak/quorb-test-soak

bench: build
	@for b in $(BUILD)/bench/quorb-bench-*; do [ -x "$$b" ] && "$$b"; done

# The movie exporter on long movies: time and peak memory (bench/movie/measure.sh).
bench-movie: build
	@bash bench/movie/measure.sh $(BUILD)

# The game in a real window beside sgt-fifteen and the bare SDL program, in one run: start-up,
# idle CPU, click and tap to screen, peak memory over a whole game (bench/sdl/measure.sh).
bench-screen: build
	@bash tools/install-deps.sh bench
	@bash bench/sdl/measure.sh $(BUILD)

# The 32-bit Windows program, cross-built with mingw-w64; its checks run under Wine. WIN_BUILD
# holds the test programs (posix thread model, for GoogleTest), WIN_XP_BUILD the game as it
# ships (win32 thread model: it runs on Windows XP SP3).
WIN_BUILD ?= build-win
WIN_XP_BUILD ?= build-win-xp
WIN_CROSS = -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-i686.cmake) \
	-DQUORB_HOST_EMBED=$(abspath $(BUILD))/resources/quorb-embed \
	-DQUORB_HOST_MAKE_ICO=$(abspath $(WIN_BUILD))/host/quorb-make-ico
# The game as it ships, alone: what `make dist` puts in the zip.
windows-game:
	@bash tools/install-deps.sh windows
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEV_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target quorb-embed
	mkdir -p $(WIN_BUILD)/host
	g++ -std=c++20 -O2 -o $(WIN_BUILD)/host/quorb-make-ico tools/wine/make_ico.cpp
	cmake -S . -B $(WIN_XP_BUILD) -DCMAKE_BUILD_TYPE=Release $(DEV_FLAGS) -DQUORB_TESTS=OFF \
		-DQUORB_TOOLS=OFF -DQUORB_BENCH=OFF -DQUORB_MINGW_THREADS=win32 $(WIN_CROSS)
	cmake --build $(WIN_XP_BUILD) -j$(JOBS) --target quorb

windows: windows-game
	cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUORB_BENCH=OFF $(DEV_FLAGS) \
		-DQUORB_MINGW_THREADS=posix $(WIN_CROSS)
	cmake --build $(WIN_BUILD) -j$(JOBS)

test-windows: windows
	@bash tools/wine/test-windows.sh $(WIN_BUILD)

# The Debian package, the source tarball and the Windows zip, in DIST; test-dist checks them.
DIST ?= dist
DEB_BUILD ?= build-deb
# The package is built with Debian's own hardening flags, as its packages are.
dist: deps windows-game
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DQUORB_TESTS=OFF -DQUORB_BENCH=OFF -DQUORB_DEBIAN_DOCS=ON \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(DEB_BUILD) -j$(JOBS)
	bash packaging/make-dist.sh $(DEB_BUILD) $(WIN_XP_BUILD) $(DIST)

test-dist: dist
	bash packaging/deb_test.sh $(DIST)
	bash tools/wine/zip_test.sh $(DIST)

# The game as a web page, built with Debian's emscripten: build-web/ holds index.html, index.js,
# index.wasm, the manifest, the icons and the service worker, each with a .gz and a .br copy
# beside it: a static folder that any web server serves. Only what changed is built, copied and
# compressed again (tools/web-page/stage.py). emscripten's tools want Debian's node modules.
WEB_BUILD ?= build-web
WEB_OBJ ?= build-web-obj
WEB_PORT ?= 8013
web:
	@bash tools/install-deps.sh web
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEV_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target quorb-embed
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_OBJ) -DCMAKE_BUILD_TYPE=Release $(DEV_FLAGS) \
		-DQUORB_TESTS=OFF -DQUORB_TOOLS=OFF -DQUORB_BENCH=OFF \
		-DQUORB_HOST_EMBED=$(abspath $(BUILD))/resources/quorb-embed
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_OBJ) -j$(JOBS) --target quorb
	python3 tools/web-page/stage.py $(WEB_OBJ)/page . $(WEB_BUILD)

# The page on 127.0.0.1:WEB_PORT, with the compressed copies for browsers that take them; a port
# already taken is said plainly.
serve-web: web
	@python3 tools/web-page/serve.py $(WEB_BUILD) $(WEB_PORT)

# The page in headless Chromium: played, compared with the headless runner, reloaded, and the
# whole game played in it to the reward dialog.
test-web: web build
	@bash tests/web/test-web.sh $(WEB_BUILD) $(BUILD)

# The page's speed in headless Chromium beside the SDL game's, in one run (bench/web/measure.sh).
bench-web: web build
	@bash bench/web/measure.sh $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WIN_XP_BUILD) $(DEB_BUILD) $(DIST) \
		$(WEB_BUILD) $(WEB_OBJ)
