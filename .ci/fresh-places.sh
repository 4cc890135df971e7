# Sourced: mount_fresh_places HOME [OWNER] mounts empty file systems of their
# own on /tmp, /var/tmp, /dev/shm and HOME (OWNER's, mode 0700), in the mount
# namespace the caller has made for itself (unshare --mount), so that
# whatever is found there afterwards is certainly what ran there left, and
# nobody else's file can be taken for it. The source tree (the current
# directory's) stays where it is, even under one of them. Needs root.

# Whether this machine lets root make a mount namespace (a container may not).
fresh_places_possible() {
  [[ $(id -u) -eq 0 ]] && command -v unshare >/dev/null && unshare --mount true 2>/dev/null
}

mount_fresh_places() {
  local home=$1 owner=${2:-root} place tree
  tree=$(git rev-parse --show-toplevel 2>/dev/null || pwd)
  cd "$tree" || return 1
  mount --make-rprivate / || return 1
  for place in /tmp /var/tmp /dev/shm; do
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$place" || return 1
  done
  mkdir -p "$home" && mount -t tmpfs -o mode=0700 tmpfs "$home" || return 1
  chown "$owner:" "$home"
  # A tree under one of them, covered now, is put back at its own path from
  # the directory the shell is still in (not looked up by name, which would
  # find the empty place).
  if [[ ! -e $tree/.ci ]]; then
    mkdir -p "$tree" && mount --no-canonicalize --bind /proc/self/cwd "$tree" || return 1
  fi
  cd "$tree" || return 1
}
