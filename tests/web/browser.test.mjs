// The browser build (scripts/web) in a real browser engine: Debian's Chromium, headless, WebGL 2
// on SwiftShader, emulating a phone (390 x 844 CSS pixels, three device pixels each, touch). The
// player acts only through the screen: touches where the page shows a button.
//
//   node --test tests/web/browser.test.mjs      (after scripts/web and a desktop build)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as web from './harness.mjs';

const desktop = process.env.TOLVANE_DESKTOP_BUILD || path.join(web.root, 'build/release');
const saveFile = '/libsdl/Tolvane/saveData.tolvane';
let server;
let browser;
const budgets = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(web.webFolder, 'index.html')), `no browser build in ${web.webFolder} (scripts/web)`);
  server = await web.serve(web.webFolder);
  browser = await web.launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (Object.keys(budgets).length) console.log('browser budgets: ' + JSON.stringify(budgets));
});

// A phone of its own: a new browser context has its own storage (IndexedDB), as a new phone has.
async function newPhone() {
  const context = await browser.createBrowserContext();
  const page = await web.phonePage(context);
  page.context = context;
  return page;
}

function tool(name) {
  const file = path.join(desktop, name);
  assert.ok(fs.existsSync(file), `no desktop ${name} in ${desktop} (scripts/build release)`);
  return file;
}

// A returning player's save, written by the desktop's save tool: soldiers on the tower, the first
// tutorial passed. Resolves to { path in the page: bytes }.
function returningPlayer() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-web-save-'));
  const save = path.join(folder, 'saveData.tolvane');
  execFileSync(tool('tolvane-save'), ['new', save]);
  execFileSync(tool('tolvane-save'), ['set', save, 'SoldierTable=0,0,0,0,0,0,0,0,0,0,0,0,12', 'TowerHealthLevel=20', 'BarrierHealthLevel=20', 'CommanderDamageLevel=20', 'StartTutorialPassed=true']);
  const files = {};
  for (const name of fs.readdirSync(folder)) files[`/libsdl/Tolvane/${name}`] = [...fs.readFileSync(path.join(folder, name))];
  fs.rmSync(folder, { recursive: true, force: true });
  return files;
}

// Puts `files` into the page's storage as the game's own IndexedDB mirror (IDBFS) keeps them, before
// the game is opened: what a phone that played before has.
async function seedStorage(page, files) {
  await page.goto(server.url + 'manifest.webmanifest');
  await page.evaluate(async (entries) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/libsdl', 21);
      request.onupgradeneeded = () => {
        const store = request.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const transaction = db.transaction('FILE_DATA', 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    const now = new Date();
    store.put({ timestamp: now, mode: 0o40777 }, '/libsdl/Tolvane');
    for (const [name, bytes] of Object.entries(entries))
      store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) }, name);
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, files);
}

async function open(page, query = '') {
  const start = Date.now();
  const from = page.lines.length;
  await page.goto(server.url + query);
  await web.waitFor('the first frame', async () =>
    page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun && Module.ccall('tolvane_frames', 'number') > 0));
  const firstFrame = Date.now() - start;
  await web.waitForLine(page, /=> IN_GAME/, { from });
  return { firstFrame, inGame: Date.now() - start };
}

// The record the page holds now, as the desktop's save tool reads it.
async function savedRecord(page) {
  const bytes = await page.evaluate((file) => [...Module.FS.readFile(file)], saveFile);
  const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-web-read-')), 'saveData.tolvane');
  fs.writeFileSync(copy, Buffer.from(bytes));
  const record = JSON.parse(execFileSync(tool('tolvane-save'), ['show', copy], { encoding: 'utf8' }));
  fs.rmSync(path.dirname(copy), { recursive: true, force: true });
  return record;
}

// The counters the game keeps in its settings store (money, wave level ...), as the page holds them.
async function progress(page) {
  return page.evaluate(() => JSON.parse(new TextDecoder().decode(Module.FS.readFile('/libsdl/Tolvane/settings.json'))).ints);
}

// Another tab in front: this page is hidden, as when a phone shows its home screen. Resolves once
// the game is in the background and the page has copied its files to IndexedDB.
async function hide(page) {
  const persisted = await page.evaluate(() => Module.tolvanePersisted);
  const other = await page.context.newPage();
  await other.bringToFront();
  await web.waitFor('the page hidden', () => page.evaluate(() => document.visibilityState === 'hidden'), { timeout: 10000 });
  await web.waitFor('the game in the background', async () => (await web.call(page, 'tolvane_in_background')) === 1, { timeout: 10000 });
  await web.waitFor('the files copied to IndexedDB', async () => (await page.evaluate(() => Module.tolvanePersisted)) > persisted, { timeout: 10000 });
  // The page's own copy at hiding may have begun before the game's save: wait for one after it.
  await page.evaluate(() => Module.tolvanePersist());
  return other;
}

