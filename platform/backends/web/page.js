// The page around the program; web_backend.cpp is its other half. Here: the canvas at a
// whole-number scale, the browser's key events queued for the program, the speaker, the
// browser's storage, and the buttons beside the canvas ("Open a plan", "Download").
// Built into the program's script (emcc --pre-js), so it shares the module's scope
// (HEAPU8, FS, IDBFS and the program's exports).
Module.roomwisePage = (function() {
  const kWidth = 640, kHeight = 480;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const status = document.getElementById('status');

  const page = {
    backend: 0,       // the program's back-end, for the page's requests; 0 when none
    queue: [],        // key events the program has not taken yet
    wake: null,       // ends the program's wait for a key
    waiting: false,   // the program waits for a key and none is queued
    cells: null,      // the text cells as last shown, for the page's test
    graphics: false,  // the last picture was the graphics screen
    presents: 0,
    stores: 0,  // times the storage was written back
    tones: [],  // the last frequencies asked of the speaker (0: silence)
    downloads: [],
    exitCode: null,
    firstShown: null,  // when the first picture was shown, in ms from the page's start
    keyToShown: [],    // for each key that changed the picture: ms until it was shown
    keyToFrame: [],    // ... and until the browser's next frame after that
  };
  let keyTime = null;

  function say(text) {
    status.textContent = text;
  }

  // The largest whole-number scale at which the screen fits beside the panel.
  function fit() {
    const panel = document.getElementById('panel');
    const room_w = window.innerWidth - panel.offsetWidth - 32, room_h = window.innerHeight - 16;
    const k = Math.max(1, Math.floor(Math.min(room_w / kWidth, room_h / kHeight)));
    canvas.style.width = kWidth * k + 'px';
    canvas.style.height = kHeight * k + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  page.show = function(pixels, cells, graphics) {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, kWidth * kHeight * 4);
    context.putImageData(new ImageData(data, kWidth, kHeight), 0, 0);
    page.cells = HEAPU8.slice(cells, cells + 80 * 25 * 2);
    page.graphics = graphics !== 0;
    page.presents++;
    const now = performance.now();
    if (page.firstShown === null) {
      page.firstShown = now;
      say('');
    }
    if (keyTime !== null) {
      const since = keyTime;
      keyTime = null;
      page.keyToShown.push(now - since);
      requestAnimationFrame(() => page.keyToFrame.push(performance.now() - since));
    }
  };

  // The speaker: a square wave that runs all the time, heard while its gain is up. A
  // browser lets sound start only after the user did something, so it starts at the
  // first key; until then, and where there is no sound, the speaker is silent.
  let audio = null;
  function startAudio() {
    if (audio === null) {
      try {
        const ac = new AudioContext();
        const oscillator = ac.createOscillator();
        const gain = ac.createGain();
        oscillator.type = 'square';
        gain.gain.value = 0;
        oscillator.connect(gain).connect(ac.destination);
        oscillator.start();
        audio = {ac, oscillator, gain};
      } catch (e) {
        audio = undefined;
      }
    }
    if (audio && audio.ac.state === 'suspended') audio.ac.resume();
  }
  page.sound = function(hz) {
    page.tones.push(hz);
    if (page.tones.length > 100) page.tones.shift();
    if (!audio) return;
    const t = audio.ac.currentTime;
    if (hz > 0) audio.oscillator.frequency.setValueAtTime(Math.min(hz, audio.ac.sampleRate / 2), t);
    audio.gain.gain.setValueAtTime(hz > 0 ? 0.2 : 0, t);
  };

  // Keys. F11 and F12 stay the browser's (full screen, its tools); every other key is the
  // program's while the canvas has the focus, so the browser's own uses of F1, F5, Alt,
  // Ctrl-F10, Backspace and Tab are held back.
  function onKey(e) {
    if (e.code === 'F11' || e.code === 'F12') return;
    e.preventDefault();
    startAudio();
    const flags = (e.type === 'keydown' ? 1 : 0) | (e.shiftKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
        (e.altKey ? 8 : 0) | (e.getModifierState('AltGraph') ? 16 : 0) | (e.repeat ? 32 : 0);
    page.queue.push({code: e.code, key: e.key, flags, time: performance.now()});
    if (page.wake) page.wake();
  }
  canvas.addEventListener('keydown', onKey);
  canvas.addEventListener('keyup', onKey);
  canvas.addEventListener('pointerdown', () => canvas.focus());
  // The pointer: queued beside the keys (flag 64), its place in the 640 x 480 picture's
  // pixels, as PointerAction numbers them: 0 move, 1 left press, 2 right press, 3 wheel
  // up, 4 wheel down. A left press's clicks are the browser's count (2: a double click);
  // a wheel's are its notches.
  function queuePointer(e, pointer, clicks) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * kWidth / r.width);
    const y = Math.floor((e.clientY - r.top) * kHeight / r.height);
    page.queue.push({pointer, x, y, clicks, flags: 64, time: performance.now()});
    if (page.wake) page.wake();
  }
  canvas.addEventListener('mousemove', (e) => queuePointer(e, 0, 0));
  canvas.addEventListener('mousedown', (e) => {
    if (e.button === 0 || e.button === 2) queuePointer(e, e.button === 0 ? 1 : 2, e.detail || 1);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.deltaY === 0) return;
    const notches = e.deltaMode === 0 ? Math.max(1, Math.round(Math.abs(e.deltaY) / 100)) : 1;
    queuePointer(e, e.deltaY < 0 ? 3 : 4, notches);
  }, {passive: false});
  page.hidePointer = function(hidden) {
    canvas.style.cursor = hidden ? 'none' : '';
  };

  page.takeKey = function() {
    const e = page.queue.shift();
    if (!e) return null;
    keyTime = e.time;
    return e;
  };
  page.keyQueued = function() {
    if (page.queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      page.waiting = true;
      page.wake = () => {
        page.waiting = false;
        page.wake = null;
        resolve();
      };
    });
  };

  // The browser's storage. Writes go one after the other: the program's and an upload's.
  let storing = Promise.resolve();
  page.openStorage = function(folders) {
    for (const folder of folders) {
      if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
    }
    return new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) say('This browser keeps no files: plans last only as long as the page.');
      resolve(error ? 0 : 1);
    }));
  };
  page.store = function() {
    storing = storing.then(() => new Promise((resolve) => FS.syncfs(false, (error) => {
                             if (error) {
                               say('The browser did not keep the last change.');
                             } else {
                               page.stores++;
                             }
                             resolve();
                           })));
    return storing;
  };

  page.download = function(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], {type}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    page.downloads.push(name);
    say(name + ' downloaded.');
  };

  // What the browser keeps, for the page's test: a folder's files, and one file's bytes
  // (null when it is not there).
  page.storedFiles = (folder) => FS.readdir(folder).filter((n) => n !== '.' && n !== '..');
  page.storedFile = (file) => (FS.analyzePath(file).exists ? FS.readFile(file) : null);

  page.attach = function(backend) {
    page.backend = backend;
  };
  page.ended = function(code) {
    page.exitCode = code;
    say('Roomwise has ended. Reload the page to start it again; the plans stay.');
  };

  // A C string for one of the program's requests; the caller frees it.
  function cString(text) {
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  }

  const upload = document.getElementById('upload');
  document.getElementById('open').addEventListener('click', () => upload.click());
  upload.addEventListener('change', async () => {
    const file = upload.files[0];
    upload.value = '';
    canvas.focus();
    if (!file || !page.backend) return;
    if (file.size > _roomwise_upload_limit(page.backend)) {
      say(file.name + ' is larger than any plan.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = cString(file.name);
    const data = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, data);
    const refusal = UTF8ToString(_roomwise_keep_upload(page.backend, name, data, bytes.length));
    _free(data);
    _free(name);
    if (refusal) {
      say(file.name + ' ' + refusal + '.');
      return;
    }
    await page.store();
    say(file.name + ' is kept in this browser: load it with 2 on the main menu, or Alt-L.');
  });

  document.getElementById('download').addEventListener('click', () => {
    canvas.focus();
    const name = page.backend ? UTF8ToString(_roomwise_current_plan_file(page.backend)) : '';
    if (!name) {
      say(page.exitCode !== null ? 'Roomwise has ended: reload the page to download a plan.' :
                                   'Save the plan first (Alt-S), then download it.');
      return;
    }
    page.download(name, FS.readFile(name), 'application/octet-stream');
  });

  canvas.focus();
  return page;
})();
window.roomwise = Module.roomwisePage;
