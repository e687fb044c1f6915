#!/usr/bin/env bash
# Builds the web edition and serves it on http://127.0.0.1:8000/
#
#   bash scripts/web.sh            # build, then serve until Ctrl-C
#   bash scripts/web.sh --build    # build only; the page is in build/web/site/
#   PORT=8080 bash scripts/web.sh  # another port
#
# The page is static: copy build/web/site/ to any web server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
bash scripts/web-build.sh
[ "${1:-}" = "--build" ] && exit 0
port=${PORT:-8000}
echo "Cobblewick: http://127.0.0.1:$port/  (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
