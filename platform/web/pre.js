// Before the game starts: the players' files come from the browser's storage (IndexedDB) into
// the game's folder, and every file the game finishes writing, renames or deletes is written
// back soon after. A storage that is missing or refused leaves the game playing from memory.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var folder = '/quorb';
  FS.mkdir(folder);
  var stored = true;
  try { FS.mount(IDBFS, {}, folder); } catch (e) { stored = false; }
  FS.chdir(folder);
  if (!stored || typeof indexedDB == 'undefined') return;
  // A page opened for a movie only reads the folder: nothing it does is stored, and a journal
  // left by the game stays for the game's next start.
  var watching = !!Module.quorbMovie;

  // A journal written while the page was hidden (below) is dropped once IndexedDB holds
  // everything it held: journalWrites counts them, and each store knows which it covers. Only a
  // store made while the page is in view counts: the store's answer comes before IndexedDB has
  // committed its writes, which a hidden page, frozen or discarded soon after, may never do.
  var JOURNAL = 'quorb-files-journal';
  var journalWrites = 0, journalStored = 0;
  var syncing = false, again = false;
  function inView() { return document.visibilityState === 'visible'; }
  function storeNow() {
    if (syncing) { again = true; return; }
    syncing = true;
    var covers = journalWrites, seen = inView();
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err && Module.quorbStoreFailed) Module.quorbStoreFailed(err);
      if (!err && seen && inView() && covers > journalStored && covers == journalWrites &&
          !Module.quorbLeaving) {
        journalStored = covers;
        try { localStorage.removeItem(JOURNAL); } catch (e) {}
      }
      if (again) { again = false; storeNow(); }
    });
  }
  var scheduled = false;
  function storeSoon(path) {
    if (path && Module.quorbFileChanged) Module.quorbFileChanged(path);
    if (scheduled) return;
    scheduled = true;
    setTimeout(function() { scheduled = false; storeNow(); }, 0);
  }
  if (!watching) {
    Module.quorbStoreNow = storeNow;
    // Back in view: a store from here drops the journal the hidden page wrote.
    document.addEventListener('visibilitychange', function() {
      if (inView() && journalWrites > journalStored) setTimeout(storeNow, 1000);
    });
  }

  // When the page goes away, or is hidden and may be discarded unseen, there is no time for
  // IndexedDB, whose writes the browser drops with the page: the files go into a journal in the
  // page's synchronous storage at once, and the next start puts them back into the folder (and
  // so into IndexedDB).
  if (!watching) Module.quorbStoreAtExit = function() {
    try {
      var journal = {};
      FS.readdir(folder).forEach(function(name) {
        var path = folder + '/' + name, stat = FS.stat(path);
        if (!FS.isFile(stat.mode)) return;
        var bytes = FS.readFile(path), text = '';
        for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
        journal[name] = {time: stat.mtime.getTime(), data: btoa(text)};
      });
      localStorage.setItem(JOURNAL, JSON.stringify(journal));
      ++journalWrites;
    } catch (e) {
      if (Module.quorbStoreFailed) Module.quorbStoreFailed(e);
    }
  };
  function replayJournal() {
    var journal = null;
    try { journal = JSON.parse(localStorage.getItem(JOURNAL) || 'null'); } catch (e) {}
    if (!journal) return;
    Object.keys(journal).forEach(function(name) {
      if (name.indexOf('/') >= 0 || name == '.' || name == '..') return;
      var entry = journal[name], path = folder + '/' + name;
      try {
        var stored = FS.analyzePath(path).exists ? FS.stat(path).mtime.getTime() : -1;
        if (stored > entry.time) return; // the folder has a newer copy
        var text = atob(entry.data), bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        FS.writeFile(path, bytes);
        FS.utime(path, entry.time, entry.time);
      } catch (e) {}
    });
    if (watching) return;
    try { localStorage.removeItem(JOURNAL); } catch (e) {}
    storeNow();
  }

  function after(name, pathOf) {
    var original = FS[name];
    FS[name] = function() {
      var path = pathOf.apply(null, arguments);
      var result = original.apply(FS, arguments);
      if (path) storeSoon(path);
      return result;
    };
  }

  addRunDependency('quorb-files');
  FS.syncfs(true, function(err) {
    if (err && Module.quorbStoreFailed) Module.quorbStoreFailed(err);
    replayJournal();
    if (watching) {
      removeRunDependency('quorb-files');
      return;
    }
    // From here on what the game writes is stored, and a recording's files are offered; the
    // files that came from the storage are not offered again.
    after('close', function(stream) { return stream && (stream.flags & 3) ? stream.path : null; });
    after('write', function(stream) { return stream && stream.path; });
    after('rename', function(from, to) { return to; });
    after('unlink', function(path) { return path; });
    removeRunDependency('quorb-files');
  });
});
