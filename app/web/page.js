// The page around the game (emscripten's --pre-js): the command line from the address, the saved
// data folder in IndexedDB, sound and fullscreen on the first tap, tilt from devicemotion, and
// what tests read back. Runs before the game's runtime; Module is emscripten's.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var args = params.getAll('arg'); // each ?arg= is one argument: ?arg=--seed&arg=5
  var scriptUrl = params.get('script');
  var DATA = '/data';
  var SCRIPT_FILE = '/tmp/page-script.txt';
  var isIOS = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
              (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  var isTouch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
  var has = function (flag) { return args.indexOf(flag) >= 0; };

  // A replay brings its own size, platform and data folder and refuses ours.
  if (!has('--replay')) {
    if (!has('--data-dir')) args.push('--data-dir', DATA);
    if (!has('--size')) {
      args.push('--size', Math.max(320, window.innerWidth) + 'x' + Math.max(180, window.innerHeight));
    }
    if (!has('--platform') && isTouch) args.push('--platform', isIOS ? 'ios' : 'android');
    if (scriptUrl && !has('--script')) args.push('--script', SCRIPT_FILE);
  }
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  var statusText = document.getElementById('status');
  var progress = document.getElementById('progress');
  var loading = document.getElementById('loading');
  var say = function (text) { if (statusText) statusText.textContent = text; };
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && progress) progress.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + '%';
    if (text) say(text.replace(/\s*\(.*\)$/, '…'));
  };
  Module.print = function (line) { console.log(line); };
  Module.printErr = function (line) { console.warn(line); };
  Module.onAbort = function (what) { say('The game stopped: ' + what); if (loading) loading.style.display = 'flex'; };

  // --- The data folder: IndexedDB, read before main, written after each save (debounced) and
  // whenever the page may go away.
  var syncing = false, syncAgain = false, syncTimer = 0;
  Module.hlStorage = { syncs: 0, failures: 0, lastError: '' };
  function reportStorageFailure(err) {
    var name = (err && (err.name || err.message)) || String(err);
    var why = /quota/i.test(name) ? "the browser's storage is full"
                                  : 'the browser would not store it (a private window?)';
    Module.hlStorage.failures++;
    Module.hlStorage.lastError = name;
    if (Module.calledRun) Module.ccall('hl_web_storage_failed', null, ['string'], [why]);
  }
  function syncNow() {
    if (syncTimer) { clearTimeout(syncTimer); syncTimer = 0; }
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.hlStorage.syncs++;
      if (err) reportStorageFailure(err);
      if (syncAgain) { syncAgain = false; syncNow(); }
    });
  }
  function syncSoon() {
    if (syncTimer) clearTimeout(syncTimer);
    syncTimer = setTimeout(syncNow, 400);
  }
  Module.hlSyncNow = syncNow;
  function underData(path) { return typeof path === 'string' && (path === DATA || path.indexOf(DATA + '/') === 0); }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('hl-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('storage: the saved data could not be read: ' + err);
      removeRunDependency('hl-data');
    });
    // Every save ends in a rename over the old file (atomic replace); the event log is appended
    // and closed. Either under the data folder schedules a write to IndexedDB.
    var rename = FS.rename, close = FS.close, unlink = FS.unlink;
    FS.rename = function (from, to) {
      var r = rename.apply(this, arguments);
      if (underData(to)) syncSoon();
      return r;
    };
    FS.close = function (stream) {
      var wrote = stream && underData(stream.path) && (stream.flags & 3) !== 0;
      var r = close.apply(this, arguments);
      if (wrote) syncSoon();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(this, arguments);
      if (underData(path)) syncSoon();
      return r;
    };
    if (scriptUrl) {
      addRunDependency('hl-script');
      fetch(scriptUrl).then(function (answer) {
        if (!answer.ok) throw new Error('status ' + answer.status);
        return answer.text();
      }).then(function (text) {
        FS.writeFile(SCRIPT_FILE, text);
        removeRunDependency('hl-script');
      }).catch(function (err) {
        say('The script ' + scriptUrl + ' could not be fetched: ' + err.message);
        console.warn('script: ' + scriptUrl + ': ' + err.message);
        Module.hlEnded(2);
      });
    }
  });
  Module.onRuntimeInitialized = function () { if (loading) loading.style.display = 'none'; };
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') syncNow(); });
  window.addEventListener('pagehide', syncNow);

  // The game's end (quit, --frames, --seconds): its files stay readable for whoever drives the page.
  Module.hlExitStatus = null;
  Module.hlEnded = function (status) {
    Module.hlExitStatus = status;
    syncNow();
  };
  // A file of the page's file system as base64 (the dump, a screenshot), null when there is none.
  Module.hlReadFile = function (path) {
    try {
      var bytes = FS.readFile(path);
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    } catch (e) {
      return null;
    }
  };

  // --- The first tap: sound may start only on a gesture; a phone goes fullscreen in landscape
  // and, on iOS, asks for the motion sensor.
  function resumeSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  }
  var asked = false;
  function onGesture() {
    resumeSound();
    if (asked) return;
    asked = true;
    if (isTouch) {
      var el = document.documentElement;
      var full = el.requestFullscreen || el.webkitRequestFullscreen;
      if (full) {
        Promise.resolve(full.call(el)).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      }
    }
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });

  // --- Tilt: devicemotion's acceleration with gravity (m/s^2, the device's portrait axes) turned
  // to the screen's axes by the screen's rotation, and to what the game reads: g pointing down
  // the screen, (0,-1,0) held upright.
  var G = 9.80665;
  Module.hlTilt = function (ax, ay, az) {
    if (!Module.calledRun) return;
    var angle = (screen.orientation && typeof screen.orientation.angle === 'number')
                    ? screen.orientation.angle : (window.orientation || 0);
    var r = angle * Math.PI / 180, c = Math.cos(r), s = Math.sin(r);
    var sx = ax * c - ay * s, sy = ax * s + ay * c;
    Module._hl_web_tilt(-sx / G, -sy / G, -az / G);
  };
  window.addEventListener('devicemotion', function (e) {
    var a = e.accelerationIncludingGravity;
    if (!a || a.x === null || a.y === null || a.z === null) return;
    // iOS reports the opposite sign to Android's and the standard's.
    var k = isIOS ? -1 : 1;
    Module.hlTilt(k * a.x, k * a.y, k * a.z);
  });
})();
