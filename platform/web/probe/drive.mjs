// Loads the probe page in the system's Chromium through playwright-core (which
// downloads no browser), waits for its verdict in the title, prints the page's lines
// and writes a screenshot.
//   node drive.mjs URL SHOT.png CHROMIUM
import { chromium } from 'playwright-core';

const [url, shot, executablePath] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath,
  headless: true,
  // Without these Chromium reaches for hosts this machine cannot reach, many at a time.
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
let verdict = 'no verdict';
try {
  const page = await browser.newPage({ viewport: { width: 480, height: 400 } });
  page.on('console', (m) => console.log(m.text()));
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => /: (OK|FAILED)$/.test(document.title), null, { timeout: 30000 });
  verdict = await page.title();
  console.log(`${verdict} (${Date.now() - start} ms after the page was asked for)`);
  await page.screenshot({ path: shot });
} finally {
  await browser.close();
}
process.exit(verdict === 'web probe: OK' ? 0 : 1);
