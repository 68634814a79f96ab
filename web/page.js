// The page's side of the browser build (src/app/browser.cpp), run before the
// game's own code:
// - saves: the save directory is IndexedDB through emscripten's IDBFS. It is
//   loaded before main() runs, so the record is read from it, and written
//   back after every save, one write at a time.
// - sound: browsers keep audio suspended until the player acts, and raylib's
//   audio backend only listens for clicks and touches, so every key press
//   also resumes it (a no-op once it runs).

var SAVE_DIR = '/save';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.MORVIK_SAVE_DIR = SAVE_DIR;
  FS.mkdir(SAVE_DIR);
  FS.mount(IDBFS, {}, SAVE_DIR);
  addRunDependency('saves');
  // A failed load gives the default record, as a missing save file does.
  FS.syncfs(true, function () { removeRunDependency('saves'); });
});

var saving = false;
var saveAgain = false;

Module.persistSaves = function () {
  if (saving) {
    saveAgain = true;
    return;
  }
  saving = true;
  FS.syncfs(false, function (error) {
    saving = false;
    if (error) err('Unable to save progress: ' + error);
    if (saveAgain) {
      saveAgain = false;
      Module.persistSaves();
    }
  });
};

window.addEventListener('keydown', function () {
  if (window.miniaudio) window.miniaudio.unlock();
}, true);
