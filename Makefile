# The everyday commands. Each one installs what is missing first. They
# build the presets of CMakePresets.json, as CI and an IDE do: dev in
# build/, bench in build-bench/, windows in build-windows/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
# The one clang-format (and clang-tidy) the layout is checked with, the
# version scripts/install-deps.sh installs: another version lays out
# differently.
CLANG_FORMAT ?= clang-format-14
CLANG_TIDY ?= clang-tidy-14

# The Windows build: cross-built with MinGW-w64 into build-windows/, tested
# under Wine. QT_MINGW_PREFIX names a Qt 6 for MinGW-w64; without it the
# one in ../shared is unpacked into the build folder.
WINDOWS_BUILD_DIR ?= build-windows
QT_MINGW_ARCHIVE ?= $(CURDIR)/../shared/qt6-mingw/qt6-mingw-6.4.2-x86_64.tar.xz
ifeq ($(QT_MINGW_PREFIX),)
WINDOWS_QT = $(CURDIR)/$(WINDOWS_BUILD_DIR)/qt6-mingw
else
WINDOWS_QT = $(QT_MINGW_PREFIX)
endif

.PHONY: all deps configure build test run bench install package clean
.PHONY: format format-check tidy hooks
.PHONY: windows-deps windows-qt windows windows-test windows-package windows-installer

all: build

deps:
	@./scripts/install-deps.sh

# The dev build is configured once; after that the build runs cmake again
# by itself when a CMakeLists.txt changes. It is configured again when
# CMakePresets.json changes, when PREFIX or CMAKE_FLAGS differ from the last
# time (kept in $(CONFIGURED)), or on make configure.
CONFIGURE_ARGS = -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
CONFIGURED = $(BUILD_DIR)/make-configure-args
ifeq ($(wildcard $(BUILD_DIR)/CMakeCache.txt),)
.PHONY: $(CONFIGURED)
else ifneq ($(shell cat $(CONFIGURED) 2>/dev/null),$(strip $(CONFIGURE_ARGS)))
.PHONY: $(CONFIGURED)
endif

$(CONFIGURED): CMakePresets.json | deps
	cmake --preset dev -B $(BUILD_DIR) $(CONFIGURE_ARGS)
	echo '$(strip $(CONFIGURE_ARGS))' > $(CONFIGURED)

configure: deps
	cmake --preset dev -B $(BUILD_DIR) $(CONFIGURE_ARGS)
	echo '$(strip $(CONFIGURE_ARGS))' > $(CONFIGURED)

build: deps $(CONFIGURED)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --preset dev --test-dir $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/app/parivo

bench: deps
	cmake --preset bench -B $(BUILD_DIR)-bench $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	./$(BUILD_DIR)-bench/bench/parivo_bench
	./$(BUILD_DIR)-bench/bench/parivo_teams_bench
	./$(BUILD_DIR)-bench/bench/parivo_storage_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)-bench/bench/parivo_ui_bench
	./$(BUILD_DIR)-bench/bench/parivo_results_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)-bench/bench/parivo_results_dialog_bench
	./$(BUILD_DIR)-bench/bench/fresh_teams_bench
	./$(BUILD_DIR)-bench/bench/results_simulation

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

windows-deps:
	@./scripts/install-deps.sh windows

windows-qt:
ifeq ($(QT_MINGW_PREFIX),)
	@if [ ! -f $(WINDOWS_QT)/lib/cmake/Qt6/Qt6Config.cmake ]; then \
	  [ -f "$(QT_MINGW_ARCHIVE)" ] || { echo "No Qt for MinGW-w64: set QT_MINGW_PREFIX or provide $(QT_MINGW_ARCHIVE)"; exit 1; }; \
	  echo "Unpacking $(QT_MINGW_ARCHIVE)"; \
	  mkdir -p $(WINDOWS_BUILD_DIR) && tar -xJf "$(QT_MINGW_ARCHIVE)" -C $(WINDOWS_BUILD_DIR); \
	fi
endif

# The icons are rendered by the native build's renderer: no Qt Svg for Windows.
windows: windows-deps windows-qt deps $(CONFIGURED)
	cmake --build $(BUILD_DIR) --target parivo_render_icon
	cmake --preset windows -B $(WINDOWS_BUILD_DIR) \
	  -DQT_MINGW_PREFIX=$(WINDOWS_QT) \
	  -DPARIVO_ICON_RENDERER=$(CURDIR)/$(BUILD_DIR)/packaging/parivo_render_icon $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# A test that fails under Wine runs once more (the windows test preset):
# Wine now and then fails to start a program at all.
windows-test: windows
	ctest --preset windows --test-dir $(WINDOWS_BUILD_DIR) -j $(JOBS)

windows-package: windows
	cd $(WINDOWS_BUILD_DIR) && cpack -G ZIP

# The setup program, with SHA256SUMS of it and the zip and the winget
# manifests beside them in build-windows/.
windows-installer: windows-package
	cmake --build $(WINDOWS_BUILD_DIR) --target parivo_installer

# The layout of every C++ file: format rewrites them, format-check (as CI)
# only names the ones that differ.
format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run --Werror

# clang-tidy (.clang-tidy) over the programs' own sources, as CI runs it;
# needs the compile commands and generated files of a build.
tidy: build
	CLANG_TIDY=$(CLANG_TIDY) JOBS=$(JOBS) scripts/run-clang-tidy.sh $(BUILD_DIR)

# The git hooks: the format of the staged C++ files and the subject line's
# length are checked at each commit.
hooks:
	@scripts/install-hooks.sh

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-asan $(BUILD_DIR)-fuzz $(WINDOWS_BUILD_DIR)
