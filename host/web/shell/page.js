// The page around the game: it takes the page's lock on the player's
// progress (one tab at a time), loads the progress from the browser's
// storage into the game's data folder before the game starts, and after each
// frame keeps what the game wrote there, every change of a frame in one
// storage transaction, so a closed tab or a reload leaves the old progress or
// the new one and never a mix.
//
// Address options: ?platform=android, ?seed=N, ?ads=stand-in, and
// ?script=FILE (a file beside the page) to run one of the game's automation
// scripts; ?args=... adds more of the game's options.
(function () {
  "use strict";

  var DB_NAME = "cobblewick";
  var LOCK_NAME = "cobblewick-progress";
  var FILES = "files";     // file name -> bytes
  var STATE = "state";     // "manifest" -> what the last transaction left
  var FOLDER = "/progress";
  var SCRIPT = "/scripts/run.cws";

  var params = new URLSearchParams(window.location.search);
  var statusBox = document.getElementById("status");

  // What the page knows, for the player and for the browser tests.
  var page = window.cobblewickPage = {
    refused: false,        // another tab holds the progress
    storageOpened: false,  // this tab opened the browser's storage
    running: false,        // the game's first frame has run
    generation: 0,         // the last transaction that was written for good
    loaded: null,          // {files: {name: sum}, manifest} as found at the start
    script: null,          // {status, message} once a script has run
    frames: 0,             // frames the game has run
    firstFrameMs: 0,       // when the first one ended, after the page began loading
    stopped: null,         // why the game did not start
    log: []
  };

  function say(text) {
    statusBox.textContent = text;
    statusBox.hidden = !text;
  }

  // A short checksum of a file's bytes (FNV-1a), for the manifest.
  function sum(bytes) {
    var h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; i++) {
      h ^= bytes[i];
      h = Math.imul(h, 0x01000193) >>> 0;
    }
    return bytes.length + ":" + h.toString(16);
  }

  function request(r) {
    return new Promise(function (resolve, reject) {
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function () { reject(r.error); };
    });
  }

  function openStore() {
    var r = indexedDB.open(DB_NAME, 1);
    r.onupgradeneeded = function () {
      r.result.createObjectStore(FILES);
      r.result.createObjectStore(STATE);
    };
    return request(r);
  }

  function readAll(db) {
    return new Promise(function (resolve, reject) {
      var t = db.transaction([FILES, STATE], "readonly");
      var files = {};
      var manifest = null;
      t.objectStore(FILES).openCursor().onsuccess = function (e) {
        var c = e.target.result;
        if (!c) return;
        files[c.key] = new Uint8Array(c.value);
        c.continue();
      };
      t.objectStore(STATE).get("manifest").onsuccess = function (e) { manifest = e.target.result || null; };
      t.oncomplete = function () { resolve({ files: files, manifest: manifest }); };
      t.onerror = function () { reject(t.error); };
      t.onabort = function () { reject(t.error); };
    });
  }

  // ---- keeping the progress ----
  var db = null;
  var stored = {};      // name -> {signature, sum} of what the store holds
  var busy = false;     // a transaction is under way
  var again = false;    // something changed while it was

  function signatureOf(node) {
    return node.id + ":" + node.timestamp + ":" + (node.usedBytes || 0);
  }

  // The data folder's files the store must hold: every regular file but the
  // lock and the temporary files of a save under way (names that start with a dot).
  function folderFiles() {
    var out = {};
    var names = FS.readdir(FOLDER);
    for (var i = 0; i < names.length; i++) {
      var name = names[i];
      if (name.charAt(0) === ".") continue;
      var node = FS.lookupPath(FOLDER + "/" + name).node;
      if (!FS.isFile(node.mode)) continue;
      out[name] = node;
    }
    return out;
  }

  // Called after every frame the game ran.
  function afterFrame() {
    if (page.frames++ === 0) page.firstFrameMs = performance.now();
    keepProgress();
  }

  function keepProgress() {
    if (!db) return;
    if (busy) {
      again = true;
      return;
    }
    var now = folderFiles();
    var puts = {};
    var removes = [];
    var changed = false;
    Object.keys(now).forEach(function (name) {
      var sig = signatureOf(now[name]);
      if (!stored[name] || stored[name].signature !== sig) {
        var bytes = FS.readFile(FOLDER + "/" + name);
        puts[name] = { signature: sig, bytes: bytes, sum: sum(bytes) };
        changed = true;
      }
    });
    Object.keys(stored).forEach(function (name) {
      if (!now[name]) {
        removes.push(name);
        changed = true;
      }
    });
    if (!changed) return;

    var generation = page.generation + 1;
    var manifest = { generation: generation, files: {} };
    Object.keys(now).forEach(function (name) {
      manifest.files[name] = puts[name] ? puts[name].sum : stored[name].sum;
    });
    busy = true;
    var t;
    try {
      t = db.transaction([FILES, STATE], "readwrite");
    } catch (e) {
      busy = false;
      note("cannot keep the progress: " + e);
      return;
    }
    var files = t.objectStore(FILES);
    Object.keys(puts).forEach(function (name) { files.put(puts[name].bytes, name); });
    removes.forEach(function (name) { files.delete(name); });
    t.objectStore(STATE).put(manifest, "manifest");
    if (page.cutDuringSave) cutNow(page.cutDuringSave, generation);
    t.oncomplete = function () {
      Object.keys(puts).forEach(function (name) { stored[name] = { signature: puts[name].signature, sum: puts[name].sum }; });
      removes.forEach(function (name) { delete stored[name]; });
      page.generation = generation;
      busy = false;
      if (again) {
        again = false;
        keepProgress();
      }
    };
    t.onabort = t.onerror = function () {
      if (!busy) return;
      busy = false;
      note("the progress could not be kept this time: " + (t.error || "aborted") + "; trying again");
      again = true;
    };
  }

  function note(text) {
    page.log.push(text);
    console.warn("cobblewick page: " + text);
  }

  // ---- for the browser tests ----
  // True when the storage holds exactly what the data folder holds.
  page.settled = function () {
    if (!db || busy || again) return false;
    var now = folderFiles();
    var names = Object.keys(now);
    if (names.length !== Object.keys(stored).length) return false;
    return names.every(function (name) { return stored[name] && stored[name].signature === signatureOf(now[name]); });
  };
  // What the progress found at the start lacks or holds beyond its manifest:
  // empty when the last transaction left the files whole.
  page.checkLoaded = function () {
    var problems = [];
    var loaded = page.loaded;
    if (!loaded || !loaded.manifest) return problems;
    var want = loaded.manifest.files;
    Object.keys(want).forEach(function (name) {
      if (!(name in loaded.files)) problems.push(name + " is missing");
      else if (loaded.files[name] !== want[name]) problems.push(name + " is not the file last kept");
    });
    Object.keys(loaded.files).forEach(function (name) {
      if (!(name in want)) problems.push(name + " was not in the last transaction");
    });
    return problems;
  };
  page.saving = function () { return busy; };
  // The crash test's cut: the page reloads while this transaction is being
  // written, a few milliseconds after it was handed to the storage. What it
  // knew then is left for the next page in the tab's session storage.
  page.cutDuringSave = null;
  function cutNow(cut, writing) {
    page.cutDuringSave = null;
    sessionStorage.setItem("cobblewick-cut", JSON.stringify({ kept: page.generation, writing: writing }));
    setTimeout(function () { location.reload(); }, cut.afterMs || 0);
  }
  page.fileBase64 = function (path) {
    var bytes = FS.readFile(path);
    var text = "";
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  page.fileText = function (path) { return FS.readFile(path, { encoding: "utf8" }); };

  // ---- starting ----
  function loadProgress(done) {
    page.storageOpened = true;
    openStore().then(function (opened) {
      db = opened;
      return readAll(db);
    }).then(function (found) {
      FS.mkdir(FOLDER);
      var sums = {};
      Object.keys(found.files).forEach(function (name) {
        FS.writeFile(FOLDER + "/" + name, found.files[name]);
        var node = FS.lookupPath(FOLDER + "/" + name).node;
        sums[name] = sum(found.files[name]);
        stored[name] = { signature: signatureOf(node), sum: sums[name] };
      });
      page.loaded = { files: sums, manifest: found.manifest };
      if (found.manifest) page.generation = found.manifest.generation;
      done();
    }).catch(function (e) {
      // Without storage the game would be lost at the next reload: it does not start.
      page.stopped = "storage: " + e;
      say("このブラウザでは進み具合を保存できないため、ゲームを始められません。\n(" + e + ")");
    });
  }

  function loadScript(done) {
    var file = params.get("script");
    if (!file) return done();
    fetch(file, { cache: "no-store" }).then(function (r) {
      if (!r.ok) throw new Error(file + ": " + r.status);
      return r.text();
    }).then(function (text) {
      FS.mkdir("/scripts");
      FS.writeFile(SCRIPT, text);
      done();
    }).catch(function (e) {
      page.stopped = "script: " + e;
      page.script = { status: 1, message: String(e) };
    });
  }

  // The one tab that plays on this progress holds the page's lock until it
  // closes; a second tab is told so and does not start (it writes nothing).
  function withProgressLock(start) {
    if (!navigator.locks) {
      note("this browser has no page locks; a second tab would not be noticed");
      start();
      return;
    }
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (!lock) {
        page.refused = true;
        say("Cobblewick はほかのタブですでに開かれています。\n進み具合を守るため、このタブでは始めません。\n" +
            "ほかのタブを閉じてから、このページを読み込み直してください。");
        return undefined;
      }
      start();
      return new Promise(function () {});  // held while the page lives
    });
  }

  function commandLine() {
    var args = [];
    if (params.get("platform") === "android") args.push("--platform", "android");
    if (params.get("seed")) args.push("--seed", params.get("seed"));
    if (params.get("ads")) args.push("--ads", params.get("ads"));
    if (params.get("args")) args = args.concat(params.get("args").split(/\s+/).filter(Boolean));
    if (params.get("script")) args.push("--headless", "--script", SCRIPT);
    return args;
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: commandLine(),
    preRun: [function () {
      Module.addRunDependency("progress");
      Module.addRunDependency("script");
      withProgressLock(function () {
        loadProgress(function () { Module.removeRunDependency("progress"); });
        loadScript(function () { Module.removeRunDependency("script"); });
      });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    onRuntimeInitialized: function () {
      page.running = true;
      say("");
    },
    keepProgress: keepProgress,
    frameDone: afterFrame,
    scriptFinished: function (status, message) { page.script = { status: status, message: message }; },
    gameStopped: function (message) {
      page.stopped = message;
      say("ゲームを始められませんでした。\n" + message);
    }
  };

  // Leaving the page (another tab, a closed tab, a reload) is leaving the
  // screen: the game saves as it does then, and the page keeps it.
  function leave() { if (page.running && Module._cobblewickLeave) Module._cobblewickLeave(); }
  document.addEventListener("visibilitychange", function () {
    if (!page.running) return;
    if (document.visibilityState === "hidden") leave();
    else if (Module._cobblewickReturn) Module._cobblewickReturn();
  });
  window.addEventListener("pagehide", leave);
})();
