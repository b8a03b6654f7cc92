// What the web tests (web_test.mjs) and the web benchmark (bench/web_bench.mjs) share:
// the page served on 127.0.0.1 by scripts/serve-web.sh, Debian's chromium driven by
// playwright-core (which downloads no browser) with the web probe's flags, the game's
// reports and files read through the page (salonGame, platform/web/pre.js), touches
// through the DevTools protocol, and a PNG reader.
//
// Nothing leaves this machine: no host name resolves in the browser, and every request
// to another address than 127.0.0.1 (the game's privacy-policy and store links) is
// answered by the test itself, and noted.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const root = path.resolve(process.env.SALON_ROOT || path.join(path.dirname(new URL(import.meta.url).pathname), '../..'));
export const webDir = path.resolve(process.env.SALON_WEB_DIR || path.join(root, 'build-web/web'));
export const outDir = path.resolve(process.env.SALON_WEB_TEST_OUT || path.join(root, 'build-web/web-test-out'));

// scripts/serve-web.sh on a free port; its first line names the address.
export async function serve() {
  const child = spawn('bash', [path.join(root, 'scripts/serve-web.sh'), '--port', '0', '--dir', webDir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const requests = [];
  readline.createInterface({ input: child.stderr }).on('line', (l) => requests.push(l));
  const first = await new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once('line', resolve);
    child.once('exit', (code) => reject(new Error(`serve-web.sh ended (${code}): ${requests.slice(-3).join(' | ')}`)));
  });
  const url = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(first)?.[1];
  if (!url) throw new Error(`serve-web.sh said "${first}"`);
  return { url, requests, stop: () => child.kill() };
}

export async function launch() {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: process.env.SALON_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Chromium refuses to start as root with its sandbox on; users never run it as root.
    chromiumSandbox: !asRoot,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    ],
  });
}

// A fresh browser profile (its own IndexedDB); `outside` collects the addresses the page
// tried to reach beyond this machine, each answered with an empty page.
export async function newContext(browser, options = {}) {
  const context = await browser.newContext(options);
  const outside = [];
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => {
    outside.push(route.request().url());
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>outside</title>' });
  });
  return { context, outside };
}

// Opens the page; its console lines and errors are kept in page.salonLog.
export async function open(context, url) {
  const page = await context.newPage();
  page.salonLog = [];
  page.on('console', (m) => page.salonLog.push(m.text()));
  page.on('pageerror', (e) => page.salonLog.push(`page error: ${e.message}`));
  await page.goto(url);
  return page;
}

export async function report(page, key, timeoutMs) {
  await page.waitForFunction((k) => window.salonGame && (salonGame.reports[k] || salonGame.reports.failed), key, {
    timeout: timeoutMs,
    polling: 250,
  });
  const r = await page.evaluate(() => salonGame.reports);
  if (r.failed) throw new Error(`the game failed to start: ${r.failed.error}`);
  return r[key];
}

export async function bytes(page, file) {
  const b64 = await page.evaluate((p) => salonGame.base64(p), file);
  return b64 === null ? null : Buffer.from(b64, 'base64');
}
export async function json(page, file) {
  const t = await page.evaluate((p) => salonGame.text(p), file);
  return t === null ? null : JSON.parse(t);
}
export async function jsonLines(page, file) {
  const t = (await page.evaluate((p) => salonGame.text(p), file)) || '';
  return t.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}
export async function state(page) {
  return JSON.parse(await page.evaluate(() => salonGame.call('state')));
}
export async function dump(page, file) {
  const error = await page.evaluate((p) => salonGame.call('dump', p), file);
  if (error) throw new Error(`dump ${file}: ${error}`);
  const d = await json(page, file);
  return Object.fromEntries(d.objects.map((o) => [o.path, o]));
}

// A button's centre in the page's CSS pixels (the game's screen fills the canvas).
export async function buttonAt(page, name) {
  const at = JSON.parse(await page.evaluate((n) => salonGame.call('button', n), name));
  if (!at) return null;
  const s = await state(page);
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (at.x * box.width) / s.screenWidth, y: box.y + (at.y * box.height) / s.screenHeight };
}

// Touches through the DevTools protocol, as a touch screen sends them.
export async function touchscreen(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    down: (points) => send('touchStart', points),
    move: (points) => send('touchMove', points),
    up: (points) => send('touchEnd', points),
    async tap(x, y) {
      await send('touchStart', [{ x, y, id: 0 }]);
      await page.waitForTimeout(60);
      await send('touchEnd', []);
    },
  };
}

export function save(name, data) {
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, name), data);
  return path.join(outDir, name);
}

// A PNG's header and pixels (8-bit greyscale, RGB or RGBA, not interlaced).
export function readPng(buf) {
  if (!buf || buf.subarray(0, 8).toString('binary') !== '\x89PNG\r\n\x1a\n') throw new Error('not a PNG');
  const width = buf.readUInt32BE(16);
  const height = buf.readUInt32BE(20);
  const bitDepth = buf[24];
  const colourType = buf[25];
  const channels = { 0: 1, 2: 3, 6: 4 }[colourType];
  const idat = [];
  for (let at = 8; at < buf.length;) {
    const n = buf.readUInt32BE(at);
    if (buf.toString('ascii', at + 4, at + 8) === 'IDAT') idat.push(buf.subarray(at + 8, at + 8 + n));
    at += 12 + n;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  return {
    width, height, bitDepth, colourType, channels,
    pixel: (x, y) => Array.from(pixels.subarray((y * width + x) * channels, (y * width + x + 1) * channels)),
  };
}
