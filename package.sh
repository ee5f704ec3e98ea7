#!/usr/bin/env bash
# Builds the Debian packages quiz_VERSION_amd64.deb and adder_VERSION_amd64.deb
# into dist/, with Debian's hardening flags, stripped binaries and the
# dependencies that dpkg-shlibdeps finds in them.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
if ! command -v dpkg-shlibdeps >/dev/null; then
    echo "package.sh: dpkg-shlibdeps is missing (Debian package dpkg-dev), so the" \
        "packages' dependencies cannot be found" >&2
    exit 1
fi

# The compiler and linker flags of Debian's own packages. CMake takes them from
# the environment when it first configures a build folder, so the folder is new.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
build=build-package
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack)

rm -rf dist
mkdir dist
cp "$build"/*.deb dist/
for deb in dist/*.deb; do
    if [ -z "$(dpkg-deb --field "$deb" Depends)" ]; then
        echo "package.sh: $deb has no dependencies" >&2
        exit 1
    fi
    echo "$deb"
done
