# Sourced by the scripts: what this machine can run.

# True when this machine runs 32-bit x86 programs, and so 32-bit Wine. Some
# virtual machines refuse them outright ("Exec format error"). The probe is a
# 96-byte static 32-bit Linux program that exits with status 42; it needs no
# package. QV_NO_X86_32=1 answers no, to try the 64-bit-only path anywhere.
qv_runs_x86_32() {
  [ "${QV_NO_X86_32:-0}" = 1 ] && return 1
  local root probe status
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mkdir -p "$root/build"
  probe=$(mktemp "$root/build/.x86-32-probe.XXXXXX")
  {
    # ELF header: 32-bit, little-endian, executable for i386, entry 0x08048054
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
    # one loadable segment: the whole file at 0x08048000, read and execute
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
    # mov eax, 1 (exit); mov ebx, 42; int 0x80
    printf '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80'
  } >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null
  status=$?
  rm -f "$probe"
  [ $status = 42 ]
}

# The Windows builds this machine can run under Wine, 64-bit first.
qv_runnable_windows_builds() {
  if qv_runs_x86_32; then echo "win64 win32"; else echo "win64"; fi
}

# The toolchain file of a Windows build tree.
qv_toolchain() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  case "$1" in
    win32) echo "$root/cmake/mingw-i686.cmake" ;;
    win64) echo "$root/cmake/mingw-x86_64.cmake" ;;
    *) echo "no Windows build named $1" >&2; return 1 ;;
  esac
}
