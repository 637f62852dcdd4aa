#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package the build, the program and the tests need; quick when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev googletest
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libeigen3-dev libcli11-dev nlohmann-json3-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  libqpdf-dev qpdf mupdf-tools
  xvfb xauth imagemagick poppler-utils
  python3-ezdxf python3-matplotlib
  locales
  clang libfuzzer-14-dev clang-format
  desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl dpkg-dev file librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The suite also runs under our users' locale and under one that writes "," as the decimal point.
wanted_locales=(ja_JP.UTF-8 de_DE.UTF-8)
need_gen=0
for l in "${wanted_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || need_gen=1
done
if ((need_gen)); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  for l in "${wanted_locales[@]}"; do
    $SUDO sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
