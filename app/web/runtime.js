// Functions of the runtime that SDL's sound for the browser calls, which are only there when something asks.
mergeInto(LibraryManager.library, {
  pinewoodRuntime__deps: ['$autoResumeAudioContext', '$dynCall'],
  pinewoodRuntime: function() {},
});
