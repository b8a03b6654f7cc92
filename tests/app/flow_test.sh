#!/usr/bin/env bash
# The game as a player downloads it, played twice on one data folder by the run command
# without a display (the bundled flow, assets/scripts/flow.txt):
#   first run:  the policy panel and the consent form, the tutorial, a client unlocked by
#               a rewarded ad, her level through every stage, the photo and five stars,
#               back to the selection;
#   second run: none of the first-run steps, and the client open.
# Checks the store, the SDKs' records, the photo and the screenshots.
#   flow_test.sh SALON ASSETS_SOURCE
set -uo pipefail
salon="$1"
assets_src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
flow="$assets_src/scripts/flow.txt"

play() {  # play RUN: the default run without a display, on the shared data folder
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$salon" --data "$data" >"$work/$1.out" 2>&1 || fail "run $1 exits $?: $(tail -5 "$work/$1.out")"
  grep -q "no display.*; playing the game's flow" "$work/$1.out" || fail "run $1 does not say it plays the flow"
  grep -q "the scene now: Selection$" "$work/$1.out" || fail "run $1 does not end at the selection: $(tail -2 "$work/$1.out")"
  # Every shot of the script, named as written.
  for shot in $(awk '$1 == "shot" {print $2}' "$flow"); do
    [ -s "$data/flow/$shot" ] || fail "run $1 wrote no $shot"
    grep -q "wrote $data/flow/$shot" "$work/$1.out" || fail "run $1 does not name $shot"
  done
  mkdir -p "$work/$1" && cp "$data"/flow/*.json "$work/$1/"
}

play first
python3 - "$data" "$work/first" <<'PY' || fail "first run"
import json, sys, os
import zlib
data, dumps = sys.argv[1], sys.argv[2]
def fail(msg): sys.exit("first run: " + msg)
def objects(name):
    return {o["path"]: o for o in json.load(open(os.path.join(dumps, name)))["objects"]}
def lines(name):
    return [json.loads(l) for l in open(os.path.join(data, "sdk", name)) if l.strip()]

ints = json.load(open(os.path.join(data, "prefs.json")))["ints"]
for key in ("PrivacyPolicy", "Tutorial", "Lock_Lily"):
    if ints.get(key) != 1: fail(f'"{key}" is {ints.get(key)}, not 1')
if ints.get("Lock_Nora", 0) == 1: fail("the lock that was not paid for opened")
if ints.get("IsRated") != 1: fail('five stars leave "IsRated" at %s' % ints.get("IsRated"))

splash = objects("01_splash.json")
if not any(p.endswith("AcceptBtn") and o["active"] for p, o in splash.items()): fail("no policy panel on the splash")
consent = objects("02_consent.json")
if not consent.get("Consent Dialog/Panel", {}).get("active"): fail("no consent form")
sel = objects("04_selection.json")
if not sel["Canvas/TutorialPanel"]["active"]: fail("no tutorial on the first selection")
if sel["Canvas/Cards/Card_Lily"]["components"]["Button"]["interactable"]: fail("Lily open before the ad")
unlocked = objects("10_unlocked.json")
if unlocked["Canvas/Cards/Card_Lily/Lock_Lily"]["active"]: fail("the lock still covers Lily after the ad")
if not unlocked["Canvas/Cards/Card_Lily"]["components"]["Button"]["interactable"]: fail("Lily not open after the ad")

second = lines("second_analytics.jsonl")
bodies = [(r["name"], json.loads(r["body"])) for r in second if r["kind"] == "event" and "body" in r]
if ("Extras", {"Monetization": {"Version": "3.0.0"}}) not in bodies: fail("no start-up event")
if ("Extras", {"Monetization": {"PersonalizedAds": {"True": "Obtained"}}}) not in bodies: fail("no consent event")
if ("GameData", {"Progression": {"Lily": "Start"}}) not in bodies: fail("no Progression Start for Lily")
# The unlock's ad: a rewarded ad, or the interstitial the ads manager shows as one when no
# rewarded ad is ready yet.
unlock_ads = [b for n, b in bodies if n == "Placements" and "UnlockChar" in b.values()]
if len(unlock_ads) != 1 or list(unlock_ads[0]) not in (["Rewarded"], ["RewardedInt"]):
    fail(f"the UnlockChar placements: {unlock_ads}")
if ("GameData", {"Progression": {"Lily": "Complete"}}) not in bodies: fail("no Progression Complete")
unlock_paid = [r for r in second if r["kind"] == "ad_revenue" and r.get("placementName") == "unlockchar"]
if len(unlock_paid) != 1 or unlock_paid[0]["adType"] not in ("rewarded", "interstitial"):
    fail(f"the unlock's revenue records: {unlock_paid}")
# Every paid impression reached all three services, the same amounts.
paid = sorted(r["revenue"] for r in second if r["kind"] == "ad_revenue")
attribution = sorted(r["revenue"] for r in lines("attribution.jsonl") if r["kind"] == "ad_revenue")
impressions = sorted(next(p["value"] for p in r["parameters"] if p["name"] == "value")
                     for r in lines("analytics.jsonl") if r.get("name") == "ad_impression")
if not paid or paid != attribution or paid != impressions: fail(f"revenue {paid} / {attribution} / {impressions}")
pic = os.path.join(data, "Orvanta", "TempImages_pic.png")
png = open(pic, "rb").read()
if png[:8] != b"\x89PNG\r\n\x1a\n": fail("the photo is no PNG")
w, h = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
if (w, h) != (1920, 1080): fail(f"the photo is {w} x {h}")
if png[24:26] != bytes([8, 2]): fail("the photo is not 8-bit RGB without alpha")
# Decode the rows and look at the middle of the picture, where Lily sits: her styled hair,
# face and accessories make many colours there, where a blank or broken capture has few.
idat, pos = b"", 8
while pos < len(png):
    n, kind = int.from_bytes(png[pos:pos + 4], "big"), png[pos + 4:pos + 8]
    if kind == b"IDAT": idat += png[pos + 8:pos + 8 + n]
    pos += 12 + n
raw, stride, prev, rows = zlib.decompress(idat), w * 3, bytearray(w * 3), []
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 3] if i >= 3 else 0
        b, c = prev[i], prev[i - 3] if i >= 3 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
middle = {bytes(rows[y][x * 3:x * 3 + 3]) for y in range(300, 800, 4) for x in range(760, 1160, 4)}
if len(middle) < 500: fail(f"the photo's middle holds {len(middle)} colours: no styled client in it")
PY
python3 - "$data" >"$work/first.revenue" <<'PY'
import json, sys
print(sum(1 for l in open(sys.argv[1] + "/sdk/second_analytics.jsonl") if '"ad_revenue"' in l))
PY

play second
python3 - "$data" "$work/second" "$(cat "$work/first.revenue")" <<'PY' || fail "second run"
import json, sys, os
data, dumps, before = sys.argv[1], sys.argv[2], int(sys.argv[3])
def fail(msg): sys.exit("second run: " + msg)
def objects(name):
    return {o["path"]: o for o in json.load(open(os.path.join(dumps, name)))["objects"]}
splash = objects("01_splash.json")
if any(p.endswith("AcceptBtn") for p in splash): fail("the policy panel again")
if objects("02_consent.json").get("Consent Dialog/Panel", {}).get("active"): fail("the consent form again")
sel = objects("04_selection.json")
if sel["Canvas/TutorialPanel"]["active"]: fail("the tutorial again")
if sel["Canvas/Cards/Card_Lily/Lock_Lily"]["active"]: fail("Lily locked again")
if not sel["Canvas/Cards/Card_Lily"]["components"]["Button"]["interactable"]: fail("Lily not open")
if not sel["Canvas/Cards/Card_Nora/Lock_Nora"]["active"]: fail("Nora opened without an ad")
records = [json.loads(l) for l in open(os.path.join(data, "sdk", "second_analytics.jsonl")) if l.strip()]
if sum(1 for r in records if r["kind"] == "ad_revenue") <= before: fail("no ads paid in the second run")
PY
echo "ok: flow"
