#!/usr/bin/env bash
# Takes the README's screenshots of the Windows program and its installer under Wine, through
# the Wine tests. Needs script/windows to have run, and ImageMagick's `import`
# (apt-get install imagemagick). Usage: docs/screenshots/make_windows_screenshots.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
command -v import >/dev/null || { echo "ImageMagick's import is missing: apt-get install imagemagick" >&2; exit 1; }
export SCREENSHOTS=$here
"$root/tests/windows/wine_session.sh" "$root/build-windows/app/shop-price-calculator.exe"
version=$("$root/script/project-version")
"$root/tests/windows/installer_session.sh" \
  "$root/build-windows/shop-price-calculator-$version-setup.exe" "$version" \
  "$root/build-windows/shop-price-calculator-$version-setup-earlier.exe"
"$root/tests/windows/installer_folder.sh" \
  "$root/build-windows/shop-price-calculator-$version-setup.exe" "$version"
