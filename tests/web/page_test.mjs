// The page's test: Roomwise in Debian's chromium, driven through its DevTools protocol,
// held against the desktop program run with the same keys on the headless back-end
// (roomwise_key_replay). It checks the main menu's cells and every picture pixel by
// pixel, a line drawn and saved into the browser's storage, the plan loaded again after
// a reload, the download's bytes against the desktop's save, the printout against the
// desktop's export, uploads (kept, refused, or refused by the program's own reader),
// the browser's keys held back, the speaker and the settings file; and it reports the
// figures: the program's size, the time to the main menu, the time from a key to its
// picture.
//
//   node page_test.mjs URL WEB_BUILD_DIR REPLAY ROOMWISE SAMPLE_PLN WORK_DIR
//
// The browser is started here and stopped by its process id; run.sh serves the page.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [url, webBuild, replayTool, roomwise, samplePlan, work] = process.argv.slice(2);
const results = {
  passed: 0,
  failed: 0
};
const figures = {};

function check(name, ok, detail = '') {
  if (ok) {
    results.passed++;
    console.log(`ok: ${name}`);
  } else {
    results.failed++;
    console.log(`FAILED: ${name}${detail ? ': ' + detail : ''}`);
  }
}

// --- The desktop's side ---------------------------------------------------------------

// Runs the desktop program with the keys in dir; what its screen showed at the end.
function replay(dir, keys) {
  fs.mkdirSync(dir, {recursive: true});
  const out = fs.mkdtempSync(path.join(work, 'shown-'));
  execFileSync(replayTool, [out, ...keys], {cwd: dir});
  return {
    cells: fs.readFileSync(path.join(out, 'cells')),
    picture: fs.readFileSync(path.join(out, 'picture.rgba')),
    mode: fs.readFileSync(path.join(out, 'mode'), 'utf8'),
  };
}

function freshDir(name, files = {}) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, {recursive: true});
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), bytes);
  return dir;
}

// A PNG's header, palette and pixel rows (inflated), which is what two writers of the
// same picture share whatever their compressors.
// A PNG's dots as ink (1) or paper (0), row by row, whatever its colour type and depth:
// the page writes an indexed picture, the desktop a one-bit grey one.
function pngContent(bytes) {
  const chunks = {IDAT: []};
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IDAT')
      chunks.IDAT.push(data);
    else
      chunks[type] = data;
    at += 12 + length;
  }
  const width = chunks.IHDR.readUInt32BE(0), height = chunks.IHDR.readUInt32BE(4);
  const depth = chunks.IHDR[8], colour = chunks.IHDR[9];
  const raw = zlib.inflateSync(Buffer.concat(chunks.IDAT));
  const stride = Math.ceil(width * depth / 8), bpp = Math.max(1, depth / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const left = i >= bpp ? rows[y * stride + i - bpp] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= bpp ? rows[(y - 1) * stride + i - bpp] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      if (filter === 2) predicted = up;
      if (filter === 3) predicted = (left + up) >> 1;
      if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + i] = (x + predicted) & 0xFF;
    }
  }
  const dots = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const bit = x * depth, byte = rows[y * stride + (bit >> 3)];
      const value = depth === 8 ? byte : (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      const grey = colour === 3 ? chunks.PLTE[value * 3] : value * (255 / ((1 << depth) - 1));
      dots[y * width + x] = grey < 128 ? 1 : 0;
    }
  }
  return {width, height, dots};
}

// --- The page's side ------------------------------------------------------------------

// A key as puppeteer names it, for each key name the replay knows.
const kPageKeys = {
  Esc: 'Escape',
  Enter: 'Enter',
  Tab: 'Tab',
  Backspace: 'Backspace',
  Space: 'Space',
  Home: 'Home',
  Up: 'ArrowUp',
  PgUp: 'PageUp',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  End: 'End',
  Down: 'ArrowDown',
  PgDn: 'PageDown',
  Ins: 'Insert',
  Del: 'Delete',
};

// Types the keys as the replay does: each once the program waits for one.
async function typeKeys(page, keys) {
  for (const k of keys) {
    let m;
    if (kPageKeys[k]) {
      await page.keyboard.press(kPageKeys[k]);
    } else if (/^F([0-9]+)$/.test(k)) {
      await page.keyboard.press(k);
    } else if ((m = /^Pad([0-9])$/.exec(k))) {
      await page.keyboard.press('Numpad' + m[1]);
    } else if ((m = /^(Alt|Ctrl)\+(F10|[A-Z])$/.exec(k))) {
      const modifier = m[1] === 'Alt' ? 'Alt' : 'Control';
      await page.keyboard.down(modifier);
      await page.keyboard.press(m[2].length === 1 ? 'Key' + m[2] : m[2]);
      await page.keyboard.up(modifier);
    } else {
      for (const c of k) {
        await page.keyboard.press(c);
        await idle(page);
      }
      continue;
    }
    await idle(page);
  }
}

