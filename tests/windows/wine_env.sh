# Sourced by the Wine tests: a virtual X server with a window manager, a fresh Wine prefix
# (without the .NET and browser add-ons, which would ask to be downloaded), and the end of
# every Wine process and of the prefix when the test ends.
source "$(dirname "${BASH_SOURCE[0]}")/../real_window/x_session.sh"
command -v wine >/dev/null || fail "wine is not installed (script/setup windows installs it)"

start_x_server
start_window_manager
WINEPREFIX=$(mktemp -d)/prefix
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
end_wine() {
  wineserver -k 2>/dev/null || true
  stop_started
  rm -rf "${WINEPREFIX%/prefix}"
}
trap end_wine EXIT
wineboot --init >/dev/null 2>&1 || fail "wineboot could not make a Wine prefix"
# The user's Desktop, Documents and the like are links to the home folder in a new prefix; as
# folders of their own, what a test puts there (a desktop shortcut) stays inside the prefix.
for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
  if [[ -L $folder ]]; then rm "$folder" && mkdir "$folder"; fi
done
# A Chinese Windows has 宋体 (SimSun), which Chinese dialogs such as the installer's ask for by
# name; Wine has no such face, so the installed Ming face stands in for it.
replacements=$(mktemp --suffix=.reg)
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
  '"宋体"="AR PL UMing CN"' '"SimSun"="AR PL UMing CN"' '"NSimSun"="AR PL UMing CN"' |
  iconv -f UTF-8 -t UTF-16 >"$replacements"
wine regedit /S "$(winepath -w "$replacements")" >/dev/null 2>&1 || fail "the font replacements"
rm -f "$replacements"

# Saves a picture of a window as $SCREENSHOTS/windows-NAME.png when SCREENSHOTS names a folder.
screenshot() {
  [[ -n ${SCREENSHOTS:-} ]] || return 0
  sleep 0.5  # let the last paint reach the screen
  import -window "$1" "$SCREENSHOTS/windows-$2.png"
}
