// Functions of the toolchain's browser library that SDL's browser code calls
// without saying so; the game names this one at start, which brings them in.
mergeInto(LibraryManager.library, {
  cobblewickPageNeeds__deps: ["$autoResumeAudioContext", "$dynCall"],
  cobblewickPageNeeds: function () {}
});
