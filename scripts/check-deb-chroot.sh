#!/usr/bin/env bash
# Installs a Cobblewick .deb on a clean Debian 12 (a fresh minimal chroot),
# plays the first screens as an ordinary player from PATH, removes the
# package again and checks that the player's progress is still there.
#   sudo bash scripts/check-deb-chroot.sh build/rel/cobblewick_*.deb
# Needs root, debootstrap and the network (a few minutes; nothing is left behind).
set -euo pipefail
deb=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/chroot-lib.sh"
make_chroot
cp "$deb" "$chroot_dir/root/cobblewick.deb"
cp "$root/tests/scripts/main_area.cws" "$chroot_dir/root/main_area.cws"

chroot "$chroot_dir" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends /root/cobblewick.deb >/dev/null
  useradd -m player
  install -o player -m 644 /root/main_area.cws /home/player/main_area.cws
  su - player -c "cd /tmp && command -v cobblewick && cobblewick --version"
  su - player -c "cd /tmp && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy cobblewick --headless --seed 1 --script /home/player/main_area.cws"
  echo "played from PATH in a clean Debian 12"
  saved=/home/player/.local/share/cobblewick
  [ -n "$(ls -A "$saved")" ] || { echo "no progress saved" >&2; exit 1; }
  (cd "$saved" && md5sum ./*) >/root/progress.md5
  apt-get purge -y -q cobblewick >/dev/null
  if su - player -c "command -v cobblewick"; then echo "still on PATH after removal" >&2; exit 1; fi
  [ ! -e /usr/share/cobblewick ] || { echo "data left after removal" >&2; exit 1; }
  (cd "$saved" && md5sum --quiet -c /root/progress.md5)
  echo "removed; the player'"'"'s progress is untouched"
'
