#!/usr/bin/env bash
# script/build-windows-qt maps the static Qt's source and build folders away in its qmake files,
# taking each folder as written: a name with a space, Chinese characters and the characters
# that patterns give a meaning to is replaced where it stands, and a folder that a pattern of it
# would also match is left as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=../../script/build-windows-qt
source "$root/script/build-windows-qt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source_dir='/home/构建 者/.cache/qt [1]|x/qt6-base-6.4.2+dfsg'
build='/home/构建 者/.cache/qt [1]|x/build.*'
mkdir -p "$work/staged/lib/cmake" "$work/staged/mkspecs/modules"
prl=$work/staged/lib/libQt6Core.prl
pri=$work/staged/mkspecs/modules/qt_lib_core_private.pri
other=$work/staged/lib/cmake/Qt6Config.cmake
printf '%s\n' "QMAKE_PRL_BUILD_DIR = $build/src/corelib" \
  "QMAKE_PRL_LIBS = -L/home/构建 者/.cache/qt 1|x/qt6-base-6x4x2+dfsg/lib" >"$prl"
printf '%s\n' "QT.core_private.includes = $source_dir/src/corelib $build/include" >"$pri"
printf '%s\n' "# $source_dir" >"$other"

map_qmake_folders "$work/staged" "$source_dir" "$build"

expect() {
  local file=$1 wanted=$2
  [[ $(<"$file") == "$wanted" ]] || fail "${file#"$work"/} holds:
$(<"$file")
instead of:
$wanted"
}
expect "$prl" "QMAKE_PRL_BUILD_DIR = qt6-base-build/src/corelib
QMAKE_PRL_LIBS = -L/home/构建 者/.cache/qt 1|x/qt6-base-6x4x2+dfsg/lib"
expect "$pri" "QT.core_private.includes = qt6-base/src/corelib qt6-base-build/include"
# Only qmake's files: the rest of the Qt is built with the folders mapped already.
expect "$other" "# $source_dir"
echo "the source and build folders are mapped as written in the qmake files, nothing else"
