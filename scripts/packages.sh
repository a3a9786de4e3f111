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
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Runs a command as root, through sudo when not root already.
as_root() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# The version apt would install of a package; the package lists are fetched
# first when they do not know it (a machine whose lists were never fetched).
package_candidate() {
  local version
  version=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/ *Candidate: //p')
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    as_root apt-get update -q >&2
    version=$(apt-cache policy "$1" | sed -n 's/ *Candidate: //p')
  fi
  echo "$version"
}
