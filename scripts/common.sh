# Shared by run.sh and test.sh: install what is missing, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"

PACKAGES=(cmake make g++ qt6-base-dev libgtest-dev libbenchmark-dev
          fonts-liberation fonts-dejavu-core xvfb xauth poppler-utils
          qt6-translations-l10n)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        # Without recommends: no GTK platform theme swapping in file dialogs.
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Builds the given targets in the configured build folder $1, showing the
# compiler's output only when the build fails.
build_quietly() {
    local dir=$1
    shift
    cmake --build "$dir" -j "$(nproc)" --target "$@" >"$dir/build.log" 2>&1 ||
        { cat "$dir/build.log"; return 1; }
}

# Configures and builds $BUILD: every target, or only the targets given
# (run.sh builds `program`, the ready program folder).
build() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$BUILD" -j "$(nproc)" --target "$@"
    else
        cmake --build "$BUILD" -j "$(nproc)"
    fi
}
