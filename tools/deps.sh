#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, and nothing that is
# already there. Sourced by run.sh and test.sh.
set -euo pipefail

QUOR_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n libpoppler-qt6-dev
  libjpeg-dev zlib1g-dev libfontconfig-dev libuemf-dev libemf2svg-dev libcups2-dev
  libmagick++-6.q16-dev libwmf-dev ghostscript
  hershey-fonts-data fonts-liberation2
  libbenchmark-dev
)
QUOR_TEST_PACKAGES=(
  libgtest-dev
  python3-ezdxf python3-mapbox-earcut gdal-bin poppler-utils qpdf libxml2-utils printemf
  cups-daemon cups-client printer-driver-cups-pdf
  xvfb xdotool xclip x11-utils imagemagick
  clang-14
)

quor_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# ccache reuses results between fresh clones of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export CCACHE_NOHASHDIR=1
