#!/usr/bin/env bash
# The salon executable as a newcomer meets it: the options, bad ones, a stale display.
#   cli_test.sh CASE SALON
set -uo pipefail
case_name="$1"
salon="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case "$case_name" in
  help)
    out="$("$salon" --help)" || fail "--help exits $?"
    for option in --script --out --headless --size --scene --data --splash --ad-test --ads-demo --help; do
      grep -q -- "^  $option" <<<"$out" || fail "--help does not list $option"
    done
    ;;
  unknown-scene)
    out="$("$salon" --headless --scene NoSuchScene 2>&1)"
    [ $? -eq 2 ] || fail "exit $? for an unknown scene"
    grep -q 'no scene "NoSuchScene"; the scenes are Salon_Emma, Salon_Mia, Salon_Aiko, Salon_Zara, Salon_Lily, Salon_Nora' <<<"$out" || fail "$out"
    ;;
  stale-display)
    # A DISPLAY with no X server behind it: the script runs headless, saying why.
    printf 'wait 0.1\nshot a.png\n' >"$work/s.txt"
    out="$(env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:987 "$salon" --script "$work/s.txt" --out "$work/out" \
      --data "$work/data" 2>&1)" || fail "exit $?: $out"
    grep -q 'no window (DISPLAY=:987 names a display that does not answer); running the script headless' <<<"$out" ||
      fail "$out"
    [ -f "$work/out/a.png" ] || fail "no shot"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
