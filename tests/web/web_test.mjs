// The web build played in Debian's headless chromium (scripts/test-web.sh):
//   flow    the bundled flow (assets/scripts/flow.txt) by the desktop's script player,
//           with what the desktop flow test checks (tests/app/flow_test.sh); then the page
//           loaded again on the same browser profile plays it without the first-run
//           steps and finds Lily open: the data folder was kept in IndexedDB
//   touch   a scissors stroke by touch events of the DevTools protocol shortens the hair
//           (and the first touch starts the sound; a second finger is not the finger);
//           the photo, downloaded from the page; the mouse's clicks back to the selection
//   layout  a phone held upright (390 x 844) sees the picture asking to turn it; turned
//           (844 x 390) the game fills the page, laid out for it, the privacy-policy link
//           opens in a new tab, and the policy accepted by touch stays accepted after a
//           reload (the store's save written through at once)
// Screenshots and files go to build-web/web-test-out/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  buttonAt, bytes, dump, json, jsonLines, launch, newContext, open, readPng, report, root, save, serve, state,
  touchscreen,
} from './harness.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const flowScript = fs.readFileSync(path.join(root, 'assets/scripts/flow.txt'), 'utf8').split('\n');
const shots = flowScript.map((l) => l.trim().split(/\s+/)).filter((w) => w[0] === 'shot').map((w) => w[1]);
// The lines of the first-run steps, which a second run passes by: the policy panel, the
// consent form of the start (the settings' privacy options show theirs every time), the
// tutorial and Lily's lock.
const lineOf = (text, from = 0) => flowScript.findIndex((l, i) => i >= from && l.trim() === text) + 1;
const firstRunLines = [
  lineOf('click? AcceptBtn'), lineOf('click? Consent'), lineOf('click? TutorialPanel'), lineOf('click? Lock_Lily'),
  lineOf('click? Lock_Lily', lineOf('click? Lock_Lily')),
].map((n) => [n, flowScript[n - 1].trim()]);

const W = 1280;
const H = 720;

async function playFlow(page, label) {
  const r = await report(page, 'script', 8 * 60 * 1000);
  assert.ok(r.ok, `${label}: the flow stopped: ${r.error}`);
  assert.equal(r.scene, 'Selection', `${label}: the flow ends at the selection`);
  for (const shot of shots) {
    assert.ok(r.written.includes(`/qa/${shot}`), `${label}: ${shot} not written`);
    const png = readPng(await bytes(page, `/qa/${shot}`));
    assert.deepEqual([png.width, png.height], [W, H], `${label}: ${shot} is the canvas's size`);
    save(`${label}_${shot}`, await bytes(page, `/qa/${shot}`));
  }
  const dumps = {};
  for (const name of ['01_splash', '02_consent', '04_selection', '10_unlocked', '23_back_to_selection']) {
    const d = await json(page, `/qa/${name}.json`);
    assert.ok(d, `${label}: no dump ${name}`);
    dumps[name] = Object.fromEntries(d.objects.map((o) => [o.path, o]));
  }
  return { r, dumps };
}

const events = (records) => records.filter((x) => x.kind === 'event' && 'body' in x).map((x) => [x.name, JSON.parse(x.body)]);
const hasEvent = (list, name, body) => list.some(([n, b]) => n === name && JSON.stringify(b) === JSON.stringify(body));
const interactable = (objects, p) => objects[p]?.components?.Button?.interactable;

