// The browser build in a real browser: headless Chromium opens the page from a
// local server on 127.0.0.1, waits for the start screen, and plays patient 1
// until "level 1 complete" with touch events dispatched to the page as a
// touch screen sends them, so every touch goes through the page script and
// the game's web touch input. Where to touch comes from the game's read-only
// page query (hc_page_query); what to do with it is decided here. The player
// paces itself by the game's clock, so a slow machine only makes it slower.
//
//   HC_WEB_SITE    the built page (default build/web/site)
//   HC_WEB_SHOTS   where the screenshots go (default build/web/shots)
//   HC_CHROMIUM    the browser (default: chromium found on PATH)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { findChromium } from '../chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.HC_WEB_SITE || join(here, '../../build/web/site'));
const shots = resolve(process.env.HC_WEB_SHOTS || join(here, '../../build/web/shots'));

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

/** A finger on the page: game screen pixels (origin bottom-left) to touch events. */
class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.at = [0, 0];
  }
  async client(x, y) {
    return this.page.evaluate(([x, y]) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return [r.left + x * r.width / c.width, r.top + (c.height - y) * r.height / c.height];
    }, [x, y]);
  }
  async send(type, x, y) {
    this.at = [x, y];
    const [cx, cy] = await this.client(x, y);
    await this.cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: cx, y: cy, id: 1 }] });
  }
  down(x, y) { return this.send('touchStart', x, y); }
  move(x, y) { return this.send('touchMove', x, y); }
  up() { return this.send('touchEnd', ...this.at); }
  async tap(x, y, wait) {
    await this.down(x, y);
    await wait(0.05);
    await this.up();
    await wait(0.05);
  }
  async glide(x, y, ms) {
    const [fx, fy] = this.at;
    const steps = Math.max(2, Math.round(ms / 33));
    for (let i = 1; i <= steps; ++i) {
      let u = i / steps;
      u = u * u * (3 - 2 * u);
      await this.move(fx + (x - fx) * u, fy + (y - fy) * u);
      await sleep(33);
    }
  }
}

