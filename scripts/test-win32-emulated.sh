#!/usr/bin/env bash
# Runs the whole 32-bit Windows test suite on a machine that runs no 32-bit x86
# code: builds build/win32 here, then boots an emulated x86-64 machine (QEMU,
# software emulation) with Debian's own kernel, which runs this machine's 32-bit
# Wine from its /usr and /etc (read-only) and the tests from the repository
# (writable), and prints the suite's ctest summary. Installs what it needs.
# Works from a fresh clone in any folder, /tmp included.
#   scripts/test-win32-emulated.sh [REGEX]    (REGEX: only the tests ctest -R picks)
#   scripts/test-win32-emulated.sh --check    boots the machine without building or
#       testing, to see that it finds the repository at its path and writes into
#       it (well under a minute; scripts/test.sh runs it from a fresh copy of the tree)
# QV_EMULATED_MINUTES bounds the whole emulated run (default 80, 3 for --check);
# QV_EMULATED_TIME_SCALE multiplies every time limit of the tests (default 6).
# The first run makes a Wine prefix inside the machine and keeps it in
# build/win32-emulated/; later runs start from it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
minutes=${QV_EMULATED_MINUTES:-$([ $check = 1 ] && echo 3 || echo 80)}
scale=${QV_EMULATED_TIME_SCALE:-6}
deps_dir=${QUARVELIN_DEPS:-/opt/quarvelin-deps}
out="$root/build/win32-emulated"
log="$root/build/win32.emulated-build.log"
# A fresh clone has no build/ yet.
mkdir -p "$out"

fail() {
  echo "emulated: $*" >&2
  exit 1
}

if [ $check = 1 ]; then
  # scripts/test.sh has set the machine up; the check builds nothing.
  [ -f "$deps_dir/emulator/vmlinuz" ] && command -v qemu-system-x86_64 >/dev/null ||
    fail "the emulated machine is not set up; run scripts/setup.sh as root"
  echo "the check builds nothing" >"$log"
else
  bash "$root/scripts/setup.sh" emulated | grep '^setup:' ||
    fail "setting up the machine failed (see above); run scripts/setup.sh emulated as root"
  source "$root/scripts/builds.sh"
  source "$root/scripts/machine.sh"
  # One test of each suite: a Wine start costs seconds in the emulated machine.
  qv_build win32 -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain win32)" -DQV_BENCH=ON -DQV_TESTS_BY_SUITE=ON \
    >"$log" 2>&1 || { tail -n 20 "$log" >&2; fail "the build failed; see build/win32.emulated-build.log"; }
fi

# The initramfs: static busybox, the kernel's virtio and 9p modules, the init,
# and in /qv what the init runs: the repository's path, the command and its
# argument, a file each (a path may hold blanks, at which the kernel's command
# line would split it).
rm -rf "$out/initramfs" "$out/prefix-saved" "$out/check"
mkdir -p "$out/initramfs/bin" "$out/initramfs/modules" "$out/initramfs/proc" "$out/initramfs/sys" \
  "$out/initramfs/dev" "$out/initramfs/newroot" "$out/initramfs/qv"
cp /bin/busybox "$out/initramfs/bin/busybox"
cp "$deps_dir"/emulator/modules/*.ko "$out/initramfs/modules/"
cp "$root/tests/emulated/init" "$out/initramfs/init"
echo "$scale" >"$out/time-scale"
printf '%s\n' "${1:-}" >"$out/filter"

# QEMU's options end a value at a comma; ",," stands for one.
commas() { printf '%s' "${1//,/,,}"; }
if [ $check = 1 ]; then
  mode=check
  disk=()
  run="$root/tests/emulated/check.sh"
  echo "emulated: booting the emulated machine to see that it finds $root (stopped after $minutes minutes)"
else
  # The saved prefix belongs to the Wine it was made by and to the script that made it.
  wine_version=$(dpkg-query -W -f='${Version}' wine32:i386)
  maker=$(sha256sum "$root/tests/wine/wine-env.sh" | cut -c1-12)
  cache="$out/prefix-wine-${wine_version//[^0-9A-Za-z.+-]/_}-$maker.tar"
  if [ -s "$cache" ]; then
    mode=restore
    disk=(-drive "file=$(commas "$cache"),format=raw,if=virtio,readonly=on")
  else
    mode=save
    rm -f "$out"/prefix-wine-*.tar "$out/prefix.new"
    truncate -s 2G "$out/prefix.new"
    disk=(-drive "file=$(commas "$out/prefix.new"),format=raw,if=virtio")
  fi
  run="$root/tests/emulated/suite.sh"
  echo "emulated: booting the emulated machine ($mode the Wine prefix; the whole run is stopped after $minutes minutes)"
fi
printf '%s\n' "$root" >"$out/initramfs/qv/repo"
printf '%s\n' "$run" >"$out/initramfs/qv/run"
printf '%s\n' "$mode" >"$out/initramfs/qv/arg"
(cd "$out/initramfs" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) >"$out/initrd.gz"

start=$(date +%s)
timeout --foreground $((minutes * 60)) qemu-system-x86_64 \
  -accel tcg,thread=multi -cpu max,-smap -smp 2 -m 6G -nographic -no-reboot -nic none \
  -kernel "$deps_dir/emulator/vmlinuz" -initrd "$out/initrd.gz" \
  -append "console=ttyS0 quiet panic=-1" \
  -virtfs "local,path=/usr,mount_tag=usr,security_model=passthrough,readonly=on,multidevs=remap" \
  -virtfs "local,path=/etc,mount_tag=etc,security_model=passthrough,readonly=on,multidevs=remap" \
  -virtfs "local,path=$(commas "$root"),mount_tag=repo,security_model=passthrough,multidevs=remap" \
  ${disk[@]+"${disk[@]}"} </dev/null 2>&1 | stdbuf -oL tr -d '\r' | tee "$out/console.log" |
  grep --line-buffered -E '^emulated:|^suite:|^check:|Test +#|tests passed|tests failed|The following tests|\(Failed|Timeout' ||
  true
elapsed=$(($(date +%s) - start))
if [ "$mode" = save ] && [ -f "$out/prefix-saved" ]; then
  mv "$out/prefix.new" "$cache"
fi
rm -f "$out/prefix.new"

# The firmware's escape codes may stand before the first line.
grep -aq 'emulated: started' "$out/console.log" ||
  fail "the emulated machine did not start (qemu-system-x86_64 said: $(grep -v '^$' "$out/console.log" | tail -n 3 | tr '\n' ' ')); the whole output is in build/win32-emulated/console.log"
ended=$(sed -n 's/.*emulated: ended with status \([0-9]*\)$/\1/p' "$out/console.log" | tail -n 1)
if [ -z "$ended" ]; then
  fail "the emulated run did not end within $minutes minutes (QV_EMULATED_MINUTES) and was stopped; build/win32-emulated/console.log has what it printed"
fi
if [ $check = 1 ]; then
  # What the machine wrote into the repository names the kernel it booted.
  [ "$ended" = 0 ] && [ -s "$out/check" ] && grep -qF -- "-$(cat "$out/check") " "$deps_dir/emulator/.built" ||
    fail "the emulated machine did not find $root or could not write into it (status $ended); build/win32-emulated/console.log has what it printed"
  echo "emulated: the emulated machine found $root and wrote into it, $elapsed s from boot to power-off"
  exit 0
fi
echo "emulated: the win32 suite ran in $((elapsed / 60)) min $((elapsed % 60)) s of emulation; its whole output is in build/win32-emulated/console.log"
[ "$ended" = 0 ] || fail "the win32 suite failed in the emulated machine (the tests named above)"
