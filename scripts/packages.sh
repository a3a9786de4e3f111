# Installs the Debian packages a command needs, only those that are missing.
# Sourced by ./run and ./test.

SdlDevPackages=(libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev
  libsdl-gfx1.2-dev)
BuildPackages=(g++ make cmake pkg-config zlib1g-dev python3 python3-fonttools
  "${SdlDevPackages[@]}")
TestPackages=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev valgrind)

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
