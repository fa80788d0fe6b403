#!/usr/bin/env bash
# Builds the Debian package and lints it, installs it with apt-get into a clean
# Debian bookworm root, runs both programs there, purges it again and checks
# that nothing it installed is left. Runs as root: it makes and enters a chroot.
#
# The clean root is made by debootstrap once and kept as build/package-root.tar;
# the packages that apt fetches into it are kept in build/package-apt-archives.
# The root's mirrors are the machine's own, those that its apt sources name for
# bookworm and bookworm-security; DEBIAN_MIRROR and DEBIAN_SECURITY_MIRROR
# choose others.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "test-package.sh: run it as root: it makes and enters a chroot" >&2
    exit 1
fi
scripts/install-deps.sh debootstrap lintian desktop-file-utils

step() { echo "== $*"; }
fail() { echo "test-package.sh: $*" >&2; exit 1; }

# The site that the machine's apt sources (sources.list and sources.list.d, in
# the one-line or the deb822 form) name first for the main component of SUITE,
# as apt itself reads them.
apt_site() {
    apt-get indextargets --no-release-info --format '$(TARGET_OF) $(IDENTIFIER) $(COMPONENT) $(RELEASE) $(SITE)' |
        awk -v suite="$1" '$1 == "deb" && $2 == "Packages" && $3 == "main" && $4 == suite { print $5; exit }'
}
mirror=${DEBIAN_MIRROR:-$(apt_site bookworm)}
security_mirror=${DEBIAN_SECURITY_MIRROR:-$(apt_site bookworm-security)}
[ -n "$mirror" ] || fail "the apt sources name no mirror for bookworm main: set DEBIAN_MIRROR"
[ -n "$security_mirror" ] || fail "the apt sources name no mirror for bookworm-security main: set DEBIAN_SECURITY_MIRROR"
root_tar=$PWD/build/package-root.tar
apt_archives=$PWD/build/package-apt-archives
work=$PWD/build/package-test
root=$work/root
viewer=

# Every mount below the work folder, deepest first, is undone before the folder
# goes; rm never leaves this file system either way.
unmount_work() {
    local mounts
    mounts=$(awk -v work="$work/" 'index($2 "/", work) == 1 { print $2 }' /proc/mounts | sort -r)
    for mount in $mounts; do
        umount "$mount" || umount --lazy "$mount"
    done
}
cleanup() {
    if [ -n "$viewer" ] && kill -0 "$viewer" 2>/dev/null; then
        kill -KILL "$viewer"
        wait "$viewer" || true
    fi
    unmount_work
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
cleanup

root_env=(PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp/home LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
in_root() { chroot "$root" /usr/bin/env -i "${root_env[@]}" "$@"; }
# apt without a terminal of its own: the root has no /dev/pts.
apt_in_root() { in_root apt-get -o Dpkg::Use-Pty=0 -y -qq "$@"; }

# What the package leaves behind is judged on these names: everything but the
# pseudo and scratch folders, apt's and dpkg's own records, caches and logs.
snapshot() {
    in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/log \
        -o -path /var/lib/apt -o -path /var/lib/dpkg \) -prune -o -print | LC_ALL=C sort
}

step "build the package"
cmake --preset release
cmake --build --preset release
# The maintainer comes from the environment of the package build, and with none
# there is no package.
mkdir -p "$work"
if env -u AETHERVANE_MAINTAINER -u DEBFULLNAME -u DEBEMAIL \
        cpack --preset deb -B "$work/no-maintainer" >"$work/no-maintainer.log" 2>&1; then
    fail "cpack made a package with no maintainer"
fi
grep -q 'needs a maintainer' "$work/no-maintainer.log" || fail "cpack failed for another reason: $(cat "$work/no-maintainer.log")"
# The test's package goes into its work folder, and is signed by the test
# unless the environment names a maintainer.
if [ -z "${AETHERVANE_MAINTAINER:-}${DEBEMAIL:-}" ]; then
    export AETHERVANE_MAINTAINER="Aethervane package test <package-test@aethervane-viewer.invalid>"
fi
deb=$(cpack --preset deb -B "$work/deb" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
[ -f "$deb" ] || fail "cpack wrote no package"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ -z "${AETHERVANE_MAINTAINER:-}" ] || [ "$maintainer" = "$AETHERVANE_MAINTAINER" ] ||
    fail "the package's maintainer is $maintainer, not $AETHERVANE_MAINTAINER"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/aethervane-viewer/changelog.Debian.gz | gzip -dc >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] ||
    fail "the changelog is not signed by the package's maintainer $maintainer"
