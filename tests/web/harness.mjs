// What the browser tests stand on: a static server for build/web on 127.0.0.1, Debian's Chromium
// started headless by puppeteer-core (WebGL 2 on SwiftShader), a phone's screen, and the page's
// console as the game's log.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const webFolder = process.env.TOLVANE_WEB_DIR || path.join(root, 'build/web');

// A phone: 390 x 844 CSS pixels at three device pixels each, with touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

// The Chromium on PATH (or TOLVANE_CHROMIUM): the system's, never one of puppeteer's own.
export function findChromium() {
  if (process.env.TOLVANE_CHROMIUM) return process.env.TOLVANE_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  return null;
}

export async function launch() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (scripts/install-deps installs it)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-chromium-'));
  const args = [
    '--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`,
    // WebGL 2 without a GPU: ANGLE on SwiftShader.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Sound waits for a tap, as on a phone.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox refuses root; the tests' users are not root anywhere else.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, args, userDataDir: profile, protocolTimeout: 600000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page emulating the phone, whose console lines are kept (`page.lines`).
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('page error: ' + error.message));
  return page;
}

// Resolves when a console line of `page` matches `pattern` (a RegExp), counting lines from `from`.
export async function waitForLine(page, pattern, { timeout = 120000, from = 0 } = {}) {
  const start = Date.now();
  for (;;) {
    const found = page.lines.slice(from).find((line) => pattern.test(line));
    if (found) return found;
    const failure = page.lines.find((line) => /^page error|Aborted|the game stopped/.test(line));
    if (failure) throw new Error(`the page failed: ${failure}\n${page.lines.slice(-20).join('\n')}`);
    if (Date.now() - start > timeout)
      throw new Error(`no console line ${pattern} in ${timeout / 1000} s; the last lines:\n${page.lines.slice(-20).join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

export function call(page, name, type = 'number', argTypes = [], args = []) {
  return page.evaluate((n, t, at, a) => Module.ccall(n, t, at, a), name, type, argTypes, args);
}

// The CSS rectangle { x, y, width, height } of the shown, usable button called `name`, or null.
export async function buttonRect(page, name) {
  const text = await call(page, 'tolvane_button_rect', 'string', ['string'], [name]);
  if (!text) return null;
  const [x, y, width, height] = text.split(' ').map(Number);
  return { x, y, width, height };
}

export async function waitFor(what, check, { timeout = 120000, every = 200 } = {}) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`${what}: not within ${timeout / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}

// Decodes an 8-bit, non-interlaced PNG (what Chromium and the game write) to { width, height,
// channels, pixels }.
export function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG files are read');
      channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[body[9]];
      if (!channels) throw new Error('a PNG colour type this reader does not know');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The mean of each colour channel of `picture` in each cell of a `columns` x `rows` grid: pictures
// of one scene drawn at different sizes compare cell by cell.
export function shrink(picture, columns, rows) {
  const out = new Float64Array(columns * rows * 3);
  const counts = new Float64Array(columns * rows);
  for (let y = 0; y < picture.height; ++y) {
    const row = Math.min(rows - 1, Math.floor((y * rows) / picture.height));
    for (let x = 0; x < picture.width; ++x) {
      const column = Math.min(columns - 1, Math.floor((x * columns) / picture.width));
      const cell = row * columns + column;
      const at = (y * picture.width + x) * picture.channels;
      for (let c = 0; c < 3; ++c) out[cell * 3 + c] += picture.pixels[at + Math.min(c, picture.channels - 1)];
      counts[cell] += 1;
    }
  }
  for (let cell = 0; cell < counts.length; ++cell) for (let c = 0; c < 3; ++c) out[cell * 3 + c] /= counts[cell];
  return out;
}
