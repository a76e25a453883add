// Headless Chromium for the web build's tests: finds and starts it, serves the site folder on
// 127.0.0.1, gathers what the page logs, and plays the page the way a phone does: touch drags through
// the DevTools protocol, and switching away to another app and back.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export { serveFolder } from '../../scripts/web/static_server.mjs';

// A phone held upright, one device pixel per CSS pixel so the screenshot is 540x960 as on the desktop.
export const VIEWPORT = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true };


function isExecutable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// CHROMIUM when set, else the first chromium on PATH; null when there is none.
export function findChromium() {
  if (process.env.CHROMIUM) return isExecutable(process.env.CHROMIUM) ? process.env.CHROMIUM : null;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    if (!dir) continue;
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (isExecutable(candidate)) return candidate;
    }
  }
  return null;
}


// Starts headless Chromium on SwiftShader's WebGL2 with a new empty profile, quiet on the network.
// Returns { browser, close }; close() also removes the profile. `extraArgs` are more of Chromium's flags
// (a test's --lang=fr), `env` more of its environment.
export async function launchBrowser(executablePath, extraArgs = [], env = {}) {
  // Loaded here rather than at the top so that a missing install says what to do about it.
  let puppeteer;
  try {
    puppeteer = (await import('puppeteer-core')).default;
  } catch (error) {
    throw new Error(`puppeteer-core is not installed: run "npm ci" in tests/web (${error.message})`);
  }
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tokentown-chromium-'));
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    `--user-data-dir=${profile}`,
    `--window-size=${VIEWPORT.width},${VIEWPORT.height}`,
    ...extraArgs,
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    // Our flags exactly: puppeteer's defaults also switch off the throttling that a page in the
    // background gets, and the save on hiding should run as it does on a player's phone.
    browser = await puppeteer.launch({
      executablePath,
      ignoreDefaultArgs: true,
      args,
      env: { ...process.env, ...env },
      // Each test sets its tab's viewport through openTab, which copes with a tab still attaching.
      defaultViewport: null,
      protocolTimeout: 180_000,
    });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    close: async () => {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A tab at `viewport` (the phone's by default) from `browser` (or a browser context): its first tab
// when `reuse` is set and it has one, else a new one. Turning touch on reloads the blank page, and
// Chromium now and then refuses a reload sent while a new tab is still attaching ("Not attached to an
// active page"); the viewport is then asked for again, and a second ask finds the tab attached.
export async function openTab(browser, { viewport = VIEWPORT, reuse = false } = {}) {
  const page = (reuse && (await browser.pages())[0]) || (await browser.newPage());
  await fitTab(page, viewport);
  return page;
}

// Sets a tab that has just opened to `viewport`, as openTab does.
export async function fitTab(page, viewport = VIEWPORT) {
  for (let attempt = 1; ; ++attempt) {
    try {
      await page.setViewport(viewport);
      return;
    } catch (error) {
      if (attempt === 5 || !/Not attached to an active page/.test(String(error?.message))) throw error;
    }
  }
}

// Every console message and uncaught error of the page, in order, as { level, text }. waitForLine
// resolves with the first matching line from index `since` of `lines` on (already seen or still to
// come), so a wait after a reload is not answered by the page before it.
export function collectConsole(page) {
  const lines = [];
  const waiters = [];
  const add = (level, text) => {
    const line = { level, text };
    lines.push(line);
    for (const waiter of [...waiters]) {
      if (waiter.regex.test(text)) waiter.resolve(line);
    }
  };
  page.on('console', (message) => add(message.type(), message.text()));
  page.on('pageerror', (error) => add('pageerror', String(error?.message ?? error)));
  page.on('error', (error) => add('pageerror', `the page crashed: ${error?.message ?? error}`));
  return {
    lines,
    waitForLine(regex, timeoutMs, since = 0) {
      const seen = lines.slice(since).find((line) => regex.test(line.text));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const waiter = {
          regex,
          resolve: (line) => {
            clearTimeout(timer);
            waiters.splice(waiters.indexOf(waiter), 1);
            resolve(line);
          },
        };
        const timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(waiter), 1);
          reject(new Error(`no console line matching ${regex} within ${timeoutMs} ms`));
        }, timeoutMs);
        waiters.push(waiter);
      });
    },
    // The lines that fail a run: an error the game logged, or a script error nobody caught.
    errors() {
      return lines.filter(
        (line) => line.level === 'pageerror' || (line.level === 'error' && line.text.includes('Error')),
      );
    },
  };
}

// Polls fn in the page until it returns something truthy, which is returned.
export async function waitForPage(page, fn, arg, timeoutMs, what) {
  try {
    const handle = await page.waitForFunction(fn, { timeout: timeoutMs, polling: 100 }, arg);
    return await handle.jsonValue();
  } catch (error) {
    throw new Error(`${what} did not happen within ${timeoutMs} ms (${error.message})`);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One finger pressed at `from`, moved to `to` over `ms` milliseconds (a move every ~16 ms, as a
// phone's touch screen reports them), then lifted. Positions are CSS pixels { x, y }.
export async function touchDrag(page, from, to, ms) {
  const client = await page.createCDPSession();
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  try {
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
    const start = performance.now();
    for (;;) {
      await sleep(16);
      const t = Math.min(1, (performance.now() - start) / ms);
      await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(t) });
      if (t >= 1) break;
    }
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await client.detach().catch(() => {});
  }
}

// Does `action` and resolves once the page has had a visibilitychange event that left it in `state`.
// The page listens before the action starts: the window's state changes in the browser process, which
// could otherwise hide the page before its listener is there.
async function visibilityChange(page, state, action, what) {
  await page.evaluate((wanted) => {
    window.__visibilityReached = new Promise((resolve) => {
      document.addEventListener('visibilitychange', function changed() {
        if (document.visibilityState !== wanted) return;
        document.removeEventListener('visibilitychange', changed);
        resolve(document.visibilityState);
      });
    });
  }, state);
  await action();
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no visibilitychange to ${state} within 10 s`)), 10_000);
  });
  try {
    return await Promise.race([page.evaluate(() => window.__visibilityReached), timeout]);
  } finally {
    clearTimeout(timer);
  }
}

// Sends the page to the background the way a phone switching apps does: the browser's window is
// minimised, so the page's document becomes hidden and gets its visibilitychange (headless Chromium
// hides its pages for that just as a desktop one does). Resolves once that event has come, and
// returns showPage, which restores the window and resolves once the page is visible again.
export async function hidePage(page) {
  const client = await page.createCDPSession();
  const { windowId } = await client.send('Browser.getWindowForTarget');
  const setWindowState = (windowState) => client.send('Browser.setWindowBounds', { windowId, bounds: { windowState } });
  await visibilityChange(page, 'hidden', () => setWindowState('minimized'), 'hiding the page');
  return async function showPage() {
    await visibilityChange(page, 'visible', () => setWindowState('normal'), 'showing the page');
    await client.detach().catch(() => {});
  };
}

// The renderer behind the page's WebGL2, as the browser names it (SwiftShader, when on the CPU).
export async function webglRenderer(page) {
  return page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return 'nothing: WebGL2 is not available';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
    gl.getExtension('WEBGL_lose_context')?.loseContext();
    return name;
  });
}

// A PNG of what the page shows, at the viewport's size.
export async function screenshot(page, file) {
  await page.screenshot({ path: file, type: 'png' });
  return file;
}