test('the browser build plays patient 1 to the end through page touches', { timeout: 30 * 60 * 1000 }, async (t) => {
  for (const f of ['index.html', 'page.js', 'handclinic.js', 'handclinic.wasm', 'handclinic.data', 'handclinic.data.js'])
    assert.ok(statSync(join(site, f)).isFile(), `${f} is built (./play-web --build-only)`);
  mkdirSync(shots, { recursive: true });
  const { server, url } = await serve(site, 0);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    // The machine's closed network: no background connections.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
  t.after(async () => {
    await browser.close();
    server.close();
  });
  // A window that is not 16:9: the page letterboxes the canvas and touches are scaled to it.
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 }, hasTouch: true });
  const page = await context.newPage();
  const log = [];
  const errors = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  const seen = (text) => log.some((l) => l.includes(text));
  const query = () => page.evaluate(() => JSON.parse(Module.ccall('hc_page_query', 'string', [], [])));
  async function waitFor(what, predicate, ms) {
    const end = Date.now() + ms;
    for (;;) {
      const state = await query().catch(() => null);
      if (state && predicate(state)) return state;
      if (Date.now() > end) assert.fail(`${what}: not within ${ms / 1000} s; last state ${JSON.stringify(state)}`);
      await sleep(200);
    }
  }
  const topPanel = (s) => s.panels.length ? s.panels[s.panels.length - 1] : null;
  // Waits until the game's own clock has gone on by `seconds` (a stalled page fails after a long while).
  async function waitGame(seconds) {
    const from = (await query()).time;
    for (const end = Date.now() + seconds * 60000 + 60000; Date.now() < end; await sleep(30))
      if ((await query()).time - from >= seconds) return;
    assert.fail(`the game's clock stood still for ${seconds * 60 + 60} s`);
  }
  const tap = (x, y) => finger.tap(x, y, waitGame);
  const open = (tool) => tool.spots.filter((p) => !p.done && p.shown && !p.blocked);

  // --- load: the start screen is the first frame
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.hcFirstFrameMs, null, { timeout: 180000 });
  const firstFrame = await page.evaluate(() => window.hcFirstFrameMs);
  const bytes = statSync(join(site, 'handclinic.wasm')).size + statSync(join(site, 'handclinic.data')).size +
                statSync(join(site, 'handclinic.js')).size + statSync(join(site, 'handclinic.data.js')).size;
  t.diagnostic(`first frame ${Math.round(firstFrame)} ms after navigation (${Date.now() - started} ms wall); ` +
               `download ${(bytes / 1048576).toFixed(2)} MiB`);
  assert.ok(seen('scene loaded: PrivacyGate'), 'the privacy gate came first');
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             loading: document.getElementById('loading').classList.contains('gone') };
  });
  assert.ok(Math.abs(box.width / box.height - 16 / 9) < 0.01 && box.width === 1100 && Math.abs(box.top - (700 - box.height) / 2) <= 1,
            `the canvas is the largest 16:9 box, centred: ${JSON.stringify(box)}`);
  assert.ok(box.loading, 'the loading screen is gone once the game draws');
  assert.ok(seen('WebGL touch input component initialized'), 'the touch input is on the event system');

  // --- the privacy gate: a first visit agrees to the policy, then the start screen follows the advice
  let state = await waitFor('the consent screen', (s) => s.gate.some((k) => k.name === 'EnterBtn'), 180000);
  const finger = new Finger(page, await context.newCDPSession(page));
  await waitGame(0.5);  // let its buttons settle
  state = await query();
  const enter = state.gate.find((k) => k.name === 'EnterBtn');
  await tap(enter.x, enter.y);
  await waitFor('the start screen', (s) => s.scene === 'StartScene', 60000);

  // --- the menu
  state = await waitFor('the main menu', (s) => s.scene === 'MenuScene' && topPanel(s)?.name === 'MainPanel' &&
                                                    topPanel(s).ready, 180000);
  await waitGame(0.5);  // let its buttons settle
  const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(state.screen, backing, 'the game draws at the canvas\'s own size');
  assert.equal(backing[0], 1100, 'the canvas keeps its pixels at the size it is shown');
  await page.screenshot({ path: join(shots, 'menu.png') });
  // Headless Chromium lets pages play at once whatever the autoplay flag says, so
  // the context is put back the way a phone starts it: suspended until a touch.
  const audioBefore = await page.evaluate(async () => {
    const ctx = Module.SDL2?.audioContext;
    if (ctx?.state === 'running') await ctx.suspend();
    return ctx?.state;
  });
  assert.equal(audioBefore, 'suspended', 'the game opened its audio');
  const button = (s, name) => {
    const b = topPanel(s)?.buttons.find((x) => x.name === name);
    assert.ok(b, `${name} on ${topPanel(s)?.name}: ${JSON.stringify(topPanel(s))}`);
    return b;
  };
  let b = button(state, 'PlayBtn');
  await tap(b.x, b.y);
  await waitGame(0.3);
  const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  t.diagnostic(`audio before the first touch: ${audioBefore}, after: ${audioAfter}`);
  assert.equal(audioAfter, 'running', 'the first touch unlocks the audio');
  assert.ok(seen('Touch start: id=0') && seen('Touch end: id=0'), 'the tap went through the page script');

  state = await waitFor('the level list', (s) => topPanel(s)?.name === 'LevelPanel' && topPanel(s).ready, 180000);
  b = button(state, 'Level1');
  await tap(b.x, b.y);

  // --- patient 1
  state = await waitFor('the play scene', (s) => s.scene === 'GameScene' && s.level?.setUp, 180000);
  const playFrom = state.time;
  let playShot = false;
  while (!seen('level 1 complete')) {
    // The demo player needs about 35 s of game time; ten times that means the touches do not work.
    assert.ok(state.time - playFrom < 360, `patient 1 not finished in 6 minutes of game time; last state ${JSON.stringify(state)}`);
    state = await query();
    const level = state.level;
    if (!level || state.scene !== 'GameScene') {
      await waitGame(0.25);
      continue;
    }
    const tapLevel = async (name, pause) => {
      const x = level.buttons.find((k) => k.name === name);
      if (!x) return false;
      await tap(x.x, x.y);
      await waitGame(pause);
      return true;
    };
    if (await tapLevel('StartButton', 2.2)) continue;
    if (level.popup) {
      await waitGame(0.25);
      continue;
    }
    const tool = level.tools.find((k) => k.ready && !k.holding && open(k).length);
    if (tool) {
      await useTool(tool);
      continue;
    }
    if (level.tools.some((k) => k.spots.some((p) => !p.done && !p.shown)) && await tapLevel('TurnHandButton', 1.5)) continue;
    if (level.phase >= level.phases - 1 && await tapLevel('cameraPhase', 0.5)) continue;
    if (level.phase < level.phases - 1 && level.buttons.some((k) => k.name === 'nextPhase')) {
      await waitGame(0.6);  // the success sparkle
      state = await query();
      const again = state.level?.buttons.find((k) => k.name === 'nextPhase');
      if (again) {
        await tap(again.x, again.y);
        await waitGame(1.0);
      }
      continue;
    }
    await waitGame(0.25);
  }

  // Press the tool, bring its tip over each open spot and hold it there (rubbing
  // for the tools that rub) until the spot is done, then let go.
  async function useTool(tool) {
    if (tool.kind === 'taping') return useTapingTool(tool);
    await finger.down(tool.x, tool.y);
    await waitGame(0.05);
    let now = await query();
    const held = now.level?.tools.find((k) => k.name === tool.name);
    if (!held?.holding) {
      await finger.up();
      await waitGame(0.5);
      return;
    }
    for (let i = 0; i < tool.spots.length; ++i) {
      const spot = tool.spots[i];
      if (spot.done || !spot.shown || spot.blocked) continue;
      const gx = spot.x - tool.tipX, gy = spot.y - tool.tipY;
      await finger.glide(gx, gy, 300);
      if (!playShot) {
        await page.screenshot({ path: join(shots, 'play.png') });  // a tool held over the hand
        playShot = true;
      }
      const from = now.time;
      for (let frame = 0; now.time - from < 12; ++frame) {
        const k = frame % 8;
        const [dx, dy] = tool.rub ? (k < 7 ? [k * 5, k * 3] : [0, 0])
                                  : [5 * Math.cos(frame * 0.35), 5 * Math.sin(frame * 0.35)];
        await finger.move(gx + dx, gy + dy);
        await sleep(33);
        now = await query();
        const k2 = now.level?.tools.find((x) => x.name === tool.name);
        if (!k2 || !k2.holding || k2.spots[i]?.done) break;
      }
      now = await query();
      if (!now.level?.tools.find((x) => x.name === tool.name)?.holding) break;
    }
    await finger.up();
    // The tool goes home (or finishes) before the next one is taken.
    for (const from = now.time; now.time - from < 8; await sleep(50)) {
      now = await query();
      const k = now.level?.tools.find((x) => x.name === tool.name);
      if (!k || k.ready || !open(k).length) break;
    }
    await waitGame(0.2);
  }

  // A taped tool: laid on its spot, let go, then tapped on its picture while it takes taps.
  async function useTapingTool(tool) {
    const spot = open(tool)[0];
    const find = (s) => s.level?.tools.find((x) => x.name === tool.name);
    await finger.down(tool.x, tool.y);
    await waitGame(0.05);
    let now = await query();
    if (!find(now)?.holding) {
      await finger.up();
      await waitGame(0.5);
      return;
    }
    await finger.glide(spot.x - tool.tipX, spot.y - tool.tipY, 300);
    for (const from = now.time; now.time - from < 2; await sleep(33)) {
      await finger.move(spot.x - tool.tipX, spot.y - tool.tipY);
      now = await query();
      if (find(now)?.arriving || find(now)?.readyForTapping) break;
    }
    await finger.up();
    for (const from = now.time; now.time - from < 4 && !find(now)?.readyForTapping; await sleep(50)) now = await query();
    for (const from = now.time; now.time - from < 15; await sleep(50)) {
      now = await query();
      const k = find(now);
      if (!k || !k.readyForTapping) break;
      if (k.canTap) await tap(k.faceX, k.faceY);
    }
    await waitGame(0.3);
  }

  assert.ok(playShot, 'a tool was used');
  state = await waitFor('the win screen', (s) => topPanel(s)?.name === 'WinPanel' && topPanel(s).ready, 180000);
  await page.screenshot({ path: join(shots, 'won.png') });
  assert.ok(state.profile.levels >= 2, `winning opened patient 2: ${JSON.stringify(state.profile)}`);

  // The profile lives in the browser's storage: a new visit starts with patient 2 open.
  await waitGame(0.5);
  await page.reload();
  await page.waitForFunction(() => window.hcFirstFrameMs, null, { timeout: 180000 });
  state = await waitFor('the menu again', (s) => s.scene === 'MenuScene', 180000);
  assert.ok(state.profile.levels >= 2, `the saved profile came back: ${JSON.stringify(state.profile)}`);
  assert.deepEqual(errors, [], 'no script errors on the page');
  const ownErrors = log.filter((l) => /^error: /.test(l) && /touch|page message|settings|storage/i.test(l));
  assert.deepEqual(ownErrors, [], 'touch input, page messages and settings storage logged no error');
  const count = (prefix) => log.filter((l) => l.startsWith(prefix)).length;
  t.diagnostic(`page touches: ${count('Touch start:')} starts, ${count('Touch move:')} moves, ` +
               `${count('Touch end:')} ends; screenshots in ${shots}`);
});
