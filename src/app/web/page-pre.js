// Runs inside the game's module before main(): the save lock, the save folder from IndexedDB, and
// the copying of it back after each save (one copy at a time; saves meanwhile make one more).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.LOOMWORKS_ASSETS_DIR = "/assets";
  Module.lwStorage = { state: 0, reason: "" };
  var notSaving = function (state, reason) {
    Module.lwStorage = { state: state, reason: reason };
    Module.lwNotice(reason);
  };
  FS.mkdir("/save");
  addRunDependency("lw-save");
  var mount = function () {
    if (Module.lwStorage.state !== 0) return removeRunDependency("lw-save");
    try {
      if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, "/save");
    } catch (e) {
      notSaving(2, "This browser keeps no storage for the game (private browsing, or storage turned off): progress is not kept.");
      return removeRunDependency("lw-save");
    }
    FS.syncfs(true, function (error) {
      if (error) {
        notSaving(2, "The browser refused the game its storage: progress is not kept.");
      } else if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
      removeRunDependency("lw-save");
    });
  };
  // One tab saves: the one holding the lock, for as long as it is open.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("loomworks-save", { ifAvailable: true }, function (lock) {
      if (!lock) {
        notSaving(1, "The game is open in another tab: this tab does not save. Play on in the other tab.");
        mount();
        return undefined;
      }
      mount();
      return new Promise(function () {});
    }).catch(function () { mount(); });
  } else {
    mount();
  }

  var syncing = false, again = false;
  Module.lwSaved = function () {
    if (Module.lwStorage.state !== 0) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        var full = String(error && (error.name || error.message || error)).indexOf("Quota") >= 0;
        Module.lwNotice(full
          ? "The browser's storage for this page is full: the latest progress is not saved."
          : "Saving in the browser failed: the latest progress is not saved.");
        console.error("loomworks: saving to IndexedDB failed:", error);
      }
      if (again) { again = false; Module.lwSaved(); }
    });
  };
  setInterval(function () { Module.lwSaved(); }, 30000);
});
