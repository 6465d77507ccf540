# Sourced first by the window tests' scripts, which take the game and its
# art as their first two arguments: sets exe and assets from them, here to
# the folder of these scripts and work to a scratch folder removed when the
# script ends.
set -u
exe="$1"; assets="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
