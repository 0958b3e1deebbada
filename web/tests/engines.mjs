// The three browser engines that Debian ships, each driven without a browser download and behind
// one small interface, so that the same cases run in each:
//   const browser = await ENGINES.firefox.launch(); // or launch({ language: 'zh-TW' }): the
//                                                   // browser's language (else zh-CN; WebKit: the
//                                                   // locale's)
//   const page = await browser.open(url, { width, height });
//   await page.evaluate((arg) => ..., arg); await page.click('#Command1');
//   await page.type('#Text1', '12'); await page.press('Enter'); await page.reload();
//   await page.goto(otherUrl); await page.waitForCore(); await page.waitForWorker();
//   await page.reopen(url, pause); // closes the tab, and `pause` ms later opens `url` in a new
//                                  // one of the same profile
//   await page.problems(); // the page's console errors and warnings so far (in WebKit, what the
//                          // page itself can see of them: see watchProblems)
//   const front = await browser.front?.(port); // WebKit: the address to open instead of the server's
//   await page.close();
//   await browser.firstVisitProblems?.(url, settled); // WebKit: a first visit's console, apart
//   await browser.close();
// Chromium: Playwright over the DevTools protocol. Firefox ESR: Puppeteer over WebDriver BiDi.
// WebKitGTK: its WebDriver server (WebKitWebDriver) starting MiniBrowser on a virtual X server.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { request as forward, createServer as createHttpServer } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { CHROMIUM, CHROMIUM_FLAGS } from './browser.mjs';

const FIREFOX = process.env.FIREFOX_PATH ?? '/usr/bin/firefox-esr';
const MINIBROWSER = process.env.MINIBROWSER_PATH ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const POLL_MS = 50;
const sleep = (ms) => new Promise((wake) => setTimeout(wake, ms));

// Polls `condition(arg)` in the page until it holds; its last value.
async function waitFor(page, condition, arg, timeout = 30_000) {
  const end = Date.now() + timeout;
  for (;;) {
    // A page that is navigating has no document to ask for a moment.
    const value = await page.evaluate(condition, arg).catch((error) => (Date.now() > end ? Promise.reject(error) : null));
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${condition}`);
    await sleep(POLL_MS);
  }
}

// Polls `condition()` here until it holds.
export async function waitUntil(condition, timeout = 30_000) {
  for (const end = Date.now() + timeout; !condition(); await sleep(POLL_MS)) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${condition}`);
  }
}

// What every engine's page has on top of its driver's own calls.
function withHelpers(page) {
  page.waitFor = (condition, arg, timeout) => waitFor(page, condition, arg, timeout);
  page.waitForCore = () => page.waitFor(() => document.documentElement.dataset.core);
  // A worker is active once it has stored its build whole. (Its `state` is not asked for: WebKitGTK
  // 2.50 can leave the state of that object at 'installing' for good.)
  page.waitForWorker = (timeout) => page.waitFor(async () => Boolean((await navigator.serviceWorker.getRegistration())?.active),
    undefined, timeout);
  return page;
}

// Opens `url` in a Playwright or Puppeteer page, whose calls are alike; `newTab()` opens a tab of
// the page's browser context. Console messages of the types 'error' and `warning` (each driver
// names warnings its own way) are the page's problems.
async function openWith(newTab, context, url, { warning, clickOptions }) {
  const problems = [];
  const watched = async () => {
    const tab = await newTab();
    tab.on('console', (message) => ['error', warning].includes(message.type()) && problems.push(message.text()));
    tab.on('pageerror', (error) => problems.push(error.message));
    return tab;
  };
  let page = await watched();
  await page.goto(url);
  return withHelpers({
    problems: async () => problems,
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (selector) => page.click(selector, clickOptions),
    type: (selector, text) => page.type(selector, text),
    press: (key) => page.keyboard.press(key),
    goto: (address) => page.goto(address),
    async reopen(address, pause) {
      const next = await watched();
      await page.close();
      page = next;
      await sleep(pause);
      await page.goto(address);
    },
    reload: () => page.reload(),
    close: () => context.close(),
  });
}