// Waits until the program has taken every key and waits for the next.
async function idle(page) {
  await page.waitForFunction(
      () => roomwise.waiting && roomwise.queue.length === 0, {timeout: 20000, polling: 20});
}

async function shown(page) {
  return page
      .evaluate(() => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
        let text = '';
        for (let i = 0; i < data.length; i += 32768) {
          text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
        }
        return {
          cells: Array.from(roomwise.cells),
          picture: btoa(text),
          mode: roomwise.graphics ? 'graphics' : 'text'
        };
      })
      .then((s) => ({
              cells: Buffer.from(s.cells),
              picture: Buffer.from(s.picture, 'base64'),
              mode: s.mode
            }));
}

// Where two pictures differ: how many pixels, and the first.
function pictureDifference(a, b) {
  let count = 0, first = null;
  for (let i = 0; i < a.length; i += 4) {
    if (a.readUInt32LE(i) !== b.readUInt32LE(i)) {
      if (first === null) first = `(${(i / 4) % 640}, ${Math.floor(i / 4 / 640)})`;
      count++;
    }
  }
  return count === 0 ? '' : `${count} pixels differ, the first at ${first}`;
}

async function expectSame(page, name, desktop) {
  const s = await shown(page);
  check(
      `${name}: the screen's mode is the desktop's`, s.mode === desktop.mode,
      `${s.mode} against ${desktop.mode}`);
  check(`${name}: the text cells are the desktop's`, s.cells.equals(desktop.cells));
  const difference = s.picture.length === desktop.picture.length ?
      pictureDifference(s.picture, desktop.picture) :
      'pictures of different sizes';
  check(`${name}: the picture is the desktop's, pixel for pixel`, difference === '', difference);
}

// Types the keys, then holds the screen against the desktop program's after the same keys
// in a folder that holds the files.
let folders = 0;
async function typeAndCompare(page, name, files, keys) {
  await typeKeys(page, keys);
  await expectSame(page, name, replay(freshDir(`keys-${++folders}`, files), keys));
}

// Downloads the browser has finished, by name: a file of the name is there from the start,
// empty until the download completes.
const finishedDownloads = new Set();

async function waitForDownload(folder, name) {
  for (let i = 0; i < 200; i++) {
    if (finishedDownloads.has(name)) return fs.readFileSync(path.join(folder, name));
    await new Promise((r) => setTimeout(r, 50));
  }
  return null;
}

async function openPage(page) {
  await page.goto(url, {waitUntil: 'load'});
  await idle(page);
  return page.evaluate(() => roomwise.firstShown);
}

async function upload(page, file) {
  const before = await page.evaluate(() => document.getElementById('status').textContent);
  const input = await page.$('#upload');
  await input.uploadFile(file);
  await page.waitForFunction(
      (b) => document.getElementById('status').textContent !== b, {timeout: 10000}, before);
  return page.evaluate(() => document.getElementById('status').textContent);
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

// --- The browser ----------------------------------------------------------------------

async function startBrowser() {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${path.join(work, 'profile')}`, '--remote-debugging-port=0',
    '--window-size=1400,1000', 'about:blank'
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser =
      spawn(process.env.CHROMIUM || 'chromium', args, {stdio: ['ignore', 'ignore', 'pipe']});
  fs.writeFileSync(path.join(work, 'browser.pid'), String(browser.pid));
  const endpoint = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start: ' + said)), 30000);
    browser.stderr.on('data', (d) => {
      said += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    browser.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${said}`)));
  });
  return {process: browser, endpoint};
}

async function stopBrowser(browser) {
  const ended = new Promise((resolve) => browser.process.once('exit', resolve));
  process.kill(browser.process.pid, 'SIGTERM');
  const timer = setTimeout(() => process.kill(browser.process.pid, 'SIGKILL'), 5000);
  await ended;
  clearTimeout(timer);
}

// --- The checks -----------------------------------------------------------------------

