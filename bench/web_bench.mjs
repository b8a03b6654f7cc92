// The web build's figures with the desktop build's beside them, measured in one run on
// this machine (scripts/bench-web.sh; a measured harness, not a test: nothing fails):
//   BM_WebFirstFrame   the page's start (navigation) to the splash's first drawn frame in
//                      Chromium over loopback, from a fresh profile each round (the
//                      downloads included); beside it the desktop's start of
//                      `salon --splash --headless` to its first presented frame
//   BM_WebLevelFrame   a level frame (the dryer circling the head, as BM_FullLevelFrame)
//                      at 1280 x 720 on WebGL: the main thread's time, and until the
//                      browser's GPU process has drawn it (here SwiftShader, on the
//                      processor); BM_WebLevelFrameSoftware on SDL's software renderer,
//                      the desktop's own drawing work; beside them level_bench's
//                      BM_FullLevelFrame
//   BM_WebTransfer     the page with its assets as a server sends them: every file gzip'd
//                      at level 6 (a server compressing on the fly) and brotli at 11
//                      (files compressed once, ahead), and what is inside salon.data
//   BM_WebPeakMemory   the module's memory after the whole bundled flow at 1280 x 720
//                      (WebAssembly memory only grows: its peak), beside the desktop's
//                      peak resident memory over the same flow at the same size
// Writes build-web/bench/web_bench.json in Google Benchmark's shape, which
// scripts/perf_table.py prints against bench/aims.txt.
//   SALON_BENCH_ROUNDS (default 5) rounds of the start-up; SALON_BENCH_FLOW=0 skips the
//   flow (about a minute on each side).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, newContext, open, report, root, serve, webDir } from './harness.mjs';

const rounds = Number(process.env.SALON_BENCH_ROUNDS || 5);
const withFlow = process.env.SALON_BENCH_FLOW !== '0';
const salon = path.join(root, 'build/app/salon');
const levelBench = path.join(root, 'build/bench/level_bench');
const outDir = path.join(root, 'build-web/bench');
const W = 1280;
const H = 720;
const MB = 1024 * 1024;

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const desktopEnv = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
delete desktopEnv.DISPLAY;
delete desktopEnv.WAYLAND_DISPLAY;
const tempDir = (prefix) => fs.mkdtempSync(path.join(os.tmpdir(), prefix));

// --- start-up ---------------------------------------------------------------------------
async function webStartup(browser, url) {
  const rows = [];
  for (let i = 0; i < rounds; i++) {
    const { context } = await newContext(browser, { viewport: { width: W, height: H } });
    const page = await open(context, url);
    const first = await report(page, 'firstFrame', 60 * 1000);
    const parts = await page.evaluate(() => ({
      downloaded: performance.getEntriesByName('salon-downloaded')[0]?.startTime,
      started: salonGame.reports.started?.ms,
    }));
    rows.push({ firstFrame: first.ms, firstFrameWork: first.frameMs, ...parts });
    await context.close();
  }
  return rows;
}

function desktopStartup() {
  const ms = [];
  for (let i = 0; i < rounds; i++) {
    const data = tempDir('web_bench_data');
    const t0 = process.hrtime.bigint();  // CLOCK_MONOTONIC, the desktop's steady clock too
    const run = spawnSync(salon, ['--splash', '--headless', '--data', data], {
      env: { ...desktopEnv, SALON_FIRST_FRAME: '-' }, encoding: 'utf8',
    });
    fs.rmSync(data, { recursive: true, force: true });
    const ns = /first frame (\d+)/.exec(run.stdout)?.[1];
    if (!ns) throw new Error(`salon --splash said: ${run.stdout}${run.stderr}`);
    ms.push(Number(BigInt(ns) - t0) / 1e6);
  }
  return ms;
}

// --- the level's frame --------------------------------------------------------------------
async function webLevel(browser, url, renderer) {
  const { context } = await newContext(browser, { viewport: { width: W, height: H } });
  const page = await open(context, `${url}?bench=level${renderer ? `&renderer=${renderer}` : ''}`);
  const r = await report(page, 'bench', 3 * 60 * 1000);
  await context.close();
  return r;
}