const chromiumEngine = {
  name: 'chromium',
  async launch({ language = 'zh-CN' } = {}) {
    const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
    return {
      version: browser.version(),
      async open(url, viewport) {
        const context = await browser.newContext({ viewport, locale: language });
        return openWith(() => context.newPage(), context, url, {
          warning: 'warning',
          clickOptions: { force: true }, // as the other drivers: no wait for an enabled control
        });
      },
      close: () => browser.close(),
    };
  },
};

const firefoxEngine = {
  name: 'firefox',
  async launch({ language = 'zh-CN' } = {}) {
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      extraPrefsFirefox: { 'intl.accept_languages': language },
    });
    return {
      version: await browser.version(),
      async open(url, viewport) {
        const context = await browser.createBrowserContext();
        const newTab = async () => {
          const tab = await context.newPage();
          await tab.setViewport(viewport);
          return tab;
        };
        return openWith(newTab, context, url, { warning: 'warn' });
      },
      close: () => browser.close(),
    };
  },
};

function freePort() {
  return new Promise((found) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => found(port));
    });
  });
}

// Starts `command` and resolves once `ready(its standard output so far)` holds; the process, with
// its standard output so far in `standardOutput`, and that and its standard error in `output`.
function start(command, args, ready, env = process.env) {
  const child = spawn(command, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  child.output = '';
  child.standardOutput = '';
  return new Promise((started, failed) => {
    child.stdout.on('data', (chunk) => {
      child.output += chunk;
      child.standardOutput += chunk;
      if (ready(child.standardOutput)) started(child);
    });
    child.stderr.on('data', (chunk) => { child.output += chunk; });
    child.on('error', failed);
    child.on('exit', (status) => failed(new Error(`${command} ended (${status}): ${child.output}`)));
    if (ready(child.standardOutput)) started(child);
  });
}

// Where the page keeps what watchProblems saw: the tab's session storage, so that a reload keeps it.
const PROBLEMS_KEY = 'webkit-test-problems';
const WATCH_PATH = '/webkit-test-watch-problems.js';

// Runs in the page, before its own scripts where the front put it in: notes the console's errors and
// warnings as the page makes them, uncaught errors and rejections, elements and fetches that failed
// to load, and what the security policy refused. It cannot see what only the browser writes to its
// console: a failed load that the page handles itself (an import()), a preload left unused, a
// deprecation, the service worker's own errors, nor anything in a document that the worker serves
// from its cache before the harness puts this in, once that document has loaded (firstVisitProblems
// reads the console itself, of a first visit).
function watchProblems(key) {
  if (window.watchingProblems) return;
  window.watchingProblems = true;
  const note = (text) => {
    sessionStorage.setItem(key, JSON.stringify([...JSON.parse(sessionStorage.getItem(key) ?? '[]'), text]));
  };
  for (const level of ['error', 'warn']) {
    const write = console[level];
    console[level] = function noted(...args) {
      note(`console.${level}: ${args.map(String).join(' ')}`);
      return write.apply(this, args);
    };
  }
  addEventListener('error', (event) => {
    const { target } = event;
    note(target instanceof Element ? `failed to load ${target.src || target.href}` : `uncaught ${event.message}`);
  }, true);
  addEventListener('unhandledrejection', (event) => note(`unhandled rejection: ${event.reason}`));
  addEventListener('securitypolicyviolation', (event) =>
    note(`the security policy's ${event.effectiveDirective} refused ${event.blockedURI}`));
  const fetchFirst = window.fetch;
  window.fetch = function noted(...args) {
    return fetchFirst.apply(this, args).then((response) => {
      if (response.status >= 400) note(`failed to load ${response.url}: ${response.status}`);
      return response;
    }, (error) => {
      note(`failed to load ${args[0]?.url ?? args[0]}: ${error}`);
      throw error;
    });
  };
}

// A front on 127.0.0.1 to the server at `port`: hands on every request and answer, but puts
// watchProblems in the head of each page that the browser navigates to, first of its scripts. That
// page is not stored, so that the worker's own request for it gets the server's copy.
function problemsFront(port) {
  const sockets = new Set();
  const server = createHttpServer((request, response) => {
    if (request.url === WATCH_PATH) {
      response.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8', 'Cache-Control': 'no-store' });
      response.end(`(${watchProblems})(${JSON.stringify(PROBLEMS_KEY)});`);
      return;
    }
    const navigation = request.headers['sec-fetch-dest'] === 'document';
    const headers = { ...request.headers };
    if (navigation) for (const name of ['accept-encoding', 'if-none-match', 'if-modified-since']) delete headers[name];
    const onward = forward({ host: '127.0.0.1', port, method: request.method, path: request.url, headers, agent: false },
      async (answer) => {
        if (!navigation || answer.statusCode !== 200 || !/^text\/html/.test(answer.headers['content-type'])) {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
          return;
        }
        let html = '';
        for await (const chunk of answer.setEncoding('utf8')) html += chunk;
        const kept = { ...answer.headers, 'cache-control': 'no-store' };
        delete kept.etag;
        delete kept['content-length'];
        response.writeHead(200, kept);
        response.end(html.replace(/<head>/i, `$&<script src="${WATCH_PATH}"></script>`));
      });
    // With the server gone, the browser sees the connection fail, as it would without the front.
    onward.on('error', () => request.socket.destroy());
    request.pipe(onward);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((listening) => server.listen(0, '127.0.0.1', () => listening({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((closed) => {
      for (const socket of sockets) socket.destroy();
      if (!server.listening) closed();
      else server.close(() => closed());
    }),
  })));
}

// WebKitGTK takes its language from the locale, which must exist: `language` ('zh-TW') as a locale
// compiled into a folder of its own (removed at exit), and the variables that choose it.
function posixLocale(language) {
  const name = `${language.replace('-', '_')}.UTF-8`;
  const folder = mkdtempSync(join(tmpdir(), 'shop-webkit-locale-'));
  process.once('exit', () => rmSync(folder, { recursive: true, force: true }));
  spawnSync('localedef', ['-i', name.split('.')[0], '-f', 'UTF-8', join(folder, name)]);
  if (!existsSync(join(folder, name))) throw new Error(`localedef could not compile ${name}`);
  return { LOCPATH: folder, LC_ALL: name };
}

// WebDriver's codes of the named keys; any other key is its character.
const KEYS = { Backspace: '\uE003', Enter: '\uE007' };
// A window narrower than MiniBrowser's tool bar cannot be had: the width it gives is used.
const webkitEngine = {
  name: 'webkit',
  async launch({ language } = {}) {
    const display = await start('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      (output) => /^\d+\n/.test(output));
    const port = await freePort();
    const env = { ...process.env, DISPLAY: `:${display.standardOutput.trim()}`, ...language && posixLocale(language) };
    const driver = await start('WebKitWebDriver', [`--port=${port}`], () => true, env);
    const call = async (method, path, body) => {
      for (let attempt = 0; ; ++attempt) {
        try {
          const response = await fetch(`http://127.0.0.1:${port}${path}`, {
            method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
          });
          const { value } = await response.json();
          if (!response.ok) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
          return value;
        } catch (error) {
          if (attempt > 40 || error.message.startsWith('WebDriver')) throw error;
          await sleep(100); // the driver is still starting
        }
      }
    };
    let version = '';
    return {
      get version() { return version; },
      async open(url, viewport) {
        const session = await call('POST', '/session', { capabilities: { alwaysMatch: {
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        } } });
        version = session.capabilities.browserVersion;
        const at = (path) => `/session/${session.sessionId}${path}`;
        const element = async (selector) =>
          Object.values(await call('POST', at('/element'), { using: 'css selector', value: selector }))[0];
        await call('POST', at('/window/rect'), viewport);
        // Neither WebDriver (no log endpoint, no BiDi session) nor MiniBrowser in automation mode
        // (it ignores the setting and the feature that write the console out) hands out the console:
        // the page watches itself, from where the front put watchProblems in, or from when the
        // document loaded where it came from elsewhere.
        const watch = () => page.evaluate(watchProblems, PROBLEMS_KEY);
        let closedTabsProblems = [];
        const page = withHelpers({
          problems: async () => [...closedTabsProblems,
            ...await page.evaluate((key) => JSON.parse(sessionStorage.getItem(key) ?? '[]'), PROBLEMS_KEY)],
          async evaluate(fn, arg) {
            const result = await call('POST', at('/execute/async'), {
              script: `const done = arguments[arguments.length - 1];
                Promise.resolve().then(() => (${fn})(arguments[0]))
                  .then((value) => done({ value }), (error) => done({ error: String(error) }));`,
              args: [arg ?? null],
            });
            if ('error' in result) throw new Error(result.error);
            return result.value;
          },
          click: async (selector) => call('POST', at(`/element/${await element(selector)}/click`), {}),
          type: async (selector, text) => call('POST', at(`/element/${await element(selector)}/value`), { text }),
          press: (key) => call('POST', at('/actions'), { actions: [{ type: 'key', id: 'keyboard', actions: [
            { type: 'keyDown', value: KEYS[key] ?? key }, { type: 'keyUp', value: KEYS[key] ?? key }] }] }),
          goto: async (address) => { await call('POST', at('/url'), { url: address }); await watch(); },
          // The new tab is there before the old one closes, which would end the session as its last.
          async reopen(address, pause) {
            closedTabsProblems = await page.problems();
            const { handle } = await call('POST', at('/window/new'), { type: 'tab' });
            await call('DELETE', at('/window'));
            await call('POST', at('/window'), { handle });
            await call('POST', at('/window/rect'), viewport);
            await sleep(pause);
            await page.goto(address);
          },
          reload: async () => { await call('POST', at('/refresh'), {}); await watch(); },
          close: () => call('DELETE', at('')),
        });
        await page.goto(url);
        return page;
      },
      front: problemsFront,
      // The console's errors and warnings of a first visit to `url`, which WebDriver does not hand
      // out: MiniBrowser outside automation, in a new profile, writes the console to its output.
      // The visit lasts until `settled()` holds, and a second more.
      async firstVisitProblems(url, settled) {
        const profile = mkdtempSync(join(tmpdir(), 'shop-webkit-profile-'));
        const visit = spawn(MINIBROWSER, ['--enable-write-console-messages-to-stdout=true', url], {
          env: { ...env, XDG_DATA_HOME: join(profile, 'data'), XDG_CACHE_HOME: join(profile, 'cache'),
            XDG_CONFIG_HOME: join(profile, 'config') },
          stdio: ['ignore', 'pipe', 'pipe'],
          detached: true, // a process group of its own, with the web and network processes it starts
        });
        let output = '';
        for (const stream of [visit.stdout, visit.stderr]) stream.on('data', (chunk) => { output += chunk; });
        // Listened for from the start: an end that came first would otherwise be waited for in vain.
        let ended = null;
        const gone = new Promise((resolve) => {
          visit.once('exit', (code, signal) => { ended = `ended (${signal ?? code})`; resolve(); });
          visit.once('error', (error) => { ended = `did not start (${error.message})`; resolve(); });
        });
        const stillRunning = () => {
          if (ended) throw new Error(`MiniBrowser ${ended} during the visit to ${url}; it wrote: ${output}`);
        };
        try {
          await waitUntil(() => ended || settled()).catch((error) => {
            throw new Error(`${error.message}; the browser wrote: ${output}`);
          });
          stillRunning();
          await sleep(1000);
          stillRunning();
        } finally {
          // Its web and network processes may outlive it for a moment.
          try {
            if (visit.pid) process.kill(-visit.pid);
          } catch (error) {
            if (error.code !== 'ESRCH') throw error;
          }
          await gone;
          // Its other processes may still be writing their caches for a moment.
          rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
        }
        // Such as "CONSOLE ERROR …", "CONSOLE SECURITY ERROR …", "CONSOLE WARN …".
        return output.split('\n').filter((line) => /\bCONSOLE (?:[A-Z]+ )?(?:ERROR|WARN)/.test(line));
      },
      async close() {
        driver.kill();
        display.kill();
      },
    };
  },
};

export const ENGINES = { chromium: chromiumEngine, firefox: firefoxEngine, webkit: webkitEngine };