test('the flow played in the browser, then again after a reload on the data kept in IndexedDB', { timeout: 20 * 60 * 1000 }, async () => {
  const { context, outside } = await newContext(browser, { viewport: { width: W, height: H } });
  const page = await open(context, `${server.url}?script=scripts/flow.txt`);

  // --- First run: every first-run step ---
  const first = await playFlow(page, 'first');
  assert.equal(await page.evaluate(() => salonGame.storage()), 'indexeddb');
  const ints = (await json(page, '/data/prefs.json')).ints;
  for (const key of ['PrivacyPolicy', 'Tutorial', 'Lock_Lily']) assert.equal(ints[key], 1, `"${key}"`);
  assert.notEqual(ints.Lock_Nora, 1, 'the lock that was not paid for opened');
  assert.equal(ints.IsRated, 1, 'five stars rate the game');

  const { dumps } = first;
  assert.ok(Object.entries(dumps['01_splash']).some(([p, o]) => p.endsWith('AcceptBtn') && o.active), 'no policy panel');
  assert.ok(dumps['02_consent']['Consent Dialog/Panel']?.active, 'no consent form');
  assert.ok(dumps['04_selection']['Canvas/TutorialPanel'].active, 'no tutorial on the first selection');
  assert.equal(interactable(dumps['04_selection'], 'Canvas/Cards/Card_Lily'), false, 'Lily open before the ad');
  assert.equal(dumps['10_unlocked']['Canvas/Cards/Card_Lily/Lock_Lily'].active, false, 'the lock still covers Lily');
  assert.equal(interactable(dumps['10_unlocked'], 'Canvas/Cards/Card_Lily'), true, 'Lily not open after the ad');

  const second = await jsonLines(page, '/data/sdk/second_analytics.jsonl');
  const bodies = events(second);
  assert.ok(hasEvent(bodies, 'Extras', { Monetization: { Version: '3.0.0' } }), 'no start-up event');
  assert.ok(hasEvent(bodies, 'Extras', { Monetization: { PersonalizedAds: { True: 'Obtained' } } }), 'no consent event');
  assert.ok(hasEvent(bodies, 'GameData', { Progression: { Lily: 'Start' } }), 'no Progression Start for Lily');
  assert.ok(hasEvent(bodies, 'GameData', { Progression: { Lily: 'Complete' } }), 'no Progression Complete');
  const unlockAds = bodies.filter(([n, b]) => n === 'Placements' && Object.values(b).includes('UnlockChar'));
  assert.equal(unlockAds.length, 1, `the UnlockChar placements: ${JSON.stringify(unlockAds)}`);
  assert.ok(['Rewarded', 'RewardedInt'].includes(Object.keys(unlockAds[0][1])[0]), 'the unlock is a rewarded ad');
  // In the order they were paid. The analytics SDK logs an impression only once it has
  // come up, a second after the first network starts: on a slow machine a banner paid
  // in that second is not among its events, so its impressions are the paid ones from
  // some point on, every one of them after it.
  const paid = second.filter((x) => x.kind === 'ad_revenue').map((x) => x.revenue);
  const attribution = (await jsonLines(page, '/data/sdk/attribution.jsonl'))
    .filter((x) => x.kind === 'ad_revenue').map((x) => x.revenue);
  const impressions = (await jsonLines(page, '/data/sdk/analytics.jsonl'))
    .filter((x) => x.name === 'ad_impression').map((x) => x.parameters.find((p) => p.name === 'value').value);
  assert.ok(paid.length > 0, 'no paid impression');
  assert.deepEqual(attribution, paid, 'the attribution SDK saw every paid impression');
  assert.ok(impressions.length > 0 && impressions.length >= paid.length - 1, `the analytics SDK's impressions: ${impressions}`);
  assert.deepEqual(impressions, paid.slice(paid.length - impressions.length), 'the analytics SDK saw every paid impression after it came up');

  // The photo: a PNG of the canvas's size, Lily styled in its middle. (The web's PNG
  // writer, SDL_image's without libpng, writes every picture with alpha: opaque here.)
  const photo = readPng(await bytes(page, '/data/Orvanta/TempImages_pic.png'));
  assert.deepEqual([photo.width, photo.height, photo.bitDepth], [W, H, 8]);
  assert.ok([2, 6].includes(photo.colourType), `the photo's colour type ${photo.colourType}`);
  const middle = new Set();
  for (let y = Math.round((300 * H) / 1080); y < (800 * H) / 1080; y += 3) {
    for (let x = Math.round((760 * W) / 1920); x < (1160 * W) / 1920; x += 3) {
      const px = photo.pixel(x, y);
      if (px.length === 4) assert.equal(px[3], 255, 'the photo is opaque');
      middle.add(px.slice(0, 3).join());
    }
  }
  assert.ok(middle.size >= 500, `the photo's middle holds ${middle.size} colours: no styled client in it`);
  assert.deepEqual(await page.evaluate(() => salonGame.list('/data/Orvanta/Album')), ['Photo_1.png']);
  save('desktop_selection.png', await page.screenshot());

  // --- The page again, on what the browser kept ---
  await page.evaluate(() => salonGame.stored());
  await page.reload();
  const again = await playFlow(page, 'second');
  for (const [line, text] of firstRunLines) {
    assert.ok(again.r.skipped.includes(line), `line ${line} (${text}) was played again`);
  }
  const d2 = again.dumps;
  assert.ok(!Object.keys(d2['01_splash']).some((p) => p.endsWith('AcceptBtn')), 'the policy panel again');
  assert.ok(!d2['02_consent']['Consent Dialog/Panel']?.active, 'the consent form again');
  assert.equal(d2['04_selection']['Canvas/TutorialPanel'].active, false, 'the tutorial again');
  assert.equal(d2['04_selection']['Canvas/Cards/Card_Lily/Lock_Lily'].active, false, 'Lily locked again');
  assert.equal(interactable(d2['04_selection'], 'Canvas/Cards/Card_Lily'), true, 'Lily not open');
  assert.equal(d2['04_selection']['Canvas/Cards/Card_Nora/Lock_Nora'].active, true, 'Nora opened without an ad');
  const later = (await jsonLines(page, '/data/sdk/second_analytics.jsonl')).filter((x) => x.kind === 'ad_revenue');
  assert.ok(later.length > paid.length, 'no ads paid in the second run');
  assert.deepEqual(await page.evaluate(() => salonGame.list('/data/Orvanta/Album').sort()), ['Photo_1.png', 'Photo_2.png']);
  save('desktop_selection_again.png', await page.screenshot());
  save('flow_memory.json', JSON.stringify({ wasmBytes: await page.evaluate(() => salonGame.memoryBytes()) }));
  assert.deepEqual(outside, [], 'a QA run reaches nothing beyond this machine');
  await context.close();
});

