// The page around the game: checks what the browser must have, shows the loading bar, starts the
// game's module, and gives tests window.loomworks = { ready, run } and nothing else of the game.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  var fill = document.getElementById("fill");
  var loading = document.getElementById("loading");
  var message = document.getElementById("message");
  var notice = document.getElementById("notice");
  var readyResolve, readyReject;
  var ready = new Promise(function (resolve, reject) { readyResolve = resolve; readyReject = reject; });
  ready.catch(function () {});

  function stop(text) {
    loading.style.display = "none";
    message.textContent = text;
    message.style.display = "flex";
    readyReject(new Error(text));
  }
  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = "block";
  }
  window.loomworks = Object.freeze({
    ready: ready,
    run: function () { return Promise.reject(new Error("the game has not started")); }
  });

  if (location.protocol === "file:") {
    return stop("Loomworks must be served, not opened as a file: run bash scripts/web.sh and open the address it prints.");
  }
  if (!document.createElement("canvas").getContext("webgl2")) {
    return stop("Loomworks needs WebGL2, which this browser does not offer (or has turned off).");
  }
  // A module with one function whose body is a tail call (return_call 0).
  var tailCall = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
    10, 6, 1, 4, 0, 18, 0, 11]);
  if (typeof WebAssembly !== "object" || !WebAssembly.validate(tailCall)) {
    return stop("Loomworks needs WebAssembly with tail calls (Chrome 112, Firefox 121, Safari 18.2 or newer).");
  }

  var runs = [];
  var chain = Promise.resolve();
  var game = null;
  var dependencies = 0;
  // A test's seed and time scale, from the page's address.
  var query = new URLSearchParams(location.search), args = [];
  if (/^\d+$/.test(query.get("seed") || "")) args.push("--seed", query.get("seed"));
  if (/^\d+(\.\d+)?$/.test(query.get("timeScale") || "")) args.push("--time-scale", query.get("timeScale"));
  var module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    locateFile: function (path) { return path; },
    monitorRunDependencies: function (left) {
      dependencies = Math.max(dependencies, left);
      fill.style.width = (dependencies ? 100 * (dependencies - left) / dependencies : 100) + "%";
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + "%";
    },
    lwNotice: showNotice,
    lwFirstFrame: function () {
      loading.style.display = "none";
      readyResolve();
    },
    lwRunDone: function (failed, text) {
      var run = runs.shift();
      if (run) failed ? run.reject(new Error(text)) : run.resolve(text);
    },
    lwEnded: function (why) {
      while (runs.length) runs.shift().reject(new Error(why));
      stop(why);
    }
  };

  function run(line) {
    var result = chain.then(function () {
      return new Promise(function (resolve, reject) {
        runs.push({ resolve: resolve, reject: reject });
        game.ccall("lw_run", null, ["string"], [String(line)]);
      });
    });
    chain = result.catch(function () {});
    return result;
  }

  var factory = window.LoomworksModule;
  window.LoomworksModule = undefined;
  factory(module).then(function (instance) {
    game = instance;
    window.loomworks = Object.freeze({ ready: ready, run: run });
    var hidden = function (yes) { game._lw_page_hidden(yes ? 1 : 0); };
    document.addEventListener("visibilitychange", function () { hidden(document.visibilityState === "hidden"); });
    window.addEventListener("pagehide", function () { hidden(true); });
    // Sound starts on the first tap, as browsers demand (SDL's audio resumes its context then).
    canvas.focus();
  }, function (error) {
    stop("Loomworks could not start: " + error);
  });
})();