// The record in the page's IndexedDB (what a reload finds), not the one in memory.
async function storedSaveTime(page) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/libsdl');
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => resolve(get.result ? get.result.timestamp.getTime() : 0);
      get.onerror = () => reject(get.error);
    };
    request.onerror = () => reject(request.error);
  }), saveFile);
}

// A control takes no press in its first 0.4 s on screen (a tap meant for what was there before
// must not land on it), so the finger lands once it has been showing a moment, as a player's does.
async function tapButton(page, name) {
  await web.waitFor(`the ${name} button on screen`, () => web.buttonRect(page, name));
  await new Promise((resolve) => setTimeout(resolve, 700));
  const rect = await web.waitFor(`the ${name} button still on screen`, () => web.buttonRect(page, name));
  await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  return rect;
}

test('the game boots to IN_GAME and shows the battlefield on the whole phone screen', async () => {
  const page = await newPhone();
  const times = await open(page);
  budgets.firstFrameMs = times.firstFrame;
  budgets.inGameMs = times.inGame;
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return { width: element.width, height: element.height, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.deepEqual(canvas, { width: 390 * 3, height: 844 * 3, scrollable: false });
  assert.ok(page.lines.some((line) => /drawing with OpenGL ES 3\.0 \(WebGL 2/.test(line)), page.lines.join('\n'));
  // The battlefield: more than a cleared screen, greens of the grass among its colours.
  const picture = web.decodePng(await page.screenshot());
  const cells = web.shrink(picture, 13, 28);
  let green = 0;
  const distinct = new Set();
  for (let i = 0; i < cells.length; i += 3) {
    if (cells[i + 1] > cells[i] + 8 && cells[i + 1] > cells[i + 2] + 8) ++green;
    distinct.add(`${Math.round(cells[i] / 16)},${Math.round(cells[i + 1] / 16)},${Math.round(cells[i + 2] / 16)}`);
  }
  assert.ok(green > 20, `grass in ${green} of ${cells.length / 3} cells`);
  assert.ok(distinct.size > 10, `${distinct.size} colours`);
  await page.context.close();
});

test('a touch on START WAVE starts a wave, and the progress survives a reload', async () => {
  const page = await newPhone();
  await open(page);
  assert.equal((await savedRecord(page)).StartTutorialPassed, false, 'a new player');
  const from = page.lines.length;
  await tapButton(page, 'StartWave');
  await web.waitForLine(page, /PhaseButton STARTED/, { from, timeout: 20000 });
  await web.waitFor('START WAVE gone while the wave runs', async () => !(await web.buttonRect(page, 'StartWave')), { timeout: 20000 });
  // The browser's sound starts with the first tap, as a phone's requires.
  const sound = await web.waitFor('the sound unlocked by the tap', async () => {
    const states = await page.evaluate(() => Module.tolvaneAudioStates());
    return states.length > 0 && states.every((state) => state === 'running') ? states : null;
  }, { timeout: 10000 });
  assert.ok(sound.length > 0, 'OpenAL made an audio context');
  // The player leaves (another app in front): the game saves, and the page copies it to IndexedDB.
  await hide(page);
  assert.equal((await savedRecord(page)).StartTutorialPassed, true, 'the first step is passed');
  await page.bringToFront();
  await page.reload();
  await web.waitForLine(page, /=> IN_GAME/, { from: page.lines.length - 1 });
  // What the game itself kept after the reload: it writes its record again when it is left.
  const reloaded = page.lines.length;
  await hide(page);
  assert.ok(page.lines.slice(reloaded).some((line) => /Data Saved/.test(line)), 'the reloaded game saved');
  assert.equal((await savedRecord(page)).StartTutorialPassed, true, 'the reloaded game went on from the save');
  await page.context.close();
});

// The whole battle in the browser: shots that hit, zombies that fall, a wave level gained. It once
// failed only here, when the compiler's own tail calls lost the values passed to them.
test('a wave started by a touch clears, and the clear survives a reload', async () => {
  const page = await newPhone();
  await seedStorage(page, returningPlayer());
  await open(page);
  assert.equal((await savedRecord(page)).SoldierTable[12], 12, 'the seeded save was loaded');
  const waveBefore = (await progress(page)).VRK_WaveLevel;
  const from = page.lines.length;
  await tapButton(page, 'StartWave');
  await web.waitFor('START WAVE gone while the wave runs', async () => !(await web.buttonRect(page, 'StartWave')), { timeout: 20000 });
  // Cleared: the next wave is offered; a lost tower shows its lose screen instead.
  await web.waitFor('the wave cleared', async () => {
    if (page.lines.slice(from).some((line) => /=> LOSE_SCREEN/.test(line))) throw new Error('the tower fell');
    return web.buttonRect(page, 'StartWave');
  }, { timeout: 120000, every: 1000 });
  await hide(page);
  const cleared = await progress(page);
  assert.ok(cleared.VRK_WaveLevel > waveBefore, `wave level ${cleared.VRK_WaveLevel}, was ${waveBefore}`);
  await page.bringToFront();
  await page.reload();
  await web.waitForLine(page, /=> IN_GAME/, { from: page.lines.length - 1 });
  await hide(page);
  assert.equal((await progress(page)).VRK_WaveLevel, cleared.VRK_WaveLevel);
  await page.context.close();
});

test('hiding the page pauses the game and saves it to the browser storage', async () => {
  const page = await newPhone();
  await open(page);
  await web.waitFor('a few frames', async () => (await web.call(page, 'tolvane_frames')) > 5);
  const storedBefore = await storedSaveTime(page);
  const from = page.lines.length;
  await hide(page);
  assert.ok(page.lines.slice(from).some((line) => /Data Saved/.test(line)), 'the game saved when it was hidden');
  assert.ok((await storedSaveTime(page)) > storedBefore, 'the save in IndexedDB is the new one');
  const framesHidden = await web.call(page, 'tolvane_frames');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await web.call(page, 'tolvane_frames'), framesHidden, 'no frames while hidden');
  await page.bringToFront();
  await web.waitFor('the game back in the foreground', async () => (await web.call(page, 'tolvane_in_background')) === 0);
  await web.waitFor('frames again', async () => (await web.call(page, 'tolvane_frames')) > framesHidden);
  await page.context.close();
});

test('a battle drawn in the browser looks like the desktop\'s OpenGL ES picture of it', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-web-shot-'));
  // The built-in player starts the first wave: zombies walk in and are shot at, under the HUD.
  const battle = ['--autoplay', '--seed', '7', '--frames', '500', '--window', '390x844'];
  const desktopShot = path.join(scratch, 'desktop.png');
  execFileSync(tool('tolvane'), [...battle, '--gles', '--screenshot', desktopShot, '--data-dir', path.join(scratch, 'data')], {
    env: { ...process.env, MESA_GLES_VERSION_OVERRIDE: '3.0', LSAN_OPTIONS: 'detect_leaks=0' },
    stdio: 'ignore',
  });
  const page = await newPhone();
  const query = '?' + [...battle, '--screenshot', '/tmp/browser.png'].map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  const start = Date.now();
  await page.goto(server.url + query);
  await web.waitForLine(page, /screenshot written to/, { timeout: 300000 });
  budgets.screenshotRunMs = Date.now() - start;
  const own = web.decodePng(Buffer.from(await page.evaluate(() => [...Module.FS.readFile('/tmp/browser.png')])));
  const shownBytes = await page.screenshot();
  fs.writeFileSync(path.join(scratch, 'browser.png'), shownBytes);
  const shown = web.decodePng(shownBytes);
  const reference = web.decodePng(fs.readFileSync(desktopShot));
  assert.deepEqual([own.width, own.height], [reference.width, reference.height]);
  // Compared in blocks of 10 x 10 points: the two C libraries' sines and square roots may differ in
  // the last bit, and a zombie may stand a pixel apart; the picture must not.
  const columns = 39, rows = 84;
  const expected = web.shrink(reference, columns, rows);
  for (const [name, picture] of [['the game\'s own picture', own], ['the page as shown', shown]]) {
    const got = web.shrink(picture, columns, rows);
    let total = 0, far = 0;
    for (let i = 0; i < got.length; ++i) {
      const difference = Math.abs(got[i] - expected[i]);
      total += difference;
      if (difference > 24) ++far;
    }
    const mean = total / got.length;
    budgets[`${name === 'the page as shown' ? 'shown' : 'own'}MeanDifference`] = Number(mean.toFixed(2));
    assert.ok(mean < 4, `${name}: mean difference ${mean.toFixed(2)} of 255 (pictures in ${scratch})`);
    assert.ok(far < got.length / 100, `${name}: ${far} block channels differ by more than 24 (pictures in ${scratch})`);
  }
  await page.context.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});
