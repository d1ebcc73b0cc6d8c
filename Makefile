# make run   installs what is missing, builds, generates data/ and starts the demo
# make test  the same set-up, then every test (also a sanitizer build and the fuzzers)

BUILD      := build
ASAN_BUILD := build-asan
JOBS       := $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the demo and the tests need.
PACKAGES := cmake make g++ clang libclang-rt-14-dev pkg-config \
            libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
            libjpeg62-turbo-dev libfreetype-dev fonts-dejavu-core \
            libgtest-dev libgmock-dev libx11-dev xvfb xauth xdotool x11-utils imagemagick \
            libstb-dev libassimp-dev assimp-utils libcli11-dev nlohmann-json3-dev

.PHONY: all run test deps build asan-build unit-test clean fuzz

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update -q && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

asan-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DLUMIVALE_SANITIZE=ON -DLUMIVALE_FUZZ=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Without a display the demo cannot open its window: the start-up picture is drawn headless.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): drawing the start-up picture headless instead."; \
	  cd $(BUILD) && ./lumivale-render --out startup.bmp >/dev/null && \
	  echo "Wrote the start-up picture to $(CURDIR)/$(BUILD)/startup.bmp"; \
	else \
	  cd $(BUILD) && ./lumivale; \
	fi

# The real-window tests run in the gcc tree only: under the sanitizers they would mostly
# measure the X11 and SDL libraries. The sanitizers' options for the tests (and the tools they
# start) are set in tests/CMakeLists.txt.
test: build asan-build
	cd $(ASAN_BUILD) && ctest -j $(JOBS) --output-on-failure -LE e2e
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Longer fuzzing than the bounded runs of make test: every target at once for FUZZ_SECONDS,
# each growing its corpus under $(ASAN_BUILD)/fuzz-corpus/, which later runs start from.
FUZZ_SECONDS ?= 300
fuzz: asan-build
	cd $(ASAN_BUILD) && ctest -R '^fuzz_.*_seeds$$' --output-on-failure
	cd $(ASAN_BUILD)/tests && status=0; pids=""; \
	for target in fuzz_*; do \
	  case $$target in *_seeds) continue ;; esac; \
	  sh $(CURDIR)/tests/fuzz/run_fuzz_target.sh ./$$target ../fuzz-corpus/$${target#fuzz_} \
	     -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
	     > ../fuzz-corpus/$$target.log 2>&1 & \
	  pids="$$pids $$!"; \
	done; \
	for pid in $$pids; do wait $$pid || status=1; done; \
	tail -n 12 ../fuzz-corpus/fuzz_*.log; exit $$status

# The pictures of the README, as PNG in docs/: the contact sheets of every phase of every mode
# of each view (and their differences between the renderers, also with each setting of the
# fixes), the window in mode 5 with its status lines and the help page, both timed by a steady
# clock so that the frame rate they show is the same on every run; and the fixes' fidelity
# table.
.PHONY: docs
docs: build
	cd $(BUILD) && ./lumivale-render --view globe --sheet --size 320x240 --out globe-sheet.bmp
	cd $(BUILD) && ./lumivale-render --view model --sheet --size 320x240 --out model-sheet.bmp
	mkdir -p docs
	convert $(BUILD)/globe-sheet.bmp -strip docs/globe-sheet.png
	convert $(BUILD)/model-sheet.bmp -strip docs/model-sheet.png
	cd $(BUILD) && ./lumivale-render --view globe --sheet --renderer difference --size 320x240 --out globe-difference-sheet.bmp
	cd $(BUILD) && ./lumivale-render --view model --sheet --renderer difference --size 320x240 --out model-difference-sheet.bmp
	convert $(BUILD)/globe-difference-sheet.bmp -strip docs/globe-difference-sheet.png
	convert $(BUILD)/model-difference-sheet.bmp -strip docs/model-difference-sheet.png
	for view in globe model; do \
	  for fixes in cube cube+levels; do \
	    name=$$view-difference-sheet-$$(echo $$fixes | tr + -); \
	    (cd $(BUILD) && ./lumivale-render --view $$view --sheet --renderer difference \
	       --fixes $$fixes --size 320x240 --out $$name.bmp) && \
	    convert $(BUILD)/$$name.bmp -strip docs/$$name.png || exit 1; \
	  done; \
	done
	cd $(BUILD) && ./lumivale-bench fidelity --markdown $(CURDIR)/docs/fidelity.md >/dev/null
	cd $(BUILD) && ./lumivale-render --view model --mode 5 --text --frame-rate 20 --out window.bmp
	cd $(BUILD) && ./lumivale-render --view model --mode 5 --help-page --frame-rate 20 --out help-page.bmp
	convert $(BUILD)/window.bmp -strip docs/window.png
	convert $(BUILD)/help-page.bmp -strip docs/help-page.png
