// The canvas's drawing buffer on phones whose pixel ratio is not whole (most Android phones): sized
// once when the page's layout or ratio changes and never again while it stays, within the cap of about
// 2 MP, the same in proportion as the screen, and the town still drawn at the new size.
//
//   node canvas_test.mjs --site DIR
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, outside CI).


import { collectConsole, openTab, serveFolder, webglRenderer } from './browser.mjs';
import { check, checkNoErrors, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown, waitForFrames } from './town_page.mjs';

// The game's caps on the drawing buffer (src/engine/backends/web/canvas_fit.h): with a GPU, and where
// the browser draws on the CPU (SwiftShader here).
const MAX_CANVAS_PIXELS = { gpu: 2_100_000, cpu: 800_000 };
const CANVAS_LINE = /Canvas (\d+)x(\d+) for/;
const PHONES = [
  { name: 'a 412x915 phone at ratio 2.625', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: 'a 390x844 phone at ratio 3', width: 390, height: 844, deviceScaleFactor: 3 },
];

const values = testArguments('canvas_test.mjs');
const chromium = requireChromium();

// Counts every size given to the game's canvas, whoever gives it: each one clears and reallocates
// the drawing buffer.
function countCanvasSizes() {
  window.__canvasSizes = [];
  for (const property of ['width', 'height']) {
    const setter = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, property).set;
    const getter = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, property).get;
    Object.defineProperty(HTMLCanvasElement.prototype, property, {
      configurable: true,
      get() {
        return getter.call(this);
      },
      set(value) {
        if (this.id === 'canvas') window.__canvasSizes.push(`${property}=${value}`);
        setter.call(this, value);
      },
    });
  }
}

const site = await serveFolder(values.site);
let consoleLog = null;
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup: () => site.close() }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  await page.evaluateOnNewDocument(countCanvasSizes);
  consoleLog = collectConsole(page);
  const renderer = await webglRenderer(page);
  const cap = /SwiftShader|llvmpipe|softpipe/.test(renderer) ? MAX_CANVAS_PIXELS.cpu : MAX_CANVAS_PIXELS.gpu;
  console.log(`WebGL2 on ${renderer}: at most ${cap} pixels`);
  const buffer = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height, sizes: window.__canvasSizes.length };
  });
  let first = true;
  for (const phone of PHONES) {
    const since = consoleLog.lines.length;
    await page.setViewport({ ...phone, hasTouch: true, isMobile: true });
    if (first) await loadTown(page, consoleLog, site.url);
    first = false;
    await consoleLog.waitForLine(CANVAS_LINE, 30_000, since);
    await waitForFrames(page, 5);
    const sized = await buffer();
    await waitForFrames(page, 60);
    const after = await buffer();
    check(after.sizes === sized.sizes, `${phone.name}: the canvas is not sized again while the layout stays`,
      `${after.sizes - sized.sizes} more sizes in 60 frames`);
    const pixels = after.width * after.height;
    check(pixels <= cap, `${phone.name}: the drawing buffer ${after.width}x${after.height} is within the cap`,
      `${(pixels / 1e6).toFixed(2)} MP`);
    const wanted = phone.width / phone.height;
    const got = after.width / after.height;
    check(Math.abs(got - wanted) < 0.01, `${phone.name}: the buffer keeps the screen's proportions`,
      `${got.toFixed(4)} against ${wanted.toFixed(4)}`);
    const device = phone.width * phone.deviceScaleFactor * phone.height * phone.deviceScaleFactor;
    check(pixels >= Math.min(device, cap) * 0.97, `${phone.name}: the buffer uses the pixels it may`,
      `${pixels} of ${Math.round(Math.min(device, cap))}`);
    const lines = consoleLog.lines.slice(since).filter((line) => CANVAS_LINE.test(line.text));
    check(lines.length === 1, `${phone.name}: the game fitted the canvas once (${lines[0]?.text})`,
      lines.map((line) => line.text).join(' | '));
  }
  checkNoErrors(consoleLog);
});
