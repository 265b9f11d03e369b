#!/bin/sh
# Builds the .deb with CPack into a scratch folder and checks its files and its Depends.
# Usage: debian_package_test.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/trafo-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) \
  || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/trafo_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = trafo ] || fail "package name"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/trafo ./usr/share/man/man1/trafo.1.gz; do
  echo "$files" | grep -qx "$f" || fail "$f is not in the package"
done
for module in window terminal png documents library; do
  echo "$files" | grep -q "^\./usr/lib/.*trafo/trafo-$module\.so\$" || fail "no $module module"
done
echo "$files" | grep -q "^\./usr/lib/.*trafo/trafo-pages\$" || fail "no trafo-pages"
depends=$(dpkg-deb -f "$deb" Depends)
for d in console-setup-linux libc6 libstdc++6 libncursesw6 libpng16-16 zlib1g libsdl2-2.0-0; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$d" \
    || fail "Depends lacks $d: $depends"
done
echo "debian package: 1 passed, 0 failed"
