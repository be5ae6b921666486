// The page's service worker: the first visit keeps the page's files in a cache named for this
// build, and from then on the page loads from there, with or without a network. A new build
// is a new worker with a new cache; it takes over once no page of the old build is open (an
// open page keeps playing on what it loaded), and then the old cache goes.
var VERSION = '@QUORB_VERSION@';
var CACHE = 'quorb-' + VERSION;
var FILES = @QUORB_FILES@;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // Each file fresh from the server, never from the browser's own cache of an older build.
    return cache.addAll(FILES.map(function(name) { return new Request(name, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('quorb-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

// The page's own files from the cache; anything else (a recording's download) from the network.
self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    var key = request.mode === 'navigate' ? 'index.html' : request;
    return cache.match(key, {ignoreSearch: true}).then(function(kept) {
      return kept || fetch(request);
    });
  }));
});