function desktopLevel() {
  const run = spawnSync(levelBench, ['--benchmark_filter=^BM_FullLevelFrame$', '--benchmark_format=json'], {
    env: desktopEnv, encoding: 'utf8', maxBuffer: 16 * MB,
  });
  const b = JSON.parse(run.stdout).benchmarks.find((x) => x.name === 'BM_FullLevelFrame');
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
  return b.real_time * scale;
}

// --- transfer -----------------------------------------------------------------------------
function transfer() {
  const files = fs.readdirSync(webDir).filter((f) => fs.statSync(path.join(webDir, f)).isFile());
  const rows = files.map((name) => {
    const data = fs.readFileSync(path.join(webDir, name));
    return {
      name,
      raw: data.length,
      gzip: zlib.gzipSync(data, { level: 6 }).length,
      brotli: zlib.brotliCompressSync(data, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
      }).length,
    };
  });
  // What salon.data holds, by kind of file (its loader lists every file's bytes).
  const loader = fs.readFileSync(path.join(webDir, 'salon.data.js'), 'utf8');
  const pack = fs.readFileSync(path.join(webDir, 'salon.data'));
  const kinds = {};
  for (const m of loader.matchAll(/"filename": "([^"]+)", "start": (\d+), "end": (\d+)/g)) {
    const kind = path.extname(m[1]).slice(1) || 'other';
    (kinds[kind] ??= []).push(pack.subarray(Number(m[2]), Number(m[3])));
  }
  const inside = Object.entries(kinds).map(([kind, parts]) => {
    const all = Buffer.concat(parts);
    return { kind, files: parts.length, raw: all.length, gzip: zlib.gzipSync(all, { level: 6 }).length };
  }).sort((a, b) => b.gzip - a.gzip);
  return { rows, inside };
}

// --- memory over the flow -------------------------------------------------------------------
async function webFlowMemory(browser, url) {
  const { context } = await newContext(browser, { viewport: { width: W, height: H } });
  const page = await open(context, `${url}?script=scripts/flow.txt`);
  const r = await report(page, 'script', 8 * 60 * 1000);
  if (!r.ok) throw new Error(`the flow stopped: ${r.error}`);
  const m = await page.evaluate(() => ({ wasm: salonGame.memoryBytes(), jsHeap: performance.memory?.usedJSHeapSize }));
  await context.close();
  return m;
}

function desktopFlowMemory() {
  const data = tempDir('web_bench_data');
  const shots = tempDir('web_bench_out');
  // Its peak resident memory, as the kernel counts it for a finished child.
  const run = spawnSync('python3', ['-c', `import resource, subprocess, sys
r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)`,
  salon, '--headless', '--size', `${W}x${H}`, '--script', path.join(root, 'build/assets/scripts/flow.txt'), '--out', shots,
  '--data', data], { env: desktopEnv, encoding: 'utf8' });
  fs.rmSync(data, { recursive: true, force: true });
  fs.rmSync(shots, { recursive: true, force: true });
  const [code, kb] = run.stdout.trim().split(' ').map(Number);
  if (code !== 0) throw new Error(`the desktop flow exited ${code}`);
  return kb * 1024;
}

// --- the run --------------------------------------------------------------------------------
const server = await serve();
const browser = await launch();
const browserVersion = browser.version();
const results = {};
try {
  console.error('start-up: the page, then the desktop');
  results.webStartup = await webStartup(browser, server.url);
  results.desktopStartup = desktopStartup();
  console.error('the level frame: WebGL, software, the desktop');
  results.webLevelGl = await webLevel(browser, server.url, '');
  results.webLevelSoftware = await webLevel(browser, server.url, 'software');
  results.desktopLevelMs = desktopLevel();
  console.error('transfer sizes');
  results.transfer = transfer();
  if (withFlow) {
    console.error('the flow for memory: the page, then the desktop');
    results.webFlowMemory = await webFlowMemory(browser, server.url);
    results.desktopFlowPeakRss = desktopFlowMemory();
  }
} finally {
  await browser.close();
  server.stop();
}

