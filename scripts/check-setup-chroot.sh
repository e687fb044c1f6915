#!/usr/bin/env bash
# Follows the README on a clean Debian 12 (a fresh minimal chroot with only
# git added), as root with no sudo: clones the committed sources, runs the
# Install section's commands exactly as the README shows them (installing
# both ways, then starting the installed game), then the Test command.
#   sudo bash scripts/check-setup-chroot.sh
# Needs root, debootstrap and the network; takes as long as a full build and
# test run on this machine (limit it with taskset, e.g. taskset -c 0-5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/chroot-lib.sh"

# The README's commands, taken from the README itself so this checks what a
# reader would type: the indented lines of the Install section and of the
# Test section. A root shell has no sudo, as the README says: it is left out.
readme_commands() {
  awk -v section="$1" '
    /^## / { inside = ($0 == "## " section); next }
    inside && /^    [^ ]/ { sub(/^    /, ""); sub(/[ \t]+#.*$/, ""); sub(/^sudo /, ""); print }
  ' "$root/README.md"
}
install_commands=$(readme_commands Install)
test_commands=$(readme_commands Test)
[ -n "$install_commands" ] && [ -n "$test_commands" ] || { echo "no commands found in the README" >&2; exit 1; }

make_chroot
git -C "$root" bundle create "$chroot_dir/root/cobblewick.bundle" HEAD 2>/dev/null
{
  echo "cd /root/cobblewick"
  echo "echo '== bash scripts/install-deps.sh'; bash scripts/install-deps.sh"
  while IFS= read -r c; do printf 'echo %q\n%s\n' "== $c" "$c"; done <<<"$install_commands"
  echo 'command -v cobblewick && cobblewick --version'
  echo 'SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy cobblewick --headless --data-dir /tmp/played --script tests/scripts/main_area.cws'
  while IFS= read -r c; do printf 'echo %q\n%s\n' "== $c" "$c"; done <<<"$test_commands"
} >"$chroot_dir/root/readme.sh"

start=$(date +%s)
# The PATH of a login shell on Debian, games folders included (root's own
# leaves them out).
chroot "$chroot_dir" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/local/games:/usr/games \
  TERM=dumb LANG=C.UTF-8 /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  command -v sudo && { echo "the chroot has sudo: not a minimal system" >&2; exit 1; }
  # The README'"'"'s apt asks before it installs: answer yes as its reader would.
  echo "APT::Get::Assume-Yes \"true\";" >/etc/apt/apt.conf.d/90answer-yes
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends git >/dev/null
  git clone -q /root/cobblewick.bundle /root/cobblewick
  bash -euo pipefail /root/readme.sh
'
echo "the README's Install and Test commands passed in a clean Debian 12 ($(($(date +%s) - start)) s)"
