# Shared by the clean-system checks: a fresh minimal Debian 12 in a temporary
# folder, with what programs inside expect of /proc and /dev, taken down
# again (with everything in it) when the calling script exits.
#   source scripts/chroot-lib.sh; make_chroot; chroot "$chroot_dir" ...
# Needs root, debootstrap and the network.

chroot_dir=""

chroot_cleanup() {
  [ -n "$chroot_dir" ] || return 0
  for m in dev/shm dev/pts proc; do
    umount "$chroot_dir/$m" 2>/dev/null || true
  done
  rm -rf --one-file-system "$chroot_dir"
}

make_chroot() {
  [ "$(id -u)" -eq 0 ] || { echo "run as root (it makes a chroot)" >&2; exit 2; }
  command -v debootstrap >/dev/null || { echo "needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }
  chroot_dir=$(mktemp -d --tmpdir cobblewick-chroot.XXXXXX)
  chmod 755 "$chroot_dir"  # the root of the new system: every user walks through it
  trap chroot_cleanup EXIT
  debootstrap --variant=minbase bookworm "$chroot_dir" >"$chroot_dir.log" 2>&1 ||
    { tail -20 "$chroot_dir.log"; rm -f "$chroot_dir.log"; exit 1; }
  rm -f "$chroot_dir.log"
  cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
  mount -t proc proc "$chroot_dir/proc"
  # apt and dpkg open terminals; shared memory is for the X server of the window tests.
  mkdir -p "$chroot_dir/dev/pts" "$chroot_dir/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$chroot_dir/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$chroot_dir/dev/shm"
}
