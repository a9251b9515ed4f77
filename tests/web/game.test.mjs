// Plays the browser build (build/web, made by scripts/build-web) in headless Chromium, served by
// scripts/serve-web on 127.0.0.1: the page comes up full screen, a tap on the start control starts
// the level through the game's own event system and starts the sound, the running game is drawn,
// the autoplay bot wins level 1, and after a reload the saved level index has moved on.
//
//   cd tests/web && npm ci && npm test
//
// SPELL_CHROMIUM names the browser (default: chromium on PATH, else /usr/bin/chromium);
// SPELL_WEB_SHOTS the folder for the screenshots (default build/web-test).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const SHOTS = process.env.SPELL_WEB_SHOTS || path.join(ROOT, 'build', 'web-test');
const WIDTH = 540;
const HEIGHT = 960;

function findChromium() {
  if (process.env.SPELL_CHROMIUM) return process.env.SPELL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return '/usr/bin/chromium';
}

// The server prints its address once it listens; port 0 lets it pick a free one.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'scripts', 'serve-web'), '--port', '0'], {
      env: { ...process.env, SPELL_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ server, base: `http://127.0.0.1:${m[1]}` });
    });
    server.on('exit', (code) => reject(new Error(`serve-web exited with ${code}: ${out}`)));
  });
}

// One page with its console read as the game's trace (one JSON object per line) and its errors kept.
class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (msg) => this.lines.push(msg.text()));
    page.on('pageerror', (err) => this.errors.push(err.stack || String(err)));
  }

  async open(url) {
    this.lines = [];
    await this.page.goto(url);
  }

  trace() {
    const out = [];
    for (const line of this.lines) {
      if (!line.startsWith('{')) continue;
      try {
        out.push(JSON.parse(line));
      } catch {
        // a console line that only looks like JSON
      }
    }
    return out;
  }

  async waitFor(what, predicate, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      assert.deepEqual(this.errors, [], 'the page threw');
      const found = this.trace().find(predicate);
      if (found) return found;
      if (Date.now() > end) {
        const tail = this.lines.filter((l) => !l.includes('"kind":"audio"')).slice(-15).join('\n');
        assert.fail(`no ${what} within ${seconds} s; the console ended with:\n${tail}`);
      }
      await this.page.waitForTimeout(200);
    }
  }

  async waitForLine(text, seconds) {
    const end = Date.now() + seconds * 1000;
    while (!this.lines.includes(text)) {
      assert.deepEqual(this.errors, [], 'the page threw');
      if (Date.now() > end) assert.fail(`no "${text}" within ${seconds} s`);
      await this.page.waitForTimeout(200);
    }
  }

  async loaded() {
    await this.waitFor('loaded game scene', (l) => l.kind === 'scene' && l.event === 'loaded' && l.name === 'Game', 60);
    await this.page.waitForFunction(() => window.Module && window.Module.spellFirstFrameShown === true, null, {
      timeout: 30000,
    });
  }

  // Taps where the start screen says "TAP TO START" until the level starts: the start control takes
  // taps only once the start screen has settled.
  async tapStart() {
    const started = (l) => l.kind === 'analytics' && l.call === 'progression' && l.status === 'start';
    for (let i = 0; i < 40 && !this.trace().find(started); ++i) {
      await this.page.touchscreen.tap(WIDTH * 0.5, HEIGHT * 0.52);
      await this.page.waitForTimeout(500);
    }
    return this.waitFor('level start after the tap', started, 5);
  }
}

