// The page's answer to which movie it was opened for (movies.js reads the address and readies
// the movie's files in the current folder).
mergeInto(LibraryManager.library, {
  // Copies the asked movie's name into name (at most size - 1 bytes); gives -1 when the page
  // asked for no movie, -2 when the name does not fit, else 1 for a movie that plays on by
  // itself and 0 for one the viewer watches.
  quorbWebMovieAsked: function(name, size) {
    var movie = Module.quorbMovie;
    if (!movie) return -1;
    if (Module.quorbReadyMovie) Module.quorbReadyMovie();
    if (lengthBytesUTF8(movie.name) >= size) return -2;
    stringToUTF8(movie.name, name, size);
    return movie.auto ? 1 : 0;
  },
});