expected_name=$(dpkg-deb -f "$deb" Package)_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb
[ "$(basename "$deb")" = "$expected_name" ] || fail "$(basename "$deb") is not named $expected_name"
echo "$deb"

step "lint"
lintian --display-info --fail-on error,warning "$deb"
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work"/unpacked/usr/share/applications/*.desktop

if [ ! -f "$root_tar" ]; then
    step "make a clean Debian bookworm root (kept as $root_tar)"
    debootstrap --variant=minbase bookworm "$work/new-root" "$mirror"
    chroot "$work/new-root" apt-get clean
    unmount_work
    tar --numeric-owner -C "$work/new-root" -cf "$root_tar.part" .
    mv "$root_tar.part" "$root_tar"
    rm -rf --one-file-system "$work/new-root"
fi

step "prepare the root"
mkdir -p "$root" "$apt_archives"
tar --numeric-owner -C "$root" -xpf "$root_tar"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security_mirror bookworm-security main
EOF
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# No services start in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
find "$apt_archives" -name '*.deb' -exec cp -t "$root/var/cache/apt/archives" {} +
mkdir -p "$root/tmp/home" "$root/tmp/check"
cp -r samples "$root/tmp/check/"
apt_in_root update
# man-db is the user's own tool, there before the package comes.
apt_in_root install --no-install-recommends man-db >/dev/null
snapshot >"$work/before"

step "install $(basename "$deb") with apt-get"
cp "$deb" "$root/tmp/"
# Without the recommended packages: Depends alone must be enough.
apt_in_root install --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
cp -u "$root"/var/cache/apt/archives/*.deb "$apt_archives/"
in_root dpkg-query -L aethervane-viewer >"$work/installed"

step "planesheet"
[ "$(in_root planesheet --version)" = "$(build/release/cli/planesheet --version)" ] ||
    fail "planesheet --version differs from the build tree's"
[ "$(in_root /usr/games/planesheet --version)" = "$(build/release/cli/planesheet --version)" ] ||
    fail "/usr/games/planesheet does not run planesheet"
for format in text json csv; do
    cmp <(build/release/cli/planesheet --format "$format" samples) \
        <(in_root sh -c "cd /tmp/check && planesheet --format $format samples") ||
        fail "planesheet --format $format on the samples differs from the build tree's"
done
in_root planesheet --version

[ "$(in_root aethervane-viewer --version)" = "$(build/release/app/aethervane-viewer --version)" ] ||
    fail "aethervane-viewer --version differs from the build tree's"
in_root aethervane-viewer --version

step "manual pages"
for page in planesheet aethervane-viewer; do
    [ "$(in_root man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page"
done
in_root man -w planesheet

step "the viewer, offscreen, closed by SIGTERM"
mkdir -m 700 "$root/tmp/runtime"
# chroot and env hand their process on to the viewer, so $! is the viewer's.
chroot "$root" /usr/bin/env -i "${root_env[@]}" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime \
    aethervane-viewer /tmp/check/samples 2>"$work/viewer.err" &
viewer=$!
# The viewer is up once it catches SIGTERM (bit 15 of SigCgt, counted from 1):
# from then on the signal closes its window as the close box does.
catches_term() {
    local caught
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$viewer/status" 2>/dev/null) && [ -n "$caught" ] &&
        (((0x$caught >> 14) & 1))
}
for ((tries = 0; tries < 300; tries++)); do
    catches_term && break
    kill -0 "$viewer" 2>/dev/null || break
    sleep 0.1
done
catches_term || fail "the viewer did not start: $(cat "$work/viewer.err")"
kill -TERM "$viewer"
for ((tries = 0; tries < 300; tries++)); do
    kill -0 "$viewer" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$viewer" 2>/dev/null; then
    fail "the viewer is still running 30 s after SIGTERM"
fi
status=0
wait "$viewer" || status=$?
viewer=
[ "$status" -eq 0 ] || fail "the viewer ended with status $status: $(cat "$work/viewer.err")"
[ ! -s "$work/viewer.err" ] || fail "the viewer wrote: $(cat "$work/viewer.err")"
echo "started and closed cleanly"

step "purge"
apt_in_root purge aethervane-viewer >/dev/null
apt_in_root autoremove --purge >/dev/null
status=$(in_root dpkg-query -W -f '${db:Status-Status}' aethervane-viewer 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "dpkg still knows aethervane-viewer as $status"
while read -r path; do
    if [ -e "$root$path" ] || [ -L "$root$path" ]; then
        grep -q -x -F "$path" "$work/before" || fail "$path is left"
    fi
done <"$work/installed"
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the system differs from before the install (< before, > after)"
echo "nothing is left"

echo "package test passed"
