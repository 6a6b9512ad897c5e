# Sourced by the scripts that build a library from Debian's source package.
#
# unpack_debian_source <pool folder> <folder> <orig.tar.xz> <its SHA-256> <debian.tar.xz> <its SHA-256>
# fetches the two files into build/downloads (once), refuses them unless their sums are those given, and unpacks
# them into <folder> with Debian's patches applied.
unpack_debian_source() {
  local pool_folder=$1 folder=$2 mirror
  local -A sha256=([$3]=$4 [$5]=$6)
  # The machine's own Debian mirror first, then Debian's security archive, which has a new revision before mirrors do.
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1) || true
  mirror=${mirror:-$(sed -n 's/^deb  *\(\[[^]]*\]  *\)\?\(http[^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)} || true
  local pools=("${mirror:-http://deb.debian.org/debian}/pool/main/$pool_folder"
    "http://security.debian.org/debian-security/pool/updates/main/$pool_folder")
  checked() { echo "${sha256[$1]}  build/downloads/$1" | sha256sum --check --status 2>/dev/null; }
  mkdir -p build/downloads
  for file in "$3" "$5"; do
    checked "$file" && continue
    echo "Pagewright: fetching $file"
    for pool in "${pools[@]}"; do
      curl --fail --silent --show-error --location --retry 2 -o "build/downloads/$file" "$pool/$file" && break
    done
    if ! checked "$file"; then
      rm -f "build/downloads/$file"
      echo "$file could not be fetched, or is not the file whose SHA-256 is ${sha256[$file]}" >&2
      return 1
    fi
  done
  rm -rf "$folder"
  mkdir -p "$folder"
  tar -C "$folder" --strip-components=1 -xf "build/downloads/$3"
  tar -C "$folder" -xf "build/downloads/$5"
  grep -v '^#' "$folder/debian/patches/series" | while read -r patch; do
    [[ -z $patch ]] || patch -d "$folder" -p1 --quiet <"$folder/debian/patches/$patch"
  done
}

# Debian's patches touch the inputs of autotools; the files made from them still hold, so make keeps them.
keep_autotools_output() {
  touch "$1/aclocal.m4" && touch "$1/configure" && find "$1" -name Makefile.in -exec touch {} + &&
    find "$1" -name '*config.h.in' -exec touch {} +
}
