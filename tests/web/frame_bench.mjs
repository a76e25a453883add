// How fast the web build is in headless Chromium on SwiftShader (WebGL2 drawn on the CPU), at the
// size of a phone held upright: the time from page load to the first town frame on localhost, and
// the median time of the game's own frame work (step and draw) while the town runs idle.
//
//   node frame_bench.mjs --site DIR [--seconds S]
//
// S (default 20) is how long the town runs before the median is read. Exit codes: 0 measured,
// 1 failed, 77 skipped (no Chromium).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { VIEWPORT, collectConsole, findChromium, launchBrowser, serveFolder, webglRenderer } from './browser.mjs';
import { loadTown } from './town_page.mjs';

function usage(problem) {
  console.error(`${problem}\nusage: node frame_bench.mjs --site DIR [--seconds S]`);
  process.exit(1);
}

let values;
try {
  ({ values } = parseArgs({ options: { site: { type: 'string' }, seconds: { type: 'string', default: '20' } } }));
} catch (error) {
  usage(error.message);
}
const seconds = Number(values.seconds);
if (!values.site) usage('--site is needed');
if (!existsSync(path.join(values.site, 'index.html'))) {
  usage(`${values.site} has no index.html: build the web site first`);
}
if (!Number.isFinite(seconds) || seconds <= 0) usage(`--seconds needs a positive number, not ${values.seconds}`);

const chromium = findChromium();
if (!chromium) {
  console.log('SKIP: no chromium on PATH (Debian package chromium), nor in CHROMIUM');
  process.exit(77);
}

const site = await serveFolder(values.site);
let closeBrowser = async () => {};
let status = 1;
try {
  const { browser, close } = await launchBrowser(chromium);
  closeBrowser = close;
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  await page.setViewport(VIEWPORT);
  console.log(`${await browser.version()}, WebGL2 on ${await webglRenderer(page)}`);
  const consoleLog = collectConsole(page);
  const firstFrameMs = await loadTown(page, consoleLog, site.url);
  console.log(`Page load to first town frame: ${firstFrameMs} ms`);
  const framesBefore = await page.evaluate(() => window.tokentown.frameCount);
  const runStart = performance.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const { median, frames } = await page.evaluate(() => ({
    median: window.tokentown.medianFrameMs(),
    frames: window.tokentown.frameCount,
  }));
  const runSeconds = (performance.now() - runStart) / 1000;
  console.log(
    `Median frame time: ${median.toFixed(2)} ms over ${frames} frames ` +
      `(SwiftShader WebGL2, ${VIEWPORT.width}x${VIEWPORT.height})`,
  );
  // The game times its own work; the browser rasterises its draw calls in another process, so the
  // rate at which frames actually arrive is the other half of the picture.
  const shown = frames - framesBefore;
  console.log(`Frames drawn: ${shown} in ${runSeconds.toFixed(1)} s (${(shown / runSeconds).toFixed(1)} per second)`);
  const errors = consoleLog.errors();
  if (errors.length > 0) {
    // A figure from a game that failed along the way would mislead: say so rather than report it.
    console.log(`FAIL: the game logged errors while measured: ${errors.map((line) => line.text).join(' | ')}`);
  } else {
    status = 0;
  }
} catch (error) {
  console.log(`FAIL: ${error.message}`);
} finally {
  await closeBrowser();
  await site.close();
}
process.exit(status);
