// The module's half of the page, carried inside salon.js (--pre-js): the data folder in
// the browser's storage, the calls of platform/web/WebPage.cpp into the page, and
// salonGame, the page's way into the game (index.html, the tests in tests/web/).

// The game decodes its own pictures and sounds; without these the browser would decode
// every PNG and WAV of the assets at start, for nothing.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;

// /data is IndexedDB (Emscripten's IDBFS): mounted and read back before main() runs.
Module.salonStorage = 'loading';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('salon-data');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('salon: the browser keeps no data for this page (' + err + '): nothing of this run is kept');
    }
    Module.salonStorage = err ? 'none' : 'indexeddb';
    removeRunDependency('salon-data');
  });
});

var salonSync = { running: false, again: false, writes: 0, waiting: [] };

// Writes /data through to IndexedDB; one write at a time, and one more after it when
// something asked meanwhile.
Module.salonSaveData = function () {
  if (Module.salonStorage !== 'indexeddb') return;
  if (salonSync.running) {
    salonSync.again = true;
    return;
  }
  salonSync.running = true;
  FS.syncfs(false, function (err) {
    salonSync.running = false;
    salonSync.writes++;
    if (err) console.warn('salon: the game\'s data could not be written to the browser\'s storage: ' + err);
    if (salonSync.again) {
      salonSync.again = false;
      Module.salonSaveData();
      return;
    }
    var waiting = salonSync.waiting;
    salonSync.waiting = [];
    waiting.forEach(function (done) { done(); });
  });
};

var salonGame = {
  // What the game told the page, by key (web::Report): "firstFrame", "script", "bench".
  reports: {},
  // Asks the game (web::Answer): "dump", "button", "scene"; answers a text.
  call: function (name, argument) {
    return ccall('salon_web_call', 'string', ['string', 'string'], [name, argument || '']);
  },
  // A file of the module's file system, whole (null when there is none).
  bytes: function (path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  },
  base64: function (path) {
    var b = salonGame.bytes(path);
    if (b === null) return null;
    var text = '';
    for (var i = 0; i < b.length; i += 0x8000) text += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
    return btoa(text);
  },
  text: function (path) {
    var b = salonGame.bytes(path);
    return b === null ? null : new TextDecoder().decode(b);
  },
  list: function (folder) {
    try {
      return FS.readdir(folder).filter(function (n) { return n !== '.' && n !== '..'; });
    } catch (e) {
      return null;
    }
  },
  // Resolves once every write of the data folder asked for so far is in the browser's
  // storage.
  stored: function () {
    return new Promise(function (resolve) {
      if (!salonSync.running) resolve(salonSync.writes);
      else salonSync.waiting.push(function () { resolve(salonSync.writes); });
    });
  },
  storage: function () { return Module.salonStorage; },
  // The module's memory: WebAssembly memory only grows, so this is its peak too.
  memoryBytes: function () { return HEAP8.length; },
};
Module.salonGame = salonGame;
if (typeof window !== 'undefined') window.salonGame = salonGame;

Module.salonReport = function (key, json) {
  var value = JSON.parse(json);
  salonGame.reports[key] = value;
  window.dispatchEvent(new CustomEvent('salon-' + key, { detail: value }));
};

// The photo offered for download (an empty path takes the offer back).
Module.salonOffer = function (path, name) {
  window.dispatchEvent(new CustomEvent('salon-photo', { detail: { path: path, name: name } }));
};

// The page hidden: the game saves (a phone's game does as it goes to the background).
(function () {
  function hidden() {
    if (runtimeInitialized && document.visibilityState === 'hidden') salonGame.call('page hidden');
  }
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', function () {
    if (runtimeInitialized) salonGame.call('page hidden');
  });
})();
