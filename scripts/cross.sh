# Building for another Debian architecture (armhf, arm64) with Debian's cross
# compilers, and running what was built there under qemu-user.
# Sourced by scripts/bundle.sh and scripts/cross-test.sh.
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# The GNU triplet of a Debian architecture, the prefix of its cross compiler.
cross_triplet() {
  case $1 in
    armhf) echo arm-linux-gnueabihf ;;
    arm64) echo aarch64-linux-gnu ;;
    amd64) echo x86_64-linux-gnu ;;
    *) echo "unknown architecture '$1' (armhf, arm64 or amd64)" >&2; return 1 ;;
  esac
}

cross_qemu() {
  case $1 in
    armhf) echo qemu-arm-static ;;
    arm64) echo qemu-aarch64-static ;;
  esac
}

# Lets dpkg and apt take packages of a foreign architecture.
ensure_architecture() {
  local arch=$1
  [ "$arch" = "$(dpkg --print-architecture)" ] && return 0
  dpkg --print-foreign-architectures | grep -qx "$arch" && return 0
  echo "Adding the package architecture $arch"
  as_root dpkg --add-architecture "$arch"
  as_root apt-get update -q
}

# The runtime library packages the SDL -dev packages belong to, for ARCH: each
# -dev package depends on exactly one version of its library.
sdl_runtime_packages() {
  local arch=$1 dev
  for dev in "${SdlDevPackages[@]}"; do
    apt-cache show --no-all-versions "$dev:$arch" | sed -n 's/^Depends: //p' | tr ',' '\n' |
      sed -n 's/^ *\([^ ]*\) (= .*/\1/p' | sed "s/\$/:$arch/"
  done
}

# Everything a cross build for ARCH needs: the cross compiler, qemu-user, the
# SDL family's libraries for ARCH, and the extra packages named after ARCH.
ensure_cross_packages() {
  local arch=$1
  shift
  local triplet
  triplet=$(cross_triplet "$arch")
  ensure_architecture "$arch"
  package_candidate "libsdl1.2-dev:$arch" > /dev/null
  local runtime
  mapfile -t runtime < <(sdl_runtime_packages "$arch")
  ensure_packages "${BuildPackages[@]}" "g++-$triplet" qemu-user-static "zlib1g-dev:$arch" \
    "${runtime[@]}" "$@"
}

# Unpacks the SDL family's -dev packages for ARCH into DIR/root (headers,
# pkg-config files, link files) without installing them: libsdl1.2-dev is not
# co-installable across architectures. Their link files point at the
# libraries installed for ARCH. Done again when the libraries' versions change.
unpack_sdl_dev() {
  local arch=$1 dir=$2
  local triplet versions
  triplet=$(cross_triplet "$arch")
  versions=$(dpkg-query -W -f '${Package} ${Version}\n' $(sdl_runtime_packages "$arch"))
  [ -f "$dir/versions" ] && [ "$(cat "$dir/versions")" = "$versions" ] && return 0
  rm -rf "$dir"
  mkdir -p "$dir/debs" "$dir/root"
  local dev
  (cd "$dir/debs" && apt-get download -q $(printf "%s:$arch " "${SdlDevPackages[@]}")) 2>&1 |
    grep -v 'unsandboxed' || true
  for deb in "$dir"/debs/*.deb; do dpkg-deb -x "$deb" "$dir/root"; done
  local link
  for link in "$dir/root/usr/lib/$triplet"/*.so; do
    [ -e "$link" ] || ln -sf "/usr/lib/$triplet/$(readlink "$link")" "$link"
  done
  echo "$versions" > "$dir/versions"
}

# The game files made on the build machine with its own tools (fonts, images,
# sounds, music, packs), in a build of their own that nobody plays in (./run's
# build/gamedir holds the player's progress and packs). Prints its path.
host_gamedir() {
  cmake -S . -B build-host -DCMAKE_BUILD_TYPE=Release -DPUSHWRIGHT_TESTS=OFF \
    -DPUSHWRIGHT_BENCHMARKS=OFF > build-host.configure.log
  build_logged build-host --target gamedir >&2
  echo "$PWD/build-host/gamedir"
}

# Configures a cross build for ARCH in BUILD_DIR, with more cmake arguments.
configure_cross() {
  local arch=$1 build=$2
  shift 2
  local gamedir
  unpack_sdl_dev "$arch" "build-sdl-dev-$arch"
  gamedir=$(host_gamedir)
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$arch.cmake" \
    -DPUSHWRIGHT_SDL_DEV_ROOT="$PWD/build-sdl-dev-$arch/root" \
    -DPUSHWRIGHT_HOST_GAMEDIR="$gamedir" "$@"
}

# Parallel jobs: every core, but no more than 8 on a shared machine.
cross_jobs() {
  local cores
  cores=$(nproc)
  echo $((cores < 8 ? cores : 8))
}

# Builds BUILD_DIR into BUILD_DIR.build.log; shows the compiler's warnings, and
# the end of the log when the build fails.
build_logged() {
  local build=$1
  shift
  local status=0
  cmake --build "$build" -j "$(cross_jobs)" "$@" > "$build.build.log" 2>&1 || status=$?
  grep -A3 'warning:' "$build.build.log" || true
  [ "$status" -eq 0 ] || { tail -40 "$build.build.log"; return "$status"; }
}
