#!/usr/bin/env bash
# The desktop flows a newcomer runs first, headless, on a build; the last is the game
# itself without a display, its bundled flow from the splash to a level and back (the
# sanitizer row runs them on build-asan/, so a fault at start-up or exit fails CI like a
# failing test):
#   scripts/headless_flows.sh [BUILD_DIR]    (default build/)
# Each runs from another folder than the repository, on a fresh data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
salon="$(pwd)/${1:-build}/app/salon"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_DATA_HOME="$work/home"  # the runs' screenshots, not the user's data folder
cd "$work"
for flow in "--splash --headless" "--ad-test --headless" "--ads-demo --data $work/ads-demo" "--data $work/game"; do
  echo "== salon $flow"
  # shellcheck disable=SC2086  # the flow is its words
  if ! "$salon" $flow >"$work/flow.log" 2>&1; then
    cat "$work/flow.log"
    echo "salon $flow failed"
    exit 1
  fi
  grep '^salon: ' "$work/flow.log" || true
  # A clean first run says nothing of faults (warnings and errors always reach stderr).
  if grep -E '^\[(warning|error)\]' "$work/flow.log"; then
    echo "salon $flow reported faults"
    exit 1
  fi
done
# Run from elsewhere, the demo still found the build's assets and their settings.
if grep 'cannot read' "$work/ads-demo/monetization.log"; then
  echo "salon --ads-demo did not find its settings"
  exit 1
fi
