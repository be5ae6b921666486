// Watching a movie in the page. A "Watch a movie" box in the corner lists the movies in the
// players' storage (NAME.mov with its NAME.cap) and opens a .mov and .cap pair from the viewer's
// own files. Either way the page loads again as index.html?movie=NAME, which plays that movie in
// place of the game (the game, as the page goes, saves as its close box does). A picked pair
// travels through the tab's session storage into a scratch folder in memory, /picked, never
// into the players' folder; a page opened for a movie stores nothing (pre.js).
(function() {
  var PICKED_KEY = 'quorb-picked-movie';
  var PICKED_FOLDER = '/picked';
  var PLAYERS_FOLDER = '/quorb';
  // Session storage holds a few megabytes; a recording is a few kilobytes.
  var PICKED_MAX_BYTES = 2 << 20;

  var address = new URLSearchParams(location.search);
  if (address.has('movie')) {
    Module.quorbMovie = {
      name: address.get('movie') || '',
      picked: address.has('picked'),
      auto: address.has('auto'),
    };
  }
  var watching = Module.quorbMovie;

  function bytesToText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return text;
  }
  function textToBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // A picked movie goes from the tab's session storage into the scratch folder, which becomes
  // the current folder, as the player asks which movie to play (library_movies.js); a page whose
  // tab no longer holds the movie finds no such movie and says so.
  Module.quorbReadyMovie = function() {
    if (!watching || !watching.picked) return;
    FS.mkdir(PICKED_FOLDER);
    FS.chdir(PICKED_FOLDER);
    var held = null;
    try { held = JSON.parse(sessionStorage.getItem(PICKED_KEY) || 'null'); } catch (e) {}
    if (!held || held.name !== watching.name || !plainName(held.name)) return;
    try {
      FS.writeFile(PICKED_FOLDER + '/' + held.name + '.mov', textToBytes(atob(held.mov)));
      if (held.cap !== null) FS.writeFile(PICKED_FOLDER + '/' + held.name + '.cap', textToBytes(atob(held.cap)));
    } catch (e) {}
  };

  function plainName(name) {
    return typeof name == 'string' && name.length > 0 && !/[\/\\\x00-\x1f]/.test(name);
  }

  function watchAddress(name, picked) {
    return location.pathname + '?movie=' + encodeURIComponent(name) + (picked ? '&picked=1' : '') +
           (unattended.checked ? '&auto=1' : '');
  }

  // --- the box ---
  var style = document.createElement('style');
  style.textContent =
      '#movies { position: fixed; left: 8px; bottom: 8px; background: #c0c0c0; color: #000;' +
      '  font: 12px sans-serif; border: 2px outset #fff; width: 230px; }' +
      '#movies button { font: 12px sans-serif; background: #c0c0c0; color: #000;' +
      '  border: 2px outset #fff; padding: 2px 8px; }' +
      '#movies button:active { border-style: inset; }' +
      '#movies-toggle { width: 100%; text-align: left; font-weight: bold !important; }' +
      '#movies-body { display: none; padding: 4px 8px 8px; }' +
      '#movies.open #movies-body { display: block; }' +
      '#movies-list a, #movies-back { display: block; color: #000080; margin: 2px 0;' +
      '  overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }' +
      '#movies-none { color: #404040; font-style: italic; margin: 2px 0; }' +
      '#movies-problem { color: #800000; margin-top: 4px; display: none; }' +
      '#movies label { display: block; margin-top: 6px; }' +
      '#movies-pick { margin-top: 6px; }' +
      '#movies-file { display: none; }';
  document.head.appendChild(style);

  var box = document.createElement('div');
  box.id = 'movies';
  box.innerHTML =
      '<button id="movies-toggle" type="button">Watch a movie</button>' +
      '<div id="movies-body">' +
      '<div>In this browser:</div><div id="movies-list"></div>' +
      '<button id="movies-pick" type="button">Open a movie file&hellip;</button>' +
      '<input id="movies-file" type="file" multiple accept=".mov,.cap">' +
      '<label><input id="movies-auto" type="checkbox"> Play on by itself</label>' +
      '<div id="movies-problem"></div>' +
      '</div>';
  document.body.appendChild(box);
  var list = document.getElementById('movies-list');
  var picker = document.getElementById('movies-file');
  var unattended = document.getElementById('movies-auto');
  var problem = document.getElementById('movies-problem');
  unattended.checked = !!(watching && watching.auto);

  if (watching) {
    var back = document.createElement('a');
    back.id = 'movies-back';
    back.href = location.pathname;
    back.textContent = 'Back to the game';
    document.getElementById('movies-body').insertBefore(back, list.previousSibling);
  }

  function say(text) {
    problem.textContent = text;
    problem.style.display = text ? 'block' : 'none';
  }

  // The movies of the players' storage: every NAME.mov that has its NAME.cap beside it.
  function storedMovies() {
    var names = [];
    try {
      var files = FS.readdir(PLAYERS_FOLDER);
      files.forEach(function(file) {
        var m = /^(.+)\.mov$/.exec(file);
        if (m && plainName(m[1]) && files.indexOf(m[1] + '.cap') >= 0) names.push(m[1]);
      });
    } catch (e) {}
    return names.sort();
  }

  function listMovies() {
    list.textContent = '';
    var ready = typeof FS != 'undefined' && Module.calledRun;
    var names = ready ? storedMovies() : [];
    names.forEach(function(name) {
      var link = document.createElement('a');
      link.href = '#';
      link.textContent = name;
      link.title = name;
      link.addEventListener('click', function(e) {
        e.preventDefault();
        location.href = watchAddress(name, false);
      });
      list.appendChild(link);
    });
    if (!names.length) {
      var none = document.createElement('div');
      none.id = 'movies-none';
      none.textContent = ready ? 'No recorded movies yet.' : 'Loading\u2026';
      list.appendChild(none);
    }
  }

  document.getElementById('movies-toggle').addEventListener('click', function() {
    box.classList.toggle('open');
    if (box.classList.contains('open')) listMovies();
  });
  document.getElementById('movies-pick').addEventListener('click', function() { picker.click(); });

  // A recording that has just been written shows up in the list at once.
  var offer = Module.quorbFileChanged;
  Module.quorbFileChanged = function(path) {
    if (offer) offer(path);
    if (box.classList.contains('open')) listMovies();
  };

  // The picked files must be one movie: its .mov, and its .cap with the same name if it has one.
  function pickedPair(files) {
    var mov = null, cap = null;
    for (var i = 0; i < files.length; ++i) {
      var file = files[i], lower = file.name.toLowerCase();
      var slot = /\.mov$/.test(lower) ? 'mov' : /\.cap$/.test(lower) ? 'cap' : null;
      if (!slot) return {problem: file.name + ' is not a movie file: pick a .mov file and its .cap file.'};
      if ((slot == 'mov' ? mov : cap) !== null) return {problem: 'Pick one movie at a time: one .mov file and its .cap file.'};
      if (slot == 'mov') mov = file; else cap = file;
    }
    if (!mov) return {problem: 'A movie starts with its .mov file: pick it together with the .cap file.'};
    var name = mov.name.slice(0, -4);
    if (cap && cap.name.slice(0, -4) !== name)
      return {problem: mov.name + ' and ' + cap.name + ' are not the same movie.'};
    if (!plainName(name)) return {problem: mov.name + ' is not a name the player can open.'};
    if (mov.size + (cap ? cap.size : 0) > PICKED_MAX_BYTES)
      return {problem: 'This movie is too large to open in the page.'};
    return {name: name, mov: mov, cap: cap};
  }

  function readBytes(file) {
    if (!file) return Promise.resolve(null);
    return file.arrayBuffer().then(function(buffer) { return new Uint8Array(buffer); });
  }

  picker.addEventListener('change', function() {
    var pair = pickedPair(picker.files);
    picker.value = '';
    if (pair.problem) { say(pair.problem); return; }
    say('');
    Promise.all([readBytes(pair.mov), readBytes(pair.cap)]).then(function(bytes) {
      try {
        sessionStorage.setItem(PICKED_KEY, JSON.stringify({
          name: pair.name,
          mov: btoa(bytesToText(bytes[0])),
          cap: bytes[1] ? btoa(bytesToText(bytes[1])) : null,
        }));
      } catch (e) {
        say('This browser would not hold the movie for the player.');
        return;
      }
      location.href = watchAddress(pair.name, true);
    }, function() { say('The movie files could not be read.'); });
  });

  // The end of a movie: the page says so and offers the box again.
  if (watching) {
    document.title = 'Quorb movie: ' + watching.name;
    var ended = Module.quorbGameEnded;
    Module.quorbGameEnded = function(code) {
      if (ended) ended(code);
      var note = document.getElementById('note');
      note.textContent = code == 0 ? 'The movie has ended.' : 'This movie could not be played.';
      document.title = 'Quorb movie: ' + watching.name;
      box.classList.add('open');
      listMovies();
    };
  }
})();
