// The page's half of the browser backend (platform/web/web.h says what each function does).
mergeInto(LibraryManager.library, {
  $quorbPage: {
    context: null,
    audio: null,
    sounds: {},
    playing: null,
    // Our texts are Latin-1, a byte a character.
    latin1: function(ptr) {
      var s = '';
      for (var i = ptr; HEAPU8[i]; ++i) s += String.fromCharCode(HEAPU8[i]);
      return s;
    },
    canvas: function() { return document.getElementById('canvas'); },
  },

  // The canvas is the view in device pixels, laid over it in CSS pixels; a new size clears it
  // to the desktop's colour until the game draws again.
  quorbWebDesktopSize__deps: ['$quorbPage'],
  quorbWebDesktopSize: function(width, height) {
    var canvas = quorbPage.canvas();
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * ratio));
    var h = Math.max(1, Math.round(window.innerHeight * ratio));
    if (canvas.width != w || canvas.height != h) {
      canvas.width = w;
      canvas.height = h;
      quorbPage.context = null;
    }
    canvas.style.width = (w / ratio) + 'px';
    canvas.style.height = (h / ratio) + 'px';
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  quorbWebClear__deps: ['$quorbPage'],
  quorbWebClear: function() {
    var canvas = quorbPage.canvas();
    var context = quorbPage.context || (quorbPage.context = canvas.getContext('2d', {alpha: false}));
    context.fillStyle = '#008080';
    context.fillRect(0, 0, canvas.width, canvas.height);
  },

  quorbWebDesktopPoint__deps: ['$quorbPage'],
  quorbWebDesktopPoint__sig: 'vddii',
  quorbWebDesktopPoint: function(clientX, clientY, x, y) {
    var canvas = quorbPage.canvas();
    var r = canvas.getBoundingClientRect();
    var sx = r.width > 0 ? canvas.width / r.width : 1, sy = r.height > 0 ? canvas.height / r.height : 1;
    HEAP32[x >> 2] = Math.floor((clientX - r.left) * sx);
    HEAP32[y >> 2] = Math.floor((clientY - r.top) * sy);
  },

  quorbWebShow__deps: ['$quorbPage'],
  quorbWebShow: function(rgba, width, height, x, y, w, h) {
    if (!quorbPage.context) quorbPage.context = quorbPage.canvas().getContext('2d', {alpha: false});
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    quorbPage.context.putImageData(pixels, 0, 0, x, y, w, h);
    if (Module.quorbShown) { var shown = Module.quorbShown; Module.quorbShown = null; shown(); }
  },

  quorbWebSetTitle__deps: ['$quorbPage'],
  quorbWebSetTitle: function(text) { document.title = quorbPage.latin1(text); },

  // Audio may start once the page has had a click or a key. Between sounds the audio context
  // is suspended, so an idle page spends nothing on mixing silence.
  quorbWebGesture__deps: ['$quorbPage'],
  quorbWebGesture: function() {
    if (quorbPage.unlocked || quorbPage.unlocking) return;
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var audio = quorbPage.audio || (quorbPage.audio = new Context());
      quorbPage.unlocking = true;
      audio.resume().then(function() {
        quorbPage.unlocking = false;
        quorbPage.unlocked = true;
        if (!quorbPage.playing) audio.suspend();
      }, function() { quorbPage.unlocking = false; });
    } catch (e) {
      quorbPage.audio = null; // no sound on this page; the game plays on silently
    }
  },

  // Each sound is decoded once, the first time it plays; a newer sound wins over one that is
  // still being decoded, and cuts off the one that plays.
  quorbWebPlaySound__deps: ['$quorbPage'],
  quorbWebPlaySound: function(name, wav, size) {
    var audio = quorbPage.audio;
    if (!audio || !quorbPage.unlocked) return;
    var key = UTF8ToString(name);
    var ticket = {};
    quorbPage.wanted = ticket;
    function play(buffer) {
      if (quorbPage.wanted !== ticket || !buffer) return;
      if (quorbPage.playing) { try { quorbPage.playing.stop(); } catch (e) {} }
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.onended = function() {
        if (quorbPage.playing !== source) return;
        quorbPage.playing = null;
        audio.suspend();
      };
      quorbPage.playing = source;
      quorbPage.played = (quorbPage.played || 0) + 1;
      Module.quorbSoundsPlayed = quorbPage.played;
      audio.resume();
      source.start();
    }
    var known = quorbPage.sounds[key];
    if (known) { play(known); return; }
    var bytes = HEAPU8.slice(wav, wav + size).buffer;
    audio.decodeAudioData(bytes).then(function(buffer) {
      quorbPage.sounds[key] = buffer;
      play(buffer);
    }, function() {});
  },

  // A save's fsync waits until the browser's storage holds the folder, so a full or refused
  // storage is a failed save, as a full disk is. While the page goes away or is hidden there is
  // no waiting: the page's own journal (pre.js) stores everything at once then.
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$FS', '$Asyncify'],
  fd_sync: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    var mount = stream.node.mount;
    if (Module.quorbLeaving || Module.quorbSavingNow || Module.quorbMovie || !mount.type.syncfs) return 0;
    return Asyncify.handleSleep(function(wakeUp) {
      mount.type.syncfs(mount, false, function(err) {
        if (err && Module.quorbStoreFailed) Module.quorbStoreFailed(err);
        wakeUp(err ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },

  // A game that has ended lets another tab have the game.
  quorbWebGameEnded: function(code) {
    if (Module.quorbReleaseTab) Module.quorbReleaseTab();
    if (Module.quorbChannel) Module.quorbChannel.close();
    if (Module.quorbGameEnded) Module.quorbGameEnded(code);
  },

  quorbWebWake: function() { if (Module.quorbWakeUp) Module.quorbWakeUp(); },

  quorbWebTextFocus: function(focused) {
    Module.quorbTextFocus = !!focused;
    if (Module.quorbTextFocusChanged) Module.quorbTextFocusChanged(!!focused);
  },

  quorbWebOpenPage: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },

  quorbWebCopy: function(text) {
    var copied = UTF8ToString(text);
    Module.quorbCopied = copied;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(copied).catch(function() {});
    } catch (e) {}
  },
});