async function run(page, downloads) {
  const wasm = fs.readFileSync(path.join(webBuild, 'roomwise.wasm'));
  figures['roomwise.wasm, gzip -9'] = `${zlib.gzipSync(wasm, {level: 9}).length} bytes`;

  figures['main menu shown, from the page\'s start'] = `${(await openPage(page)).toFixed(0)} ms`;
  await expectSame(page, 'the main menu', replay(freshDir('menu'), []));

  // A click on the main menu's item 2 (load), which stands in column 40 of row 15,
  // chooses it as its key does: the screen is no longer the main menu but the one the
  // key 2 gives.
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, k: r.width / 640};
  });
  const menu = await shown(page);
  await page.mouse.click(box.left + (39 * 8 + 4) * box.k, box.top + (40 + 14 * 16 + 8) * box.k);
  await idle(page);
  const clicked = await shown(page);
  await openPage(page);
  await typeKeys(page, ['2']);
  const typed = await shown(page);
  check(
      'a click on the main menu\'s item 2 chooses it as its key does',
      clicked.mode === 'text' && clicked.cells.equals(typed.cells) &&
          !clicked.cells.equals(menu.cells));
  await openPage(page);

  // A line drawn with the number pad and saved as HOUSE.
  const draw = [
    '1', 'Esc', 'L', ...Array(12).fill('Pad6'), ...Array(5).fill('Pad2'), 'L', 'Alt+S', 'HOUSE',
    'Enter'
  ];
  const saved = freshDir('saved');
  const stores = await page.evaluate(() => roomwise.stores);
  await typeKeys(page, draw);
  await expectSame(page, 'a line drawn and saved', replay(saved, draw));
  await page.waitForFunction((n) => roomwise.stores > n, {timeout: 10000}, stores);
  const plan = fs.readFileSync(path.join(saved, 'HOUSE.PLN'));
  const kept = await page.evaluate(() => Array.from(roomwise.storedFile('/plans/HOUSE.PLN') || []));
  check(
      'the saved plan is in the browser\'s storage as the desktop saves it',
      Buffer.from(kept).equals(plan));
  const timings =
      await page.evaluate(() => ({shown: roomwise.keyToShown, frame: roomwise.keyToFrame}));
  figures['key to picture shown: median, most'] =
      `${median(timings.shown).toFixed(1)} ms, ${Math.max(...timings.shown).toFixed(1)} ms`;
  figures['key to the next frame painted: median, most'] =
      `${median(timings.frame).toFixed(1)} ms, ${Math.max(...timings.frame).toFixed(1)} ms`;

  await page.click('#download');
  const downloaded = await waitForDownload(downloads, 'HOUSE.PLN');
  check(
      'Download gives the desktop program\'s save byte for byte',
      downloaded !== null && downloaded.equals(plan));

  // The plan comes back from the browser's storage after a reload.
  figures['main menu shown after a reload'] = `${(await openPage(page)).toFixed(0)} ms`;
  const load = ['2', 'HOUSE', 'Enter'];
  await typeAndCompare(page, 'the plan loaded after a reload', {'HOUSE.PLN': plan}, load);

  // The browser's own uses of these keys are held back: F5 would reload the page.
  await page.evaluate(() => {
    window.heldBack = [];
    window.addEventListener('keydown', (e) => heldBack.push([e.code, e.defaultPrevented]));
    window.stillHere = true;
  });
  const held = ['F1', 'Esc', 'Tab', 'Backspace', 'Ctrl+F10', 'Esc', 'F5'];
  await typeKeys(page, held);
  await page.keyboard.press('Alt');
  await idle(page);
  const seen = await page.evaluate(() => ({keys: heldBack, here: window.stillHere === true}));
  const loose = seen.keys.filter(([, prevented]) => !prevented).map(([code]) => code);
  const codes = new Set(seen.keys.map(([code]) => code));
  check(
      'F1, F5, Alt, Ctrl-F10, Backspace and Tab are held back from the browser',
      ['F1', 'F5', 'AltLeft', 'ControlLeft', 'F10', 'Backspace',
       'Tab'].every((c) => codes.has(c)) &&
          loose.length === 0,
      `not held back: ${loose}`);
  check('F5 did not reload the page', seen.here);
  await expectSame(
      page, 'those keys as the program takes them',
      replay(freshDir('held', {'HOUSE.PLN': plan}), [...load, ...held]));

  // Alt-P: the printout as a PNG page, the same as the desktop's export of the plan.
  await openPage(page);
  await typeKeys(page, [...load, 'Alt+P', '2']);
  const printout = await waitForDownload(downloads, 'HOUSE.png');
  const exported = path.join(work, 'export.png');
  execFileSync(
      roomwise,
      ['export', '--scale', 'scaled', '--dpi', '150', path.join(saved, 'HOUSE.PLN'), exported]);
  const a = printout && pngContent(printout), b = pngContent(fs.readFileSync(exported));
  check(
      'Alt-P offers the printout, the desktop export\'s page dot for dot',
      a !== null && a.width === b.width && a.height === b.height && a.dots.equals(b.dots));
  check(
      'after the printout the drawing screen is back',
      await page.evaluate(() => roomwise.graphics));

  // The speaker: an empty name on the file screen beeps.
  await openPage(page);
  const beep = ['2', 'H', 'Backspace', 'Enter'];
  await typeKeys(page, beep);
  const tones = await page.evaluate(() => roomwise.tones);
  check('the speaker sounds the beep and falls silent', tones.join() === '900,0', `tones ${tones}`);
  await expectSame(
      page, 'the file screen after the beep', replay(freshDir('beep', {'HOUSE.PLN': plan}), beep));

  // Uploads: a plan is kept and loads; other names and sizes are refused; a file that is
  // no plan is kept, and refused by the program's own reader.
  await openPage(page);
  const sample = fs.readFileSync(samplePlan);
  const junk = Buffer.from('not a plan at all, only words');
  const uploads = [
    ['sample.pln', sample], ['notes.txt', sample], ['BIG.PLN', Buffer.alloc(702 * 83 + 1)],
    ['JUNK.PLN', junk]
  ];
  const said = {};
  for (const [name, bytes] of uploads) {
    fs.writeFileSync(path.join(work, name), bytes);
    said[name] = await upload(page, path.join(work, name));
  }
  const files = await page.evaluate(() => roomwise.storedFiles('/plans'));
  check(
      'an uploaded plan is kept under its name in capitals',
      files.includes('SAMPLE.PLN') && /kept/.test(said['sample.pln']), said['sample.pln']);
  check(
      'an upload that is no plan file\'s name is refused',
      !files.some((f) => /notes/i.test(f)) && /not a plan file's name/.test(said['notes.txt']),
      said['notes.txt']);
  check(
      'an upload larger than any plan is refused',
      !files.includes('BIG.PLN') && /larger than any plan/.test(said['BIG.PLN']), said['BIG.PLN']);
  await typeAndCompare(
      page, 'the uploaded plan loaded', {'SAMPLE.PLN': sample}, ['2', 'SAMPLE', 'Enter']);
  await openPage(page);
  await typeAndCompare(
      page, 'an upload that is no plan, refused by the program\'s reader', {'JUNK.PLN': junk},
      ['2', 'JUNK', 'Enter']);

  // Printer settings saved as the defaults are kept in the browser's settings file.
  await openPage(page);
  const settingsStores = await page.evaluate(() => roomwise.stores);
  await typeKeys(page, ['4', '1', '2', 'Y']);
  await page.waitForFunction((n) => roomwise.stores > n, {timeout: 10000}, settingsStores);
  await openPage(page);
  const block = await page.evaluate(
      () => Array.from((roomwise.storedFile('/settings/ROOMWISE.SET') || []).slice(8, 11)));
  check(
      'saved printer settings outlast a reload in the browser\'s settings file',
      block.join() === '1,2,2', `printer block ${block}`);

  // Esc on the main menu ends the program: the farewell stays on the screen, and the page
  // says that the program has ended.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => roomwise.exitCode !== null, {timeout: 10000});
  const end = await page.evaluate(() => ({
                                    code: roomwise.exitCode,
                                    cells: Array.from(roomwise.cells),
                                    said: document.getElementById('status').textContent,
                                  }));
  const screenText = String.fromCharCode(...end.cells.filter((_, i) => i % 2 === 0));
  check(
      'Esc on the main menu ends the program with the farewell on the screen',
      end.code === 0 && screenText.includes('Thank you for using Roomwise') &&
          /has ended/.test(end.said),
      `exit code ${end.code}, ${end.said}`);
}

fs.mkdirSync(work, {recursive: true});
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads, {recursive: true});
const browser = await startBrowser();
let connection = null;
try {
  connection = await puppeteer.connect(
      {browserWSEndpoint: browser.endpoint, defaultViewport: {width: 1400, height: 1000}});
  const session = await connection.target().createCDPSession();
  const names = new Map();
  session.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
  session.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed') finishedDownloads.add(names.get(e.guid));
  });
  await session.send(
      'Browser.setDownloadBehavior',
      {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  const page = await connection.newPage();
  page.on('pageerror', (e) => check('the page runs without a script error', false, e.message));
  await run(page, downloads);
} catch (e) {
  check('the test ran to its end', false, e.stack || String(e));
} finally {
  if (connection) connection.disconnect();
  await stopBrowser(browser);
}
for (const [what, value] of Object.entries(figures)) console.log(`figure: ${what}: ${value}`);
console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
