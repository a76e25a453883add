// How fast the web build is in headless Chromium on SwiftShader (WebGL2 drawn on the CPU) on phones of
// several pixel ratios: for each, the canvas's drawing buffer, frames drawn per second, the median of
// the game's own frame work (step and draw) while the town runs idle, and the memory of the browser's
// processes (proportional set size, summed). First the time from page load to the first town frame.
//
// Last, the time to play on a phone's slow link (1.6 Mbit/s down, 150 ms latency, emulated by the
// browser): a first visit with nothing kept, and a second one served by the site's service worker.
//
//   node frame_bench.mjs --site DIR [--seconds S] [--phones LIST] [--shots DIR] [--no-link]
//
// S (default 10) is how long each phone runs before it is read. LIST is WxH@RATIO,... (default
// 540x960@1,412x915@2,412x915@2.625,390x844@3). --shots keeps a screenshot per phone. Exit codes:
// 0 measured, 1 failed, 77 skipped (no Chromium, outside CI).
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { collectConsole, launchBrowser, openTab, screenshot, serveFolder, webglRenderer } from './browser.mjs';
import { requireChromium } from './checks.mjs';
import { loadTown, waitForFrames } from './town_page.mjs';

function usage(problem) {
  console.error(`${problem}\nusage: node frame_bench.mjs --site DIR [--seconds S] [--phones WxH@R,...] [--shots DIR]`);
  process.exit(1);
}

let values;
try {
  ({ values } = parseArgs({
    options: {
      site: { type: 'string' },
      seconds: { type: 'string', default: '10' },
      phones: { type: 'string', default: '540x960@1,412x915@2,412x915@2.625,390x844@3' },
      shots: { type: 'string' },
      'no-link': { type: 'boolean', default: false },
    },
  }));
} catch (error) {
  usage(error.message);
}
const seconds = Number(values.seconds);
if (!values.site) usage('--site is needed');
if (!existsSync(path.join(values.site, 'index.html'))) usage(`${values.site} has no index.html: build the web site first`);
if (!Number.isFinite(seconds) || seconds <= 0) usage(`--seconds needs a positive number, not ${values.seconds}`);
const phones = values.phones.split(',').map((text) => {
  const match = /^(\d+)x(\d+)@([\d.]+)$/.exec(text.trim());
  if (!match) usage(`${text} is not WxH@RATIO`);
  return { width: Number(match[1]), height: Number(match[2]), deviceScaleFactor: Number(match[3]), hasTouch: true, isMobile: true };
});

// The process and its descendants, from /proc (Linux).
function processTree(rootPid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [];
  const visit = (pid) => {
    tree.push(pid);
    for (const child of children.get(pid) ?? []) visit(child);
  };
  visit(rootPid);
  return tree;
}

function browserMemoryMiB(rootPid) {
  let kib = 0;
  for (const pid of processTree(rootPid)) {
    try {
      const match = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (match) kib += Number(match[1]);
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return kib / 1024;
}

// What every phone should draw at, even where the browser draws on the CPU.
const TARGET_FPS = 45;

// A phone's slow link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms of latency.
const SLOW_LINK = { offline: false, latency: 150, downloadThroughput: 1_600_000 / 8, uploadThroughput: 750_000 / 8 };

// The first and the second visit on the slow link, in a page of its own with nothing kept yet.
async function slowLink(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openTab(context, { viewport: phones[0] });
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.emulateNetworkConditions', SLOW_LINK);
    let wireBytes = 0;
    client.on('Network.loadingFinished', (event) => {
      wireBytes += event.encodedDataLength;
    });
    const log = collectConsole(page);
    const first = await loadTown(page, log, url);
    console.log(`Slow link, first visit: ${(first / 1000).toFixed(1)} s to the town, ${(wireBytes / 1e6).toFixed(2)} MB on the wire`);
    // The worker keeps the site once the page has loaded (a build without one: the browser's own
    // cache only); the second visit is the next start.
    await page.waitForFunction(async () => {
      if (!document.querySelector('link[rel="manifest"]')) return true;
      const names = await caches.keys();
      if (!navigator.serviceWorker?.controller || names.length === 0) return false;
      return (await (await caches.open(names[0])).keys()).length >= 8;
    }, { timeout: 120_000, polling: 200 });
    wireBytes = 0;
    const second = await loadTown(page, log, url);
    console.log(`Slow link, second visit: ${(second / 1000).toFixed(1)} s to the town, ${(wireBytes / 1e6).toFixed(3)} MB on the wire`);
  } finally {
    await context.close();
  }
}

const chromium = requireChromium();
const site = await serveFolder(values.site);
let closeBrowser = async () => {};
let status = 1;
try {
  const { browser, close } = await launchBrowser(chromium);
  closeBrowser = close;
  const page = await openTab(browser, { viewport: phones[0], reuse: true });
  console.log(`${await browser.version()}, WebGL2 on ${await webglRenderer(page)}`);
  const consoleLog = collectConsole(page);
  const firstFrameMs = await loadTown(page, consoleLog, site.url);
  console.log(`Page load to first town frame: ${firstFrameMs} ms (localhost)`);
  for (const phone of phones) {
    await page.setViewport(phone);
    await waitForFrames(page, 30);
    // A new window of frame times for this phone only (builds before it was offered: the last 600 frames).
    await page.evaluate(() => window.tokentown.resetFrameTimes?.());
    const framesBefore = await page.evaluate(() => window.tokentown.frameCount);
    const runStart = performance.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const { median, frames, width, height } = await page.evaluate(() => ({
      median: window.tokentown.medianFrameMs(),
      frames: window.tokentown.frameCount,
      width: document.getElementById('canvas').width,
      height: document.getElementById('canvas').height,
    }));
    const runSeconds = (performance.now() - runStart) / 1000;
    const fps = (frames - framesBefore) / runSeconds;
    const name = `${phone.width}x${phone.height}@${phone.deviceScaleFactor}`;
    console.log(
      `${name.padEnd(16)} canvas ${width}x${height}: ${fps.toFixed(1)} frames per second, ` +
        `median frame work ${median.toFixed(2)} ms, browser memory ${browserMemoryMiB(browser.process().pid).toFixed(0)} MiB` +
        (fps < TARGET_FPS ? ` (below the ${TARGET_FPS} frames per second a phone should get)` : ''),
    );
    if (values.shots) await screenshot(page, path.join(values.shots, `web-${name}.png`));
  }
  if (!values['no-link']) await slowLink(browser, site.url);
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
