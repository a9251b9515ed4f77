// Frames per second of the browser build in headless Chromium (WebGL 2 on SwiftShader, the CPU), at
// 540x960 with the canvas's antialiasing on (4 samples) and off, while the autoplay bot plays level 1.
// A measurement for the README, not a test: it prints one line per setting.
//
//   scripts/serve-web &   cd tests/web && npm ci && node fps.mjs [http://127.0.0.1:8080] [seconds]
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const base = process.argv[2] || 'http://127.0.0.1:8080';
const seconds = Number(process.argv[3] || 10);

function findChromium() {
  if (process.env.SPELL_CHROMIUM) return process.env.SPELL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    try {
      accessSync(path.join(dir, 'chromium'), constants.X_OK);
      return path.join(dir, 'chromium');
    } catch {
      // not here
    }
  }
  return '/usr/bin/chromium';
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'],
});
try {
  for (const msaa of [4, 0]) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    // The window's own log line says what the context got ("..., 4x MSAA" or nothing).
    let windowLine = '';
    page.on('console', (m) => {
      if (m.text().includes('Window: ')) windowLine = m.text();
    });
    await page.goto(`${base}/?autoplay=1&seed=1&msaa=${msaa}`);
    await page.waitForFunction(() => window.Module && window.Module.spellFirstFrameShown, null, { timeout: 60000 });
    // Past the start screen's first seconds, into the rolling.
    await page.waitForTimeout(4000);
    const rate = await page.evaluate(
      (span) =>
        new Promise((resolve) => {
          let n = 0;
          const start = performance.now();
          const tick = (now) => {
            if (now - start >= span * 1000) return resolve(n / ((now - start) / 1000));
            n += 1;
            requestAnimationFrame(tick);
          };
          requestAnimationFrame(tick);
        }),
      seconds,
    );
    const gl = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    const got = /(\d+)x MSAA/.exec(windowLine);
    console.log(`fps: ${rate.toFixed(1)} at ${gl}, asked ${msaa}x, got ${got ? got[1] + 'x MSAA' : 'no MSAA'} (${seconds} s)`);
    await context.close();
  }
} finally {
  await browser.close();
}
