#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the programs need.
# Does nothing when all of them are present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libjpeg62-turbo-dev libpng-dev libfontconfig-dev
    libssl-dev libexpat1-dev
    qt6-l10n-tools python3-markdown
    libgtest-dev libmpfr-dev
    xvfb xdotool x11-utils openbox libxcb1-dev fonts-dejavu-core
    libqt6svg6 qt6-wayland weston dbus-daemon at-spi2-core python3-pyatspi
    orca speech-dispatcher freerdp2-x11 openssl
    clang clang-tidy libclang-rt-14-dev valgrind acl sudo passwd util-linux
    libbenchmark-dev libjpeg-turbo-progs
    python3 tidy libxml2-utils libreoffice-calc-nogui
    dpkg-dev lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin debootstrap
    python3
    qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql postgresql libssl-dev
)

# One query for all of them; a package it does not know is missing too.
installed=$'\n'$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)$'\n'
missing=()
for package in "${packages[@]}"; do
    [[ $installed == *$'\n'"$package install ok installed"$'\n'* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
