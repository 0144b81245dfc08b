# Korvane: one-step set-up, build, run and test on Debian 12.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PACKAGES := build-essential cmake ccache qt6-base-dev qt6-base-dev-tools \
  libqscintilla2-qt6-dev libgl-dev libxcb1-dev fp-compiler fp-utils fpc-source xvfb xauth xterm x11-utils openbox \
  fonts-liberation fonts-dejavu-core fonts-wine poppler-utils \
  dpkg-dev file desktop-file-utils appstream lintian xdotool gdb fp-docs-3.2.2 \
  libxcb-xtest0-dev libxcb-damage0-dev \
  qt6-l10n-tools qt6-translations-l10n clang libclang-rt-14-dev xfonts-base
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test sanitize fuzz bench screenshots clean install uninstall deb icons

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache || true)

build: deps $(BUILD_DIR)/Makefile
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/korvane

# Tests run headless (offscreen); those that need a real X server, real
# focus, popups and window placement get Xvfb with the openbox window
# manager, both started once around the whole run.
test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '\
	  openbox --sm-disable >openbox.log 2>&1 & wm=$$!; \
	  for i in $$(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; \
	    sleep 0.1; done; \
	  ctest --output-on-failure -j 1; rc=$$?; kill $$wm; exit $$rc'

# The library, program and tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of their own, and the whole test
# suite run with leak detection: any report fails the test that caused it.
# Leaks of the system's libraries are suppressed in tests/sanitize/lsan.supp.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache || true) \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '\
	  openbox --sm-disable >openbox.log 2>&1 & wm=$$!; \
	  for i in $$(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; \
	    sleep 0.1; done; \
	  ctest --output-on-failure -j 1; rc=$$?; kill $$wm; exit $$rc'

# The readers of outside data fuzzed with libFuzzer (clang), each for
# FUZZ_SECONDS with inputs up to FUZZ_MAX_LEN bytes, from the seeds in
# tests/fuzz/seeds/<target> (and the installed compiler's message file) and
# the corpus kept in $(FUZZ_DIR)/corpus between runs. A crash stops the run,
# its input saved beside the corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_MAX_LEN ?= 1048576
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DKORVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache || true) \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target korvane_fuzzers
	@set -e; for f in $(FUZZ_DIR)/tests/fuzz/fuzz_*; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  corpus=$(FUZZ_DIR)/corpus/$$name; mkdir -p $$corpus $(FUZZ_DIR)/crashes; \
	  seeds=tests/fuzz/seeds/$$name; [ -d $$seeds ] || seeds=; \
	  [ $$name = fuzz_pascal ] && seeds=tests/fixtures; \
	  if [ $$name = fuzz_messagefile ]; then \
	    msg=$$(ls /usr/lib/x86_64-linux-gnu/fpc/*/msg/errore.msg 2>/dev/null | head -1); \
	    [ -n "$$msg" ] && cp "$$msg" $$corpus/errore.msg; fi; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  QT_QPA_PLATFORM=offscreen $$f -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -len_control=0 -timeout=30 \
	    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/crashes/$$name- $$corpus $$seeds \
	    2>$(FUZZ_DIR)/$$name.log || { tail -40 $(FUZZ_DIR)/$$name.log; exit 1; }; \
	  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" $(FUZZ_DIR)/$$name.log | tail -2; \
	done

# Measurements print plain lines; the start-up one needs Xvfb's display.
bench: build
	@xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'for b in $(BUILD_DIR)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; \
	  QT_QPA_PLATFORM=offscreen KORVANE_BUILD_DIR=$(CURDIR)/$(BUILD_DIR) $$b || exit 1; \
	done'

# Pictures of the information windows for docs/ (needs an X server: Xvfb).
screenshots: deps $(BUILD_DIR)/Makefile
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvane_screenshots
	xvfb-run -a -s "-screen 0 1280x1024x24" ./$(BUILD_DIR)/korvane_screenshots docs
	for language in de ru; do xvfb-run -a -s "-screen 0 1280x1024x24" ./$(BUILD_DIR)/korvane_screenshots docs $$language || exit 1; done

# Installing: the program, desktop entry, icons, AppStream data, manual
# page and doc files under $(PREFIX); DESTDIR stages the tree elsewhere.
PREFIX ?= /usr/local

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Removes what `make install` put under the same PREFIX and DESTDIR. The list
# comes from the same install staged in a temporary folder, not from
# install_manifest.txt, which packaging and the tests rewrite.
uninstall: build
	@stage=$$(mktemp -d) && trap 'rm -rf "$$stage"' EXIT && \
	DESTDIR="$$stage" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" >/dev/null && \
	(cd "$$stage" && find . ! -type d) | while read -r f; do \
	  rm -fv "$(DESTDIR)$${f#.}"; \
	done && \
	rmdir "$(DESTDIR)$(PREFIX)/share/doc/korvane" 2>/dev/null || true

# The Debian package, from the same install rules, under /usr; it lands in
# the build folder.
deb: build
	@cpack -G DEB --config $(BUILD_DIR)/CPackConfig.cmake > $(BUILD_DIR)/cpack.log 2>&1 || \
	  { cat $(BUILD_DIR)/cpack.log; exit 1; }; \
	sed -n 's/^CPack: - package: \(.*\) generated\.$$/\1/p' $(BUILD_DIR)/cpack.log

# Renders the icon's PNG sizes from its SVG (they are committed).
icons:
	@$(MAKE) --no-print-directory deps PACKAGES=librsvg2-bin
	data/icons/render-icons.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
