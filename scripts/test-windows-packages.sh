#!/usr/bin/env bash
# Builds the Windows installer and zip and tests them under Wine, in a fresh
# prefix with no display: installs silently and checks the files, the
# shortcut, the uninstall entry and the "Open with" entries, runs the
# installed planesheet.exe and the viewer from its shortcut, installs again
# over the copy, uninstalls silently and compares the prefix's files and
# registry with a snapshot from before the install; once with no program for
# .pln files, once with another program as their default. Then it unpacks the
# zip and runs both programs from it.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 nsis procps
cmake --workflow --preset windows-packages

version=$(sed -n 's/.*programVersionText\[\] = "\(.*\)";/\1/p' build/windows/generated/version.h)
file_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
setup=$source/build/windows/aethervane-viewer-$version-setup.exe
zip=$source/build/windows/aethervane-viewer-$version-windows-x64.zip
stage=$source/build/windows/packaging/windows/aethervane-viewer-$version-windows-x64
work=$source/build/windows/packages-test
prefix=$work/prefix

step() { echo "== $*"; }
fail() { echo "test-windows-packages.sh: $*" >&2; exit 1; }

# Wine in a prefix of its own, with no display and a home folder of its own:
# the prefix links the user's Desktop and Documents there, and the menu
# builder, which would write the Start menu into the home's desktop menus,
# is off.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DATA_DIRS XDG_CONFIG_DIRS
export HOME=$work/home WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Waits until every process of the prefix has ended and the registry is
# written to its files: an uninstaller carries on in a copy of itself after
# the first process returns.
wait_for_wine() { "$wineserver" -w; }
# The prefix's own programs print CRLF line ends.
run_text() { "$wine" "$@" | tr -d '\r'; }

rm -rf "$work"
mkdir -p "$HOME"
# Whatever happens, no program of the test's prefix outlives the test.
trap '[ ! -d "$prefix" ] || "$wineserver" -k 2>/dev/null || true' EXIT

step "the packages hold both programs with their version records"
for program in aethervane-viewer planesheet; do
    record=$(x86_64-w64-mingw32-windres -i "$stage/$program.exe" -O rc)
    [[ $record == *"FILEVERSION ${file_version//./, }"* ]] || fail "$program.exe has no version record $file_version"
    [[ $record == *'VALUE "ProductName", "Aethervane Plane Viewer"'* ]] || fail "$program.exe names no product"
done
record=$(x86_64-w64-mingw32-windres -i "$setup" -O rc)
[[ $record == *"FILEVERSION ${file_version//./, }"* ]] || fail "the installer has no version record $file_version"
# The installer and the uninstaller show the program's icon: its one image (past
# the icon file's 22-byte directory) is among their resources.
icon=win32/aethervane-viewer.ico
carries_icon() {
    perl -e 'local $/; open my $icon, "<:raw", $ARGV[0] or die; open my $exe, "<:raw", $ARGV[1] or die;
             exit(index(<$exe>, substr(<$icon>, 22)) < 0)' "$icon" "$1"
}
carries_icon "$setup" || fail "the installer does not carry $icon"
scripts/make-windows-icon.pl qt/aethervane-viewer.xpm "$work/icon.ico"
cmp -s "$work/icon.ico" "$icon" || fail "$icon is not made from qt/aethervane-viewer.xpm: run scripts/make-windows-icon.pl"
for text in README.txt LICENSE.txt; do
    [ "$(tr -d '\r' <"$stage/$text" | wc -l)" -eq "$(grep -c $'\r$' "$stage/$text")" ] ||
        fail "$text has lines that do not end in CRLF"
done
grep -q '^Installing on Windows' "$stage/README.txt" || fail "README.txt lacks the README's Windows part"

step "make a fresh Wine prefix"
"$wine" wineboot --init >/dev/null 2>&1
# With no display, windows go to Wine's null graphics driver.
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
wait_for_wine
# The first start of Wine after the prefix is made sets up its display
# driver's entries; that is done before the snapshots, so that they show the
# prefix as programs find it.
"$wine" rundll32.exe