test('a stroke by touch events cuts the hair, the first touch starts the sound, the photo downloads, the mouse clicks', { timeout: 3 * 60 * 1000 }, async () => {
  const { context } = await newContext(browser, { viewport: { width: W, height: H }, hasTouch: true });
  const page = await open(context, `${server.url}?scene=Salon_Emma`);
  await report(page, 'firstFrame', 60 * 1000);
  await page.waitForTimeout(1000);
  const sound = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  // A phone's browser holds the sound until the player's first touch; headless chromium
  // lets it play at once, so the test holds it as a phone's would.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await sound(), 'suspended');

  const touch = await touchscreen(page);
  const tapButton = async (name) => {
    const at = await buttonAt(page, name);
    assert.ok(at, `no button ${name} to touch`);
    await touch.tap(at.x, at.y);
    await page.waitForTimeout(700);
  };
  // The arrows wait for the stage's slide to end, which takes longer on a loaded machine
  // than a fixed pause: step until the wanted button is there.
  const reach = async (name) => {
    for (let taps = 0; taps < 12 && !(await buttonAt(page, name)); taps++) await tapButton('NextArrow');
  };
  await tapButton('NextArrow');
  assert.equal(await sound(), 'running', 'the first touch starts the sound');
  await reach('ScissorBtn');
  await tapButton('ScissorBtn');

  const hair = (objects) =>
    Object.fromEntries(Object.entries(objects).filter(([, o]) => o.components?.Hair).map(([p, o]) => [p, o.components.Hair.leng]));
  const before = hair(await dump(page, '/qa/touch_before.json'));
  assert.ok(Object.keys(before).length >= 10, 'the level has its locks');

  // Across the hair at the chin, in reference pixels (1920 x 1080), one move a frame;
  // a second finger comes down on the home button midway and goes: the first finger
  // stays the finger, and the second presses nothing.
  const s = await state(page);
  const at = (x, y) => ({ x: (x * s.screenWidth) / 1920, y: (y * s.screenHeight) / 1080 });
  const home = await buttonAt(page, 'HomeBtn');
  const steps = 40;
  let p = at(760, 480);
  await touch.down([{ ...p, id: 0 }]);
  for (let i = 1; i <= steps; i++) {
    p = at(760 + (400 * i) / steps, 480);
    // The protocol takes every finger down at each event: one that is missing is lifted.
    const points = [{ ...p, id: 0 }];
    if (home && i >= 15 && i < 20) points.push({ ...home, id: 1 });
    await (home && i === 15 ? touch.down(points) : touch.move(points));
    await page.waitForTimeout(20);
  }
  await touch.up([]);
  await page.waitForTimeout(600);
  const after = hair(await dump(page, '/qa/touch_after.json'));
  const cut = Object.keys(before).filter((k) => after[k] < before[k] - 0.05);
  assert.ok(cut.length >= 3, `the stroke cut ${cut.length} locks: ${JSON.stringify({ before, after })}`);
  assert.equal((await state(page)).scene, 'Salon_Emma', 'the second finger went home');
  save('touch_cut.png', await page.screenshot());

  // On to the last stage and the photo: the page offers it as a download, which the
  // mouse takes.
  await reach('PhotoBtn');
  await tapButton('PhotoBtn');
  const offer = page.locator('#photo-save');
  await offer.waitFor({ state: 'visible', timeout: 15 * 1000 });
  save('photo_offer.png', await page.screenshot());
  const [download] = await Promise.all([page.waitForEvent('download'), offer.click()]);
  const photo = readPng(fs.readFileSync(await download.path()));
  assert.deepEqual([photo.width, photo.height], [s.screenWidth, s.screenHeight], 'the photo is the screen');
  assert.equal(download.suggestedFilename(), 'salon-photo.png');

  // The mouse drives the pointer too: the rating closed, the final button goes to the
  // selection, and the offer goes with the photo's scene.
  const waitButton = async (name) => {
    await page.waitForFunction((n) => salonGame.call('button', n) !== 'null', name, { timeout: 20 * 1000 });
    return buttonAt(page, name);
  };
  const close = await waitButton('RatingClose');
  await page.mouse.click(close.x, close.y);
  const final = await waitButton('FinalBtn');
  const box = await offer.boundingBox();
  assert.ok(box && box.y + box.height < final.y - 30, "the offer stays up, clear of the panel's home button");
  save('photo_panel.png', await page.screenshot());
  await page.mouse.click(final.x, final.y);
  await page.waitForFunction(() => JSON.parse(salonGame.call('state')).scene === 'Selection', null, { timeout: 20000 });
  assert.ok(await offer.isHidden(), 'the photo is offered beyond its scene');
  await context.close();
});

