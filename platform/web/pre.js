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

  var syncing = false, again = false;
  function storeNow() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err && Module.quorbStoreFailed) Module.quorbStoreFailed(err);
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
  Module.quorbStoreNow = storeNow;

  function after(name, pathOf) {
    var original = FS[name];
    FS[name] = function() {
      var path = pathOf.apply(null, arguments);
      var result = original.apply(FS, arguments);
      if (path) storeSoon(path);
      return result;
    };
  }
  after('close', function(stream) { return stream && (stream.flags & 3) ? stream.path : null; });
  after('rename', function(from, to) { return to; });
  after('unlink', function(path) { return path; });

  addRunDependency('quorb-files');
  FS.syncfs(true, function(err) {
    if (err && Module.quorbStoreFailed) Module.quorbStoreFailed(err);
    removeRunDependency('quorb-files');
  });
});
