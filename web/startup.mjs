// Start-up of the browser build in headless Chromium: opens the page N times,
// each in a fresh browser context (nothing cached, no saved settings), and
// prints the time from navigation to the game's first frame and what the page
// downloaded; the gzip sizes say what a compressing server would send.
//   node web/startup.mjs [RUNS]     (default 5; the page from build/web/site, HC_WEB_SITE)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.HC_WEB_SITE || join(here, '../build/web/site'));
const runs = Number(process.argv[2] || 5);
if (!Number.isInteger(runs) || runs < 1) {
  console.error('usage: node web/startup.mjs [RUNS]');
  process.exit(2);
}

const { server, url } = await serve(site, 0);
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const times = [];
const files = new Map();
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    page.on('response', (r) => {
      const name = new URL(r.url()).pathname.slice(1) || 'index.html';
      files.set(name, Number(r.headers()['content-length'] || 0));
    });
    await page.goto(url);
    await page.waitForFunction(() => window.hcFirstFrameMs, null, { timeout: 180000 });
    times.push(await page.evaluate(() => window.hcFirstFrameMs));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}

const mb = (n) => (n / 1e6).toFixed(2);
let total = 0, gzipped = 0;
for (const [name, size] of [...files].sort((a, b) => b[1] - a[1])) {
  const gz = gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
  total += size;
  gzipped += gz;
  console.log(`${name.padEnd(20)} ${mb(size).padStart(6)} MB  (gzip ${mb(gz)} MB)`);
}
console.log(`${'page'.padEnd(20)} ${mb(total).padStart(6)} MB  (gzip ${mb(gzipped)} MB)`);
const sorted = [...times].sort((a, b) => a - b);
console.log(`first frame after navigation, ${runs} fresh loads: ${times.map((t) => Math.round(t)).join(', ')} ms ` +
            `(median ${Math.round(sorted[Math.floor(runs / 2)])} ms)`);