test('a phone upright sees the picture asking to turn it; turned, the game fills the page', { timeout: 3 * 60 * 1000 }, async () => {
  const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
  const { context, outside } = await newContext(browser, { ...phone, viewport: { width: 390, height: 844 } });
  const page = await open(context, server.url);
  await report(page, 'firstFrame', 60 * 1000);
  await page.waitForTimeout(800);
  const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const canvasBox = () => page.locator('#canvas').boundingBox();
  assert.ok(await turnShown(), 'no picture asking to turn the phone');
  const turnBox = await page.locator('#turn').boundingBox();
  assert.deepEqual([turnBox.width, turnBox.height], [390, 844], 'the picture covers the page');
  save('phone_upright.png', await page.screenshot());

  // Turned: the canvas and the game follow.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(800);
  assert.ok(!(await turnShown()), 'the picture stays after turning');
  const box = await canvasBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 844, 390], 'the canvas fills the page');
  const s = await state(page);
  assert.deepEqual([s.screenWidth, s.screenHeight], [844, 390], 'the game lays out for the page');
  // The policy panel's buttons side by side, on screen.
  const accept = await buttonAt(page, 'AcceptBtn');
  const policy = await buttonAt(page, 'PolicyBtn');
  assert.ok(accept && policy, 'the policy panel is up');
  for (const b of [accept, policy]) assert.ok(b.x > 0 && b.x < 844 && b.y > 0 && b.y < 390, JSON.stringify(b));
  assert.ok(policy.x < accept.x && Math.abs(policy.y - accept.y) < 5, 'the panel laid out as landscape');
  save('phone_sideways.png', await page.screenshot());

  // The privacy policy, touched: a new tab with the link, answered here, not outside.
  const touch = await touchscreen(page);
  const tab = context.waitForEvent('page', { timeout: 10 * 1000 });
  await touch.tap(policy.x, policy.y);
  const opened = await tab;
  await opened.waitForLoadState();
  assert.match(opened.url(), /privacy-policy/, 'the privacy policy opens in a new tab');
  assert.ok(outside.some((u) => /privacy-policy/.test(u)));
  assert.equal((await state(page)).scene, 'Splash', 'the game stays where it was');

  // Upright again: the picture again.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(500);
  assert.ok(await turnShown(), 'no picture after turning back');

  // Turned once more, the policy accepted by touch: the store's save is written through
  // at once, so the page loaded again asks no more.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  const acceptAt = await buttonAt(page, 'AcceptBtn');
  await touch.tap(acceptAt.x, acceptAt.y);
  await page.waitForFunction(() => salonGame.call('button', 'AcceptBtn') === 'null', null, { timeout: 10 * 1000 });
  await page.evaluate(() => salonGame.stored());
  await page.reload();
  await report(page, 'firstFrame', 60 * 1000);
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => salonGame.call('button', 'AcceptBtn')), 'null', 'the policy asked again');
  assert.equal((await json(page, '/data/prefs.json')).ints.PrivacyPolicy, 1);
  await context.close();
});
