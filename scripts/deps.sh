#!/usr/bin/env bash
# Installs the Debian and npm packages the build needs, when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3 lld
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
  zlib1g-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox x11-utils libxtst-dev fonts-freefont-ttf fonts-texgyre poppler-utils libxml2-utils libxml2-dev libqt5xmlpatterns5-dev
  libsndfile1-dev libvorbis-dev libpulse-dev pulseaudio pulseaudio-utils
  libmp3lame0 libmp3lame-dev qttools5-dev-tools
  qtdeclarative5-dev qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
  qml-module-qtquick-controls2 qml-module-qtquick-dialogs qml-module-qtqml-models2
  fluid-soundfont-gm fluid-soundfont-gs python3-mido fluidsynth
  libasound2-dev portaudio19-dev libportmidi-dev libjack-jackd2-dev jackd2
  libdtl-dev libgoogle-perftools-dev
  qtwebengine5-dev libnss3-tools qt5keychain-dev
  gnome-keyring dbus dbus-daemon openssl
  stress-ng
)
# npm ships inside some nodejs builds; install Debian's pair only when it is absent.
command -v npm >/dev/null 2>&1 || APT_PACKAGES+=(nodejs npm)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Score fonts from npm, the peer engraver the page tests compare with and the
# peer reader of Guitar Pro files, installed outside the source tree's committed files.
FONT_DIR="${CANTOVIA_FONT_PACKAGES:-$PWD/.deps/npm}"
need_npm=0
for f in @vexflow-fonts/bravura @vexflow-fonts/petaluma @vexflow-fonts/gonville verovio @coderline/alphatab; do
  [ -d "$FONT_DIR/node_modules/$f" ] || need_npm=1
done
if [ $need_npm -eq 1 ]; then
  mkdir -p "$FONT_DIR"
  (cd "$FONT_DIR" && [ -f package.json ] || echo '{"name":"cantovia-deps","private":true}' > package.json)
  (cd "$FONT_DIR" && npm install --no-audit --no-fund --loglevel=error \
      @vexflow-fonts/bravura @vexflow-fonts/petaluma @vexflow-fonts/gonville verovio @coderline/alphatab)
fi
