// The page around the game: the canvas kept at 16:9 in the window, the
// loading bar, touch (and mouse) forwarding to the game's touch input, the
// audio unlock on the first touch, and saving when the page is hidden.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');

  // ------------------------------------------------------------ canvas size
  function fitCanvas() {
    var w = window.innerWidth, h = window.innerHeight;
    if (w / h > 16 / 9) w = Math.round(h * 16 / 9);
    else h = Math.round(w * 9 / 16);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // ------------------------------------------------------------ loading bar
  var progress = { data: [0, 0], wasm: [0, 0] };
  function showProgress() {
    var loaded = progress.data[0] + progress.wasm[0];
    var total = progress.data[1] + progress.wasm[1];
    if (total > 0) fill.style.width = Math.min(100, 100 * loaded / total).toFixed(1) + '%';
  }
  function fail(text) {
    statusLine.textContent = text;
    statusLine.className = 'error';
    loading.classList.remove('gone');
  }

  // Fetches the game's code with a progress count, then hands it to the runtime.
  function instantiateWasm(imports, receive) {
    fetch('handclinic.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('handclinic.wasm: HTTP ' + response.status);
      progress.wasm[1] = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], size = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var bytes = new Uint8Array(size), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(r.value);
          size += r.value.length;
          progress.wasm[0] = size;
          if (progress.wasm[1] < size) progress.wasm[1] = size;
          showProgress();
          return pump();
        });
      }
      return pump();
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (result) {
      receive(result.instance, result.module);
    }).catch(function (err) {
      fail('The game could not be loaded: ' + err.message);
    });
    return {};
  }

  // ------------------------------------------------------------ touches to the game
  // Every touch event goes to the scene object "EventSystem" as the text
  // "id,x,y,timestamp". Positions are the canvas's own pixels with the origin
  // at the bottom left, which is how the game reads screen positions. Browser
  // touch identifiers can be any number, so each finger gets the smallest free
  // small number instead. The mouse counts as one more finger while its
  // button is down, so the game's touch input serves it too.
  var forwarding = false;
  var fingers = new Map();  // browser identifier (or 'mouse') -> { id, x, y }
  function freeId() {
    var used = new Set();
    fingers.forEach(function (f) { used.add(f.id); });
    for (var id = 0; ; ++id) if (!used.has(id)) return id;
  }
  function screenPoint(clientX, clientY) {
    var r = canvas.getBoundingClientRect();
    var x = (clientX - r.left) * canvas.width / r.width;
    var y = canvas.height - (clientY - r.top) * canvas.height / r.height;
    // Two decimals: no exponent notation ever reaches the game.
    return [Math.round(x * 100) / 100, Math.round(y * 100) / 100];
  }
  function send(method, finger, timeStamp) {
    var text = finger.id + ',' + finger.x + ',' + finger.y + ',' + Math.max(0, Math.round(timeStamp || 0));
    Module.ccall('hc_page_message', null, ['string', 'string', 'string'], ['EventSystem', method, text]);
  }
  function update(key, clientX, clientY, method, timeStamp) {
    var f = fingers.get(key);
    if (!f) {
      if (method !== 'OnWebGLTouchStart') return;
      f = { id: freeId(), x: 0, y: 0 };
      fingers.set(key, f);
    }
    var p = screenPoint(clientX, clientY);
    f.x = p[0];
    f.y = p[1];
    if (forwarding) send(method, f, timeStamp);
    if (method === 'OnWebGLTouchEnd' || method === 'OnWebGLTouchCancel') fingers.delete(key);
  }
  function cancelAll(timeStamp) {
    fingers.forEach(function (f) { if (forwarding) send('OnWebGLTouchCancel', f, timeStamp); });
    fingers.clear();
  }
  var methods = { touchstart: 'OnWebGLTouchStart', touchmove: 'OnWebGLTouchMove',
                  touchend: 'OnWebGLTouchEnd', touchcancel: 'OnWebGLTouchCancel' };
  function onTouch(e) {
    unlockAudio();
    var method = methods[e.type];
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      update('t' + t.identifier, t.clientX, t.clientY, method, e.timeStamp);
    }
    // A finger the browser no longer lists lost its end event: end it as canceled.
    var live = new Set();
    for (var j = 0; j < e.touches.length; ++j) live.add('t' + e.touches[j].identifier);
    fingers.forEach(function (f, key) {
      if (key !== 'mouse' && !live.has(key)) {
        if (forwarding) send('OnWebGLTouchCancel', f, e.timeStamp);
        fingers.delete(key);
      }
    });
    e.preventDefault();  // no scrolling, zooming or made-up mouse events
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, onTouch, { passive: false });
  });
  canvas.addEventListener('mousedown', function (e) {
    unlockAudio();
    if (e.button === 0) update('mouse', e.clientX, e.clientY, 'OnWebGLTouchStart', e.timeStamp);
  });
  window.addEventListener('mousemove', function (e) {
    if (fingers.has('mouse')) update('mouse', e.clientX, e.clientY, 'OnWebGLTouchMove', e.timeStamp);
  });
  window.addEventListener('mouseup', function (e) {
    if (e.button === 0 && fingers.has('mouse')) update('mouse', e.clientX, e.clientY, 'OnWebGLTouchEnd', e.timeStamp);
  });
  window.addEventListener('blur', function (e) { cancelAll(e.timeStamp); });
  // A finger held still sends no events; the game drops touches it has not heard
  // of for a few seconds (their end was lost), so held fingers say so twice a second.
  setInterval(function () {
    if (!forwarding) return;
    fingers.forEach(function (f) { send('OnWebGLTouchMove', f, performance.now()); });
  }, 500);

  // ------------------------------------------------------------ audio unlock
  // Browsers start page audio suspended until the first touch, click or key.
  function unlockAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended' && ctx.resume) ctx.resume();
  }
  window.addEventListener('keydown', unlockAudio);

  // ------------------------------------------------------------ page hidden
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') cancelAll(performance.now());
    if (Module.calledRun) Module.ccall('hc_page_visibility', null, ['number'], [document.visibilityState === 'hidden' ? 1 : 0]);
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module.ccall('hc_page_visibility', null, ['number'], [1]);
  });

  // ------------------------------------------------------------ the module
  var args = [];
  var query = new URLSearchParams(window.location.search);
  if (query.get('lang') === 'en' || query.get('lang') === 'zh') args.push('--lang', query.get('lang'));
  window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: instantiateWasm,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    print: function (text) { console.log(text); },
    // The game writes its whole log to stderr; its own prefixes say how bad a line is.
    printErr: function (text) {
      if (/^error: /.test(text)) console.error(text);
      else if (/^warning: /.test(text)) console.warn(text);
      else console.log(text);
    },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    // Called by the game once it wants touches (its touch input starts up).
    hcStartTouches: function () {
      forwarding = true;
      return 1;
    },
    // Called by the game after its first frame is on screen.
    hcFirstFrame: function () {
      window.hcFirstFrameMs = performance.now();
      fill.style.width = '100%';
      loading.classList.add('gone');
      canvas.focus();
    }
  };
  window.addEventListener('error', function (e) { fail('Error: ' + e.message); });
})();
