# Installs the Debian packages that building, running and testing need.
# Sourced by ./run and ./test. As root it installs what is missing; otherwise it
# prints the one apt-get line to run and stops.

zanfirel_packages=(
    g++ clang libclang-rt-dev cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libsqlite3-dev sqlite3 libicu-dev libzip-dev liborcus-dev
    libgtest-dev libzint-dev poppler-utils
    libharfbuzz-dev fonts-ipaexfont
    fonts-ipafont-gothic unicode-data
    xvfb dbus-daemon xdotool x11-utils openbox imagemagick unzip libx11-dev strace libreoffice-calc-nogui
    librsvg2-bin dpkg-dev desktop-file-utils appstream lintian
)

ensure_packages() {
    local missing=()
    local p
    for p in "${zanfirel_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
