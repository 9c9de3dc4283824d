// The page's side of the game (linked in front of Emscripten's own JavaScript with --pre-js).
//
// - The game's arguments come from the address: index.html?arg=--seed&arg=7.
// - The game's data lies in the packaged file system under /assets.
// - Saves: SDL's preference folder (/libsdl) is the browser's IndexedDB (IDBFS). It is read
//   before the game starts, and written back after every save (Engine::PersistWrittenFiles), when
//   the page is hidden and when it is left (pagehide). A write asked for while one is under way
//   makes one more after it, so the last state always reaches the storage.
// - Sound: a phone's browser starts every AudioContext suspended until the player touches the
//   page; the first tap, click or key resumes them (not while the page is hidden, where the
//   engine keeps its sound suspended).
// - Safe area: the page's CSS insets (env(safe-area-inset-*)), read from a probe element.

var Module = typeof Module !== 'undefined' ? Module : {};

Module['arguments'] = Module['arguments'] ||
  (typeof location !== 'undefined' ? new URLSearchParams(location.search).getAll('arg') : []);

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  ENV['TOLVANE_ASSETS'] = '/assets';
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('tolvane-saves');
  FS.syncfs(true, function (error) {
    if (error) err('tolvane: the saved game could not be read from the browser storage: ' + error);
    removeRunDependency('tolvane-saves');
  });
});

(function () {
  var writing = false;
  var again = false;
  var waiting = [];
  Module['tolvanePersisted'] = 0;  // copies finished, for the page's tests
  function write() {
    writing = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) err('tolvane: the game could not be saved to the browser storage: ' + error);
      else Module['tolvanePersisted']++;
      if (again) return write();
      writing = false;
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(!error); });
    });
  }
  // Starts a copy to IndexedDB; the promise resolves once a copy that began after this call ends.
  Module['tolvanePersist'] = function () {
    return new Promise(function (resolve) {
      waiting.push(resolve);
      if (typeof FS === 'undefined' || !FS.syncfs || typeof IDBFS === 'undefined') return resolve(false);
      if (writing) again = true;
      else write();
    });
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module['tolvanePersist']();
    });
    window.addEventListener('pagehide', function () { Module['tolvanePersist'](); });
  }
})();

(function () {
  if (typeof window === 'undefined') return;
  var Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  var contexts = [];
  function Tracked(options) {
    var context = new Real(options);
    contexts.push(context);
    return context;
  }
  Tracked.prototype = Real.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  Module['tolvaneAudioStates'] = function () { return contexts.map(function (c) { return c.state; }); };
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function unlock() {
    if (document.visibilityState === 'hidden') return;
    var pending = contexts.filter(function (c) { return c.state === 'suspended'; });
    pending.forEach(function (c) { c.resume(); });
    if (contexts.length > 0 && pending.length === 0) {
      gestures.forEach(function (name) { window.removeEventListener(name, unlock, true); });
    }
  }
  gestures.forEach(function (name) { window.addEventListener(name, unlock, true); });
})();

Module['tolvaneSafeInsets'] = function () {
  var probe = typeof document !== 'undefined' && document.getElementById('safe-area');
  if (!probe) return [0, 0, 0, 0];
  var style = getComputedStyle(probe);
  return ['paddingLeft', 'paddingRight', 'paddingTop', 'paddingBottom'].map(function (side) {
    return parseFloat(style[side]) || 0;
  });
};
