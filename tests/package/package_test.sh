#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks it with lintian (no error, no warning),
# installs it into a temporary root, validates the launcher and the AppStream metainfo there
# (with their Traditional Chinese for Taiwan and Hong Kong), and starts the installed program
# under Xvfb to see its main window.
# Usage: package_test.sh BUILD_DIR
source "$(dirname "$0")/../real_window/x_session.sh"
build=$1
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: dpkg-deb and dpkg-shlibdeps are needed to build the package"
  exit 77
fi
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT

package=$("$(dirname "$0")/../../script/package-deb" "$build" "$work/out")
command -v lintian >/dev/null || fail "lintian is not installed (script/setup test installs it)"
# Informational tags (I:) are advice; errors and warnings fail.
lintian_status=0
report=$(lintian --fail-on error,warning "$package" 2>&1) || lintian_status=$?
grep -v 'root privileges' <<<"$report" || true
[[ $lintian_status -eq 0 ]] || fail "lintian reports errors or warnings"
dpkg-deb -x "$package" "$work/root"
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins fonts-arphic-uming; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done

app_id=com.zorvane.Plurimo
for size in 16 32 48 64; do
  [[ -f "$work/root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" ]] ||
    fail "no ${size}-pixel icon"
done
desktop-file-validate "$work/root/usr/share/applications/$app_id.desktop" ||
  fail "the launcher is not valid"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "the metainfo is not valid"
# Readers in Taiwan, Hong Kong and Macau get every Simplified text in Traditional too.
launcher=$work/root/usr/share/applications/$app_id.desktop
metainfo=$work/root/usr/share/metainfo/$app_id.metainfo.xml
for key in $(sed -n 's/^\([A-Za-z]*\)\[zh_CN\]=.*/\1/p' "$launcher") Keywords; do
  for locale in zh_TW zh_HK zh_MO; do
    grep -q "^$key\[$locale\]=" "$launcher" || fail "the launcher has no $key[$locale]"
  done
done
simplified=$(grep -c 'xml:lang="zh-CN"' "$metainfo")
for locale in zh-TW zh-HK zh-MO; do
  [[ $(grep -c "xml:lang=\"$locale\"" "$metainfo") -eq $simplified ]] ||
    fail "the metainfo has not all its $simplified Simplified texts in $locale"
done

start_x_server
"$work/root/usr/bin/shop-price-calculator" &
started_pids+=($!)
window=$(find_window 'Zorvane1\.3\.3Plurimo')
[[ $(client_size "$window") == 303x281 ]] || fail "the installed program's window is wrong"
echo "$(basename "$package") installs, validates and starts"
