#!/bin/sh
# settings_survive_rebuild.sh SOURCE_DIR WORK_DIR
# Builds the assets from a copy of the sources, as a user's build does, and checks that an
# edited init.txt survives a rebuild after the generator's sources change, and that a deleted
# one comes back. The copy keeps the checkout that runs the tests untouched.
set -eu
source_dir=$1
work=$2
jobs=$(nproc 2>/dev/null || echo 2)

fail() {
    echo "settings_survive_rebuild: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/src"
# The files of the checkout (a clean clone in CI), without any build folder.
(cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$work/src") ||
    fail "cannot copy the sources of $source_dir"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Debug > "$work/configure.log" 2>&1 ||
    fail "configuring failed, see $work/configure.log"

build() {
    cmake --build "$work/build" --target assets -j "$jobs" > "$work/$1.log" 2>&1 ||
        fail "building the assets failed, see $work/$1.log"
}

build first
init="$work/build/data/init.txt"
[ -f "$init" ] || fail "the first build wrote no init.txt"

printf 'width = 1024\nheight = 768\nfullscreen = n\n' > "$init"
echo '// a change to the generator' >> "$work/src/tools/make-assets/settings_text.cpp"
build changed
grep -q "Generating the demo assets" "$work/changed.log" ||
    fail "the generator did not run again after its sources changed"
[ "$(cat "$init")" = "$(printf 'width = 1024\nheight = 768\nfullscreen = n')" ] ||
    fail "the edited init.txt was replaced by the rebuild"

rm "$init"
build deleted
[ -f "$init" ] || fail "a deleted init.txt was not written again"
cmp -s "$init" "$work/build/data/.init.txt.generated" ||
    fail "the init.txt written again is not the generator's text"

rm -rf "$work"
echo "settings_survive_rebuild: an edit survived the rebuild, a deleted file came back"
