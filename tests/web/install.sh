#!/usr/bin/env bash
# Installs the browser tests' npm packages, exactly as package-lock.json pins
# them, into tests/web/node_modules. puppeteer-core drives the system's
# Chromium and never downloads a browser; the variable makes sure of it.
# Does nothing when node_modules already matches the lock file.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
stamp=node_modules/.quellora-lock
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "tests/web: npm is missing (scripts/deps.sh installs it)" >&2
  exit 1
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