describe('the browser build', { timeout: 600000 }, () => {
  let server;
  let base;
  let browser;
  let context;
  let game;

  before(async () => {
    ({ server, base } = await startServer());
    const isRoot = process.getuid?.() === 0;
    browser = await chromium.launch({
      executablePath: findChromium(),
      headless: true,
      // Chromium refuses to start its sandbox as root; everyone else keeps it.
      chromiumSandbox: !isRoot,
      args: [
        // WebGL 2 on the CPU: SwiftShader behind ANGLE.
        '--use-gl=angle',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        // The network is closed: no background connections, updates or sync.
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-first-run',
        '--disable-quic',
      ],
    });
    // A phone held upright: touch, no mouse, one CSS pixel per device pixel (the cap is tested apart).
    context = await browser.newContext({
      viewport: { width: WIDTH, height: HEIGHT },
      deviceScaleFactor: 1,
      hasTouch: true,
      isMobile: true,
    });
    game = new GamePage(await context.newPage());
    mkdirSync(SHOTS, { recursive: true });
  });

  after(async () => {
    await browser?.close();
    server?.kill();
  });

  test('a fresh page starts level 1 with a tap, starts the sound and draws the running game', async () => {
    await game.open(`${base}/?trace=console&seed=7`);
    await game.loaded();
    const geometry = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { css: [r.width, r.height], pixels: [c.width, c.height], view: [innerWidth, innerHeight] };
    });
    assert.deepEqual(geometry.css, geometry.view, 'the canvas fills the page');
    assert.deepEqual(geometry.pixels, geometry.view, 'at one device pixel per CSS pixel');

    const start = await game.tapStart();
    assert.equal(start.progression01, '0', 'a fresh save starts at the first level');
    assert.ok(
      (await game.page.evaluate(() => Module.spellAudioStates())).includes('running'),
      'the tap started the sound',
    );

    await game.page.waitForTimeout(1500);
    const first = await game.page.screenshot();
    await game.page.waitForTimeout(1000);
    const second = await game.page.screenshot();
    writeFileSync(path.join(SHOTS, 'running.png'), second);
    // A game scene compresses far worse than a blank or single-colour canvas, and it moves.
    assert.ok(second.length > 50000, `the screenshot holds a drawn scene (${second.length} bytes)`);
    assert.notDeepEqual(first, second, 'the game moves on between two screenshots');
  });

  test('the autoplay bot wins level 1 and the win is stored before the page goes', async () => {
    await game.open(`${base}/?autoplay=1&trace=console&seed=7`);
    const result = await game.waitFor('result', (l) => l.kind === 'result', 240);
    assert.equal(result.win, true, 'level 1 is won');
    assert.equal(result.levelIndex, 0);
    const bot = await game.waitFor('bot report', (l) => l.kind === 'bot', 10);
    assert.equal(bot.result, 'won');
    assert.equal(bot.word, 'CAT');
    await game.waitFor('saved level index', (l) => l.kind === 'prefs' && l.key === 'LevelIndex', 10);
    await game.waitForLine('spellrunner: exit 0', 30);
    await game.page.evaluate(() => Module.spellSavesStored());
  });

  test('after a reload the saved level index has moved on', async () => {
    await game.open(`${base}/?trace=console`);
    await game.loaded();
    const start = await game.tapStart();
    assert.equal(start.progression01, '1', 'the level after the won one starts');
  });

  test('a high-density screen draws at the capped pixel ratio and a drag never scrolls or zooms', async () => {
    const dense = await browser.newContext({
      viewport: { width: 360, height: 740 },
      deviceScaleFactor: 3,
      hasTouch: true,
      isMobile: true,
    });
    try {
      const page = new GamePage(await dense.newPage());
      await page.open(`${base}/?trace=console`);
      await page.loaded();
      const cdp = await dense.newCDPSession(page.page);
      const touch = (type, x, y) =>
        cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
      await touch('touchStart', 180, 600);
      for (let i = 1; i <= 10; ++i) await touch('touchMove', 180 - 8 * i, 600 - 30 * i);
      await touch('touchEnd');
      await page.page.waitForTimeout(300);
      const state = await page.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {
          pixels: [c.width, c.height],
          view: [innerWidth, innerHeight],
          ratio: devicePixelRatio,
          scroll: [scrollX, scrollY],
          zoom: visualViewport ? visualViewport.scale : 1,
        };
      });
      assert.equal(state.ratio, 2, 'a 3x screen is capped at 2');
      assert.deepEqual(state.pixels, [state.view[0] * 2, state.view[1] * 2]);
      assert.deepEqual(state.scroll, [0, 0], 'the drag did not scroll the page');
      assert.equal(state.zoom, 1, 'the drag did not zoom the page');
    } finally {
      await dense.close();
    }
  });
});
