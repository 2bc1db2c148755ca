// Runs inside the game's module before it starts (linked with --pre-js).
// The settings folder lives in the browser's IndexedDB: it is read before the
// game starts and written back whenever the game says a file in it changed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('hc-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.error('settings: the saved settings could not be read from the browser (' + err + '); starting fresh');
    removeRunDependency('hc-prefs');
  });
});

(function () {
  var busy = false, again = false;
  // One copy at a time; a change during a copy gets one more copy after it.
  Module.hcSyncStorage = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('settings: could not be saved in the browser: ' + err);
      if (again) {
        again = false;
        Module.hcSyncStorage();
      }
    });
  };
})();