const webFirst = median(results.webStartup.map((r) => r.firstFrame));
const deskFirst = median(results.desktopStartup);
const t = results.transfer;
const sum = (k) => t.rows.reduce((a, r) => a + r[k], 0);
const gl = results.webLevelGl;
const sw = results.webLevelSoftware;
const desk = results.desktopLevelMs;
const benchmarks = [
  {
    name: 'BM_WebFirstFrame', run_type: 'iteration', real_time: webFirst, time_unit: 'ms',
    first_frame_ms: webFirst, desktop_first_frame_ms: deskFirst,
    downloaded_ms: median(results.webStartup.map((r) => r.downloaded)),
    module_started_ms: median(results.webStartup.map((r) => r.started)),
  },
  {
    name: 'BM_WebLevelFrame', run_type: 'iteration', real_time: gl.meanMs, time_unit: 'ms', desktop_ms: desk,
    desktop_ratio: gl.meanMs / desk, median_ms: gl.medianMs, p95_ms: gl.p95Ms, drawn_ms: gl.drawnMs,
    drawn_desktop_ratio: gl.drawnMs / desk, browser_frame_ms: gl.intervalMs,
  },
  {
    name: 'BM_WebLevelFrameSoftware', run_type: 'iteration', real_time: sw.meanMs, time_unit: 'ms', desktop_ms: desk,
    desktop_ratio: sw.meanMs / desk, median_ms: sw.medianMs, p95_ms: sw.p95Ms, browser_frame_ms: sw.intervalMs,
  },
  {
    name: 'BM_WebTransfer', run_type: 'iteration', real_time: 0, time_unit: 'ms',
    raw_MB: sum('raw') / MB, gzip_MB: sum('gzip') / MB, brotli_MB: sum('brotli') / MB,
  },
];
if (withFlow) {
  benchmarks.push({
    name: 'BM_WebPeakMemory', run_type: 'iteration', real_time: 0, time_unit: 'ms',
    wasm_MB: results.webFlowMemory.wasm / MB, js_heap_MB: (results.webFlowMemory.jsHeap || 0) / MB,
    desktop_peak_rss_MB: results.desktopFlowPeakRss / MB,
  });
}
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'web_bench.json'), JSON.stringify({ benchmarks, results }, null, 1));

const f = (v, d = 1) => (v === undefined ? '-' : v.toFixed(d));
console.log(`Chromium ${browserVersion} headless, ${W} x ${H}, over ${server.url}`);
console.log(`start-up (median of ${rounds}): page start to the splash's first drawn frame ${f(webFirst)} ms ` +
  `(downloads done at ${f(benchmarks[0].downloaded_ms)} ms, module started at ${f(benchmarks[0].module_started_ms)} ms); ` +
  `desktop process start to first frame ${f(deskFirst)} ms`);
console.log(`level frame: WebGL ${f(gl.meanMs, 2)} ms on the main thread (median ${f(gl.medianMs, 2)}, p95 ` +
  `${f(gl.p95Ms, 2)}), ${f(gl.drawnMs, 2)} ms until the browser's GPU process has drawn it; software ` +
  `${f(sw.meanMs, 2)} ms (median ${f(sw.medianMs, 2)}, p95 ${f(sw.p95Ms, 2)}); browser frames every ` +
  `${f(gl.intervalMs, 1)} / ${f(sw.intervalMs, 1)} ms; desktop ${f(desk, 2)} ms: WebGL ${f(gl.meanMs / desk, 2)}x ` +
  `(drawn ${f(gl.drawnMs / desk, 2)}x), software ${f(sw.meanMs / desk, 2)}x`);
console.log('transfer (MB)      raw    gzip-6  brotli-11');
for (const r of t.rows) console.log(`  ${r.name.padEnd(16)} ${f(r.raw / MB, 2).padStart(6)} ${f(r.gzip / MB, 2).padStart(8)} ${f(r.brotli / MB, 2).padStart(9)}`);
console.log(`  ${'all'.padEnd(16)} ${f(sum('raw') / MB, 2).padStart(6)} ${f(sum('gzip') / MB, 2).padStart(8)} ${f(sum('brotli') / MB, 2).padStart(9)}`);
console.log('inside salon.data (MB)  files   raw   gzip-6');
for (const k of t.inside) console.log(`  ${k.kind.padEnd(20)} ${String(k.files).padStart(5)} ${f(k.raw / MB, 2).padStart(6)} ${f(k.gzip / MB, 2).padStart(7)}`);
if (withFlow) {
  console.log(`peak memory over the flow: module (WebAssembly memory) ${f(results.webFlowMemory.wasm / MB)} MB, ` +
    `JavaScript heap ${f((results.webFlowMemory.jsHeap || 0) / MB)} MB; desktop peak resident ${f(results.desktopFlowPeakRss / MB)} MB`);
}