# What the packages leave behind is judged on these lists: the prefix's files
# (their type, and a file's size and time) and its registry, key by key and
# value by value. Left aside is Wine's own bookkeeping: the times in the
# registry files, and the date that the display driver writes at every start;
# and the users' Temp folders, where an NSIS uninstaller runs from a copy of
# itself that Windows deletes at the next restart (the test restarts the
# prefix, and the request to delete it must be gone).
snapshot() {
    wait_for_wine
    (cd "$prefix/drive_c" &&
        find . \( -path './users/*/Temp' -o -path './windows/temp' \) -prune \
            -o -type d -printf 'd %p\n' -o -printf '%y %s %T@ %p\n' |
        LC_ALL=C sort)
    for hive in system user userdef; do
        awk -v hive="$hive" '
            /^WINE REGISTRY/ || /^;;/ || /^#/ || /^$/ { next }
            {
                line = $0
                while (line ~ /\\$/ && (getline more) > 0) { sub(/\\$/, "", line); sub(/^ +/, "", more); line = line more }
            }
            line ~ /^\[/ { key = line; sub(/\] [0-9]+$/, "]", key); print hive " " key; next }
            key ~ /^\[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\/ && line ~ /^"DriverDateData"=/ { next }
            { print hive " " key " " line }
        ' "$prefix/$hive.reg" | LC_ALL=C sort
    done
}
compare_with() {
    snapshot >"$work/after"
    diff "$1" "$work/after" || fail "the prefix differs from before the install (< before, > after)"
    [ -z "$(ls -A "$HOME")" ] || fail "Wine wrote into the home folder: $(ls -A "$HOME")"
}

# The Unix processes of this prefix whose command line holds $1.
prefix_processes() {
    local pid
    for pid in $(pgrep -f -- "$1"); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -q -x -F "WINEPREFIX=$prefix" && echo "$pid"
    done
    true
}
viewer_running() { [ -n "$(prefix_processes aethervane-viewer.exe)" ]; }
# Runs "$@" every tenth of a second until it succeeds, for at most 30 seconds.
eventually() {
    local tries
    for ((tries = 0; tries < 300; tries++)); do
        "$@" && return
        sleep 0.1
    done
    return 1
}
# taskkill without /F closes a program as its close box does: it posts WM_CLOSE
# to the process's windows.
close_viewer_window() {
    "$wine" taskkill /IM aethervane-viewer.exe >/dev/null 2>&1 || true
    ! viewer_running
}
# Waits for the viewer to start, then closes its window, again until the window
# is there and the viewer has ended.
close_viewer() {
    eventually viewer_running || fail "the viewer did not start"
    eventually close_viewer_window || fail "the viewer did not close on WM_CLOSE"
}

# Whether the file $1 holds the text $3 in the encoding $2.
file_holds() {
    perl -MEncode -e 'local $/; open my $file, "<:raw", $ARGV[0] or die "$ARGV[0]: $!\n";
                      exit(index(<$file>, encode($ARGV[1], $ARGV[2])) < 0)' "$1" "$2" "$3"
}

# The values of a registry key, one "NAME<TAB>TYPE<TAB>DATA" line each.
key_values() {
    run_text reg query "$1" 2>/dev/null | awk -F '    ' 'NF >= 3 { print $2 "\t" $3 "\t" $4 }'
}
expect_value() {
    local key=$1 name=$2 expected=$3 found
    found=$(key_values "$key" | awk -F '\t' -v name="$name" '$1 == name { print $2 " " $3 }')
    [ "$found" = "$expected" ] || fail "$key: $name is \"$found\", not \"$expected\""
}
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall_key="$uninstall_root\\aethervane-viewer"

# Checks an install in the Windows folder $1 (as C:\...) with the Unix path $2.
check_install() {
    local folder=$1 unix_folder=$2 viewer="$1\\aethervane-viewer.exe"
    [ "$(cd "$unix_folder" && ls | LC_ALL=C sort | tr '\n' ' ')" = \
      "LICENSE.txt README.txt aethervane-viewer.exe planesheet.exe uninstall.exe " ] ||
        fail "$folder holds $(ls "$unix_folder")"
    for file in aethervane-viewer.exe planesheet.exe LICENSE.txt README.txt; do
        cmp -s "$stage/$file" "$unix_folder/$file" || fail "$folder\\$file differs from the zip's"
    done
    carries_icon "$unix_folder/uninstall.exe" || fail "the uninstaller does not carry $icon"

    local shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Aethervane Plane Viewer.lnk"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut"
    file_holds "$shortcut" UTF-8 "$viewer" || fail "the shortcut does not start $viewer"
    file_holds "$shortcut" UTF-16LE '%USERPROFILE%' || fail "the shortcut does not start in the user's folder"

    expect_value "$uninstall_key" DisplayName "REG_SZ Aethervane Plane Viewer"
    expect_value "$uninstall_key" DisplayVersion "REG_SZ $version"
    expect_value "$uninstall_key" Publisher "REG_SZ The Aethervane Plane Viewer developers"
    expect_value "$uninstall_key" DisplayIcon "REG_SZ $viewer,0"
    expect_value "$uninstall_key" InstallLocation "REG_SZ $folder"
    expect_value "$uninstall_key" UninstallString "REG_SZ \"$folder\\uninstall.exe\""
    expect_value "$uninstall_key" QuietUninstallString "REG_SZ \"$folder\\uninstall.exe\" /S"
    local size_kib expected_kib
    size_kib=$(( $(key_values "$uninstall_key" | awk -F '\t' '$1 == "EstimatedSize" { print $3 }') ))
    expected_kib=$(( $(cat "$unix_folder"/* | wc -c) / 1024 ))
    (( size_kib >= expected_kib - 1 && size_kib <= expected_kib + 1 )) ||
        fail "EstimatedSize is $size_kib KiB, the files $expected_kib KiB"
    # One entry, in the 64-bit view only.
    [ "$(run_text reg query "$uninstall_root" /s | grep -c 'DisplayName    REG_SZ    Aethervane Plane Viewer$')" -eq 1 ] ||
        fail "not one uninstall entry"
    ! "$wine" reg query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\aethervane-viewer' >/dev/null 2>&1 ||
        fail "an uninstall entry in the 32-bit registry view"

    expect_value 'HKLM\Software\Classes\.pln\OpenWithProgids' AethervaneViewer.PlaneFile "REG_NONE "
    expect_value 'HKLM\Software\Classes\AethervaneViewer.PlaneFile\shell\open\command' "(Default)" "REG_SZ \"$viewer\" \"%1\""
    expect_value 'HKLM\Software\Classes\Applications\aethervane-viewer.exe\shell\open\command' "(Default)" "REG_SZ \"$viewer\" \"%1\""
    expect_value 'HKLM\Software\Classes\Applications\aethervane-viewer.exe\SupportedTypes' .pln "REG_SZ "
    expect_value 'HKLM\Software\Classes\Applications\aethervane-viewer.exe' FriendlyAppName "REG_SZ Aethervane Plane Viewer"
}

# planesheet.exe prints what the Linux build prints, but for the separator in paths.
check_planesheet() {
    local program=$1
    [ "$(run_text "$program" --version)" = "planesheet $version" ] || fail "$program --version"
    cmp <(sed 's|samples/|samples\\|' cli/testdata/samples.txt) <("$wine" "$program" samples) ||
        fail "$program on the samples differs from cli/testdata/samples.txt"
    cmp <(sed 's|samples/|samples\\\\|' cli/testdata/samples.jsonl) <("$wine" "$program" --format json samples) ||
        fail "$program --format json on the samples differs from cli/testdata/samples.jsonl"
    cmp <(sed 's|samples/|samples\\|' cli/testdata/samples.csv) <("$wine" "$program" --format csv samples) ||
        fail "$program --format csv on the samples differs from cli/testdata/samples.csv"
}

program_files='C:\Program Files\Aethervane Plane Viewer'
program_files_unix="$prefix/drive_c/Program Files/Aethervane Plane Viewer"

step "install silently into a prefix with no program for .pln files"
snapshot >"$work/before-clean"
"$wine" "$setup" /S
check_install "$program_files" "$program_files_unix"
[ -z "$(key_values 'HKLM\Software\Classes\.pln' | awk -F '\t' '$1 == "(Default)" && $3 != "(value not set)"')" ] ||
    fail "the install made itself the default program for .pln files"
check_planesheet "$program_files\\planesheet.exe"
"$wine" "$program_files\\planesheet.exe" --version
# The shortcut starts the viewer in the user's folder: Wine keeps the process's
# Unix folder in step with its Windows one.
"$wine" start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Aethervane Plane Viewer.lnk'
eventually viewer_running || fail "the shortcut did not start the viewer"
[ "$(readlink "/proc/$(prefix_processes aethervane-viewer.exe | head -n 1)/cwd")" = "$prefix/drive_c/users/$(id -un)" ] ||
    fail "the shortcut did not start the viewer in the user's folder"
close_viewer
echo "the shortcut starts the viewer in the user's folder"

step "install again over the installed copy"
"$wine" "$setup" /S
check_install "$program_files" "$program_files_unix"

step "uninstall silently"
"$wine" "$program_files\\uninstall.exe" /S
wait_for_wine
"$wine" wineboot --restart
compare_with "$work/before-clean"
echo "nothing is left"

step "install silently where another program opens .pln files"
"$wine" reg add 'HKLM\Software\Classes\.pln' /ve /d OtherViewer.pln /f >/dev/null
"$wine" reg add 'HKLM\Software\Classes\.pln\OpenWithProgids' /v OtherViewer.pln /t REG_NONE /f >/dev/null
other_progids=$(key_values 'HKLM\Software\Classes\.pln\OpenWithProgids')
snapshot >"$work/before-other"
"$wine" "$setup" /S
check_install "$program_files" "$program_files_unix"
expect_value 'HKLM\Software\Classes\.pln' "(Default)" "REG_SZ OtherViewer.pln"
[ "$(key_values 'HKLM\Software\Classes\.pln\OpenWithProgids' | grep -v '^AethervaneViewer\.PlaneFile'$'\t')" = "$other_progids" ] ||
    fail "the other program's OpenWithProgids entry changed"

step "install again into another folder: the copy moves"
"$wine" "$setup" /S '/D=C:\AethervaneViewer'
[ ! -e "$program_files_unix" ] || fail "the copy in $program_files is left"
check_install 'C:\AethervaneViewer' "$prefix/drive_c/AethervaneViewer"
# With no folder given, a new install goes where the last one went.
"$wine" "$setup" /S
[ ! -e "$program_files_unix" ] || fail "the install went to $program_files, not where the last one went"
check_install 'C:\AethervaneViewer' "$prefix/drive_c/AethervaneViewer"

step "uninstall silently by the entry's QuietUninstallString"
quiet=$(key_values "$uninstall_key" | awk -F '\t' '$1 == "QuietUninstallString" { print $3 }')
[[ $quiet =~ ^\"(.*)\"\ /S$ ]] || fail "QuietUninstallString is $quiet"
"$wine" "${BASH_REMATCH[1]}" /S
wait_for_wine
"$wine" wineboot --restart
compare_with "$work/before-other"
echo "nothing is left; the other program's entries are as before"

step "unpack the zip and run both programs from it"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
unpacked=$work/unpacked/aethervane-viewer-$version-windows-x64
[ "$(cd "$work/unpacked" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = \
  "./aethervane-viewer-$version-windows-x64 $(printf "./aethervane-viewer-$version-windows-x64/%s " \
      LICENSE.txt README.txt aethervane-viewer.exe planesheet.exe)" ] ||
    fail "the zip holds $(cd "$work/unpacked" && find . -mindepth 1)"
check_planesheet "$unpacked/planesheet.exe"
"$wine" "$unpacked/aethervane-viewer.exe" &
viewer=$!
close_viewer
status=0
wait "$viewer" || status=$?
[ "$status" -eq 0 ] || fail "the viewer from the zip ended with status $status"
echo "the viewer from the zip starts and closes"
wait_for_wine
[ -z "$(ls -A "$HOME")" ] || fail "Wine wrote into the home folder: $(ls -A "$HOME")"

echo "Windows packages test passed"
