#!/usr/bin/env bash
# Runs the whole 32-bit Windows test suite on a machine that runs no 32-bit x86
# code: builds build/win32 here, then boots an emulated x86-64 machine (QEMU,
# software emulation) with Debian's own kernel, which runs this machine's 32-bit
# Wine from its /usr and /etc (read-only) and the tests from the repository
# (writable), and prints the suite's ctest summary. Installs what it needs.
#   scripts/test-win32-emulated.sh [REGEX]    (REGEX: only the tests ctest -R picks)
# QV_EMULATED_MINUTES bounds the whole emulated run (default 80);
# QV_EMULATED_TIME_SCALE multiplies every time limit of the tests (default 6).
# The first run makes a Wine prefix inside the machine and keeps it in
# build/win32-emulated/; later runs start from it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${QV_EMULATED_MINUTES:-80}
scale=${QV_EMULATED_TIME_SCALE:-6}
deps_dir=${QUARVELIN_DEPS:-/opt/quarvelin-deps}
out="$root/build/win32-emulated"

fail() {
  echo "emulated: $*" >&2
  exit 1
}

bash "$root/scripts/setup.sh" emulated | grep '^setup:' ||
  fail "setting up the machine failed (see above); run scripts/setup.sh emulated as root"
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
# One test of each suite: a Wine start costs seconds in the emulated machine.
qv_build win32 -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain win32)" -DQV_BENCH=ON -DQV_TESTS_BY_SUITE=ON \
  >"$root/build/win32.emulated-build.log" 2>&1 ||
  { tail -n 20 "$root/build/win32.emulated-build.log" >&2; fail "the build failed; see build/win32.emulated-build.log"; }

# The initramfs: static busybox, the kernel's virtio and 9p modules, the init.
mkdir -p "$out"
rm -rf "$out/initramfs" "$out/prefix-saved"
mkdir -p "$out/initramfs/bin" "$out/initramfs/modules" "$out/initramfs/proc" "$out/initramfs/sys" \
  "$out/initramfs/dev" "$out/initramfs/newroot"
cp /bin/busybox "$out/initramfs/bin/busybox"
cp "$deps_dir"/emulator/modules/*.ko "$out/initramfs/modules/"
cp "$root/tests/emulated/init" "$out/initramfs/init"
(cd "$out/initramfs" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) >"$out/initrd.gz"
echo "$scale" >"$out/time-scale"
printf '%s\n' "${1:-}" >"$out/filter"

# The saved prefix belongs to the Wine it was made by and to the script that made it.
wine_version=$(dpkg-query -W -f='${Version}' wine32:i386)
maker=$(sha256sum "$root/tests/wine/wine-env.sh" | cut -c1-12)
cache="$out/prefix-wine-${wine_version//[^0-9A-Za-z.+-]/_}-$maker.tar"
if [ -s "$cache" ]; then
  mode=restore
  disk=(-drive "file=$cache,format=raw,if=virtio,readonly=on")
else
  mode=save
  rm -f "$out"/prefix-wine-*.tar "$out/prefix.new"
  truncate -s 2G "$out/prefix.new"
  disk=(-drive "file=$out/prefix.new,format=raw,if=virtio")
fi

echo "emulated: booting the emulated machine ($mode the Wine prefix; the whole run is stopped after $minutes minutes)"
start=$(date +%s)
status=0
timeout --foreground $((minutes * 60)) qemu-system-x86_64 \
  -accel tcg,thread=multi -cpu max,-smap -smp 2 -m 6G -nographic -no-reboot -nic none \
  -kernel "$deps_dir/emulator/vmlinuz" -initrd "$out/initrd.gz" \
  -append "console=ttyS0 quiet panic=-1 qv_repo=$root qv_run=$root/tests/emulated/suite.sh qv_arg=$mode" \
  -virtfs "local,path=/usr,mount_tag=usr,security_model=passthrough,readonly=on,multidevs=remap" \
  -virtfs "local,path=/etc,mount_tag=etc,security_model=passthrough,readonly=on,multidevs=remap" \
  -virtfs "local,path=$root,mount_tag=repo,security_model=passthrough,multidevs=remap" \
  "${disk[@]}" </dev/null 2>&1 | stdbuf -oL tr -d '\r' | tee "$out/console.log" |
  grep --line-buffered -E '^emulated:|^suite:|Test +#|tests passed|tests failed|The following tests|\(Failed|Timeout' || true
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
echo "emulated: the win32 suite ran in $((elapsed / 60)) min $((elapsed % 60)) s of emulation; its whole output is in build/win32-emulated/console.log"
[ "$ended" = 0 ] || fail "the win32 suite failed in the emulated machine (the tests named above)"
