# Sourced by .ci/run and scripts/release: the Debian package that provides
# each command or file the work needs, and the install of those missing.
declare -A PACKAGE_OF=(
  [cmake]=cmake
  [g++]=g++
  [make]=make
  [git]=git
  [tmux]=tmux
  [zsh]=zsh
  [fish]=fish
  [mksh]=mksh
  [less]=less
  [mmdebstrap]=mmdebstrap
  [setpriv]=util-linux
  [gzip]=gzip
  [zip]=zip
  [unzip]=unzip
  [aarch64-linux-gnu-g++]=g++-aarch64-linux-gnu
  [s390x-linux-gnu-g++]=g++-s390x-linux-gnu
  [qemu-aarch64]=qemu-user
  [file]=file
  [lintian]=lintian
  [hardening-check]=devscripts
  [mandoc]=mandoc
  [groff]=groff-base
  [x86_64-w64-mingw32-g++]=g++-mingw-w64-x86-64
  [/usr/lib/wine/wine64]=wine64
  [dpkg-shlibdeps]=dpkg-dev
  [/usr/include/gtest/gtest.h]=libgtest-dev
  [clang++]=clang
  [clang-tidy]=clang-tidy
  [clang-format]=clang-format
  [cppcheck]=cppcheck
  [/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a]=libclang-rt-dev
  [emcmake]=emscripten
  [chromium]=chromium
  # Debian's npm, where node came without one of its own.
  [npm]=npm
)

# install_missing PROBE...: installs the package of each PROBE (a command,
# or a path, which may be a pattern) that is not there; as root only, and
# a failure otherwise, naming what is missing.
install_missing() {
  local probe missing=()
  for probe in "$@"; do
    if [[ $probe == /* ]]; then
      compgen -G "$probe" >/dev/null || missing+=("${PACKAGE_OF[$probe]}")
    else
      command -v "$probe" >/dev/null 2>&1 || missing+=("${PACKAGE_OF[$probe]}")
    fi
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "needs: ${missing[*]}" >&2
    return 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
