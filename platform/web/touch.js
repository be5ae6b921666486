// Touch as the mouse, and the phone's keyboard for the game's text boxes.
//
// A tap is a left click: pressed where the finger came down, released where it lifted. A finger
// held still for LONG_PRESS_MS is a right click instead, never a left one as well; a ring fills
// round the finger meanwhile, so the player sees when it turns. A finger that moves further than
// SLOP CSS pixels before that is a left press that drags (a caption, a list's thumb). A second
// finger down soon after the first, both lifted without moving, is a right click where the first
// came down. The "right click" button arms the next touch to be a right click. The ring is an
// element above the canvas: the game's pixels, which the puzzles read, never hold it.
//
// While a game text box has the focus, a touch gives the browser's focus to a hidden text field
// so the phone shows its keyboard; what it types reaches the game as a keyboard's keys would.
(function() {
  var LONG_PRESS_MS = 500, SLOP = 8, SECOND_FINGER_MS = 400;
  var canvas = document.getElementById('canvas');
  var typing = document.getElementById('typing');
  var ring = document.getElementById('ring');
  var toggle = document.getElementById('right-click');
  if (!canvas || !typing) return;

  function playing() { return Module.calledRun && !Module.quorbEnded; }
  function pointer(kind, x, y, button) {
    if (playing()) Module._quorbWebPointer(kind, x, y, button);
  }
  function click(x, y, button) {
    pointer(0, x, y, 0);
    pointer(1, x, y, button);
  }

  var touch = null; // the finger that plays, while it is down
  var armed = false;

  function showRing(x, y) {
    if (!ring) return;
    ring.style.left = x + 'px';
    ring.style.top = y + 'px';
    ring.classList.remove('filling');
    ring.style.display = 'block';
    void ring.offsetWidth; // restarts the fill
    ring.classList.add('filling');
  }
  function hideRing() {
    if (!ring) return;
    ring.classList.remove('filling');
    ring.style.display = 'none';
  }
  function setArmed(on) {
    armed = on;
    if (toggle) toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
  }
  function stopTimer() {
    if (touch && touch.timer) clearTimeout(touch.timer);
    if (touch) touch.timer = 0;
  }
  function find(list, id) {
    for (var i = 0; i < list.length; ++i) if (list[i].identifier === id) return list[i];
    return null;
  }

  canvas.addEventListener('touchstart', function(e) {
    e.preventDefault();
    if (Module.quorbTextFocus) typing.focus({preventScroll: true});
    else if (document.activeElement !== canvas) canvas.focus({preventScroll: true});
    var t = e.changedTouches[0];
    if (!touch) {
      touch = {id: t.identifier, x0: t.clientX, y0: t.clientY, x: t.clientX, y: t.clientY,
               start: performance.now(), mode: 'waiting', timer: 0};
      if (armed) {
        setArmed(false);
        touch.mode = 'right';
        click(t.clientX, t.clientY, 2);
        return;
      }
      showRing(t.clientX, t.clientY);
      touch.timer = setTimeout(function() {
        if (!touch || touch.mode !== 'waiting') return;
        touch.timer = 0;
        touch.mode = 'right';
        hideRing();
        click(touch.x, touch.y, 2);
      }, LONG_PRESS_MS);
    } else if (touch.mode === 'waiting' && performance.now() - touch.start < SECOND_FINGER_MS) {
      stopTimer();
      hideRing();
      touch.mode = 'two';
      touch.second = {id: t.identifier, x0: t.clientX, y0: t.clientY};
    } else if (touch.mode === 'two') {
      touch.mode = 'none'; // three fingers: nothing
    }
  }, {passive: false});

  canvas.addEventListener('touchmove', function(e) {
    e.preventDefault();
    if (!touch) return;
    var t = find(e.changedTouches, touch.id);
    if (touch.mode === 'two') {
      var s = find(e.changedTouches, touch.second.id);
      var far = function(p, q) { return p && Math.hypot(p.clientX - q.x0, p.clientY - q.y0) > SLOP; };
      if (far(t, touch) || far(s, touch.second)) touch.mode = 'none';
      return;
    }
    if (!t) return;
    touch.x = t.clientX;
    touch.y = t.clientY;
    if (touch.mode === 'waiting' && Math.hypot(touch.x - touch.x0, touch.y - touch.y0) > SLOP) {
      stopTimer();
      hideRing();
      touch.mode = 'left';
      click(touch.x0, touch.y0, 1);
    }
    if (touch.mode === 'left' || touch.mode === 'right') pointer(0, touch.x, touch.y, 0);
  }, {passive: false});

  function lifted(e, cancelled) {
    e.preventDefault();
    if (!touch) return;
    var t = find(e.changedTouches, touch.id);
    if (touch.mode === 'two') {
      if (e.touches.length === 0 && !cancelled) {
        click(touch.x0, touch.y0, 2);
        pointer(2, touch.x0, touch.y0, 2);
      }
    } else if (t) {
      var x = t.clientX, y = t.clientY;
      stopTimer();
      hideRing();
      if (touch.mode === 'waiting' && !cancelled) {
        click(touch.x0, touch.y0, 1);
        pointer(0, x, y, 0);
        pointer(2, x, y, 1);
      } else if (touch.mode === 'left' || touch.mode === 'right') {
        pointer(2, x, y, touch.mode === 'left' ? 1 : 2);
      }
      touch.mode = 'none';
    }
    if (e.touches.length === 0) touch = null;
  }
  canvas.addEventListener('touchend', function(e) { lifted(e, false); }, {passive: false});
  canvas.addEventListener('touchcancel', function(e) { lifted(e, true); }, {passive: false});

  if (toggle) {
    toggle.addEventListener('click', function(e) {
      e.preventDefault();
      setArmed(!armed);
    });
  }

  // --- the phone's keyboard ---
  // The field keeps one character, so that a keyboard always has something to delete and its
  // Backspace arrives.
  var KEEP = ' ';
  function reset() {
    typing.value = KEEP;
    try { typing.setSelectionRange(1, 1); } catch (e) {}
  }
  function type(text) {
    if (!playing()) return;
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i);
      Module._quorbWebTyped(c == 10 ? 13 : c);
    }
  }
  reset();
  Module.quorbTextFocusChanged = function(focused) {
    if (!focused && document.activeElement === typing) canvas.focus({preventScroll: true});
  };
  typing.addEventListener('focus', reset);
  typing.addEventListener('beforeinput', function(e) {
    switch (e.inputType) {
    case 'insertText':
    case 'insertReplacementText':
      if (e.data) type(e.data);
      break;
    case 'deleteContentBackward':
      type('\b');
      break;
    case 'insertLineBreak':
    case 'insertParagraph':
      type('\r');
      break;
    case 'insertCompositionText':
      return; // typed at compositionend
    default:
      break;
    }
    if (e.cancelable) e.preventDefault();
    else setTimeout(reset, 0);
  });
  typing.addEventListener('compositionend', function(e) {
    if (e.data) type(e.data);
    setTimeout(reset, 0);
  });
  // A keyboard that changed the field without saying how (no beforeinput) still reaches the game.
  typing.addEventListener('input', function(e) {
    if (e.isComposing) return;
    var v = typing.value;
    if (v.length < KEEP.length) type('\b');
    else if (v.indexOf(KEEP) === 0 && v.length > KEEP.length) type(v.slice(KEEP.length));
    reset();
  });
})();
