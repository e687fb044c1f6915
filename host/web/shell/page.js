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
    loaded: null,          // {files: {name: sum}, manifest, manifestBroken, problems, left} as found at the start
    noStorage: null,       // why nothing can be kept in this browser this time
    storageFailing: null,  // the error of the failing transactions, until one lands
    told: [],              // what the player was told of the storage (see tell)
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

  // Refused when the browser has no storage for the page or will not
  // open it (it may also throw: a page that may keep nothing).
  function openStore() {
    return new Promise(function (resolve, reject) {
      if (!window.indexedDB) throw new Error("this browser has no IndexedDB");
      var r = indexedDB.open(DB_NAME, 1);
      r.onupgradeneeded = function () {
        r.result.createObjectStore(FILES);
        r.result.createObjectStore(STATE);
      };
      request(r).then(resolve, reject);
    });
  }

  // Every record as it is stored (keys and values unchecked), and the manifest.
  function readAll(db) {
    return new Promise(function (resolve, reject) {
      var t = db.transaction([FILES, STATE], "readonly");
      var records = [];
      var manifest = null;
      t.objectStore(FILES).openCursor().onsuccess = function (e) {
        var c = e.target.result;
        if (!c) return;
        records.push({ key: c.key, value: c.value });
        c.continue();
      };
      t.objectStore(STATE).get("manifest").onsuccess = function (e) {
        manifest = e.target.result === undefined ? null : e.target.result;
      };
      t.oncomplete = function () { resolve({ records: records, manifest: manifest }); };
      t.onerror = function () { reject(t.error); };
      t.onabort = function () { reject(t.error); };
    });
  }

  // A record's key as a file of the data folder: a plain name, not one of
  // the folder's own dot-files. Others are left in the storage untouched.
  function fileName(key) {
    return typeof key === "string" && key.length > 0 && key.length <= 200 && key.charAt(0) !== "." &&
      !/[\/\0]/.test(key) ? key : null;
  }

  // A record's value as the file's bytes. Bytes are stored; anything else
  // (a record changed outside the game) becomes its text, so the game's own
  // checks see it and keep it aside when it is damaged, rather than the
  // page dropping it.
  function bytesOf(value) {
    if (value instanceof ArrayBuffer) return { bytes: new Uint8Array(value), as: null };
    if (ArrayBuffer.isView(value)) return { bytes: new Uint8Array(value.buffer, value.byteOffset, value.byteLength), as: null };
    var text;
    if (typeof value === "string") text = value;
    else {
      try { text = JSON.stringify(value); } catch (e) { text = undefined; }
      if (text === undefined) text = String(value);
    }
    return { bytes: new TextEncoder().encode(text), as: typeof value };
  }

  // The manifest the last transaction wrote: {generation, files: {name: sum}}.
  function manifestIsWhole(m) {
    if (!m || typeof m !== "object" || typeof m.generation !== "number" || !isFinite(m.generation) ||
        m.generation < 0 || !m.files || typeof m.files !== "object") return false;
    return Object.keys(m.files).every(function (name) { return typeof m.files[name] === "string"; });
  }

  // What the files found lack or hold beyond the manifest: empty when the
  // last transaction left them whole.
  function disagreements(files, manifest) {
    var problems = [];
    var want = manifest.files;
    Object.keys(want).forEach(function (name) {
      if (!(name in files)) problems.push({ name: name, what: "missing" });
      else if (files[name] !== want[name]) problems.push({ name: name, what: "not the file last kept" });
    });
    Object.keys(files).forEach(function (name) {
      if (!(name in want)) problems.push({ name: name, what: "not in the last transaction" });
    });
    return problems;
  }

  // ---- keeping the progress ----
  var db = null;
  var stored = {};      // name -> {signature, sum} of what the store holds
  var busy = false;     // a transaction is under way
  var again = false;    // something changed while it was
  var failing = false;  // the last transaction failed; the next one keeps all since
  var retryDelay = 0;   // ms until the next try after a failure
  var retryAt = 0;
  var writeManifest = false;  // the manifest disagreed with the files found
  var told = [];        // what the game is to tell the player once it runs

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
    if (page.frames++ === 0) {
      page.firstFrameMs = performance.now();
      told.splice(0).forEach(function (state) { Module._cobblewickStorage(state); });
    }
    keepProgress();
  }

  function keepProgress() {
    if (!db) return;
    if (busy) {
      again = true;
      return;
    }
    if (failing && performance.now() < retryAt) return;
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
    if (!changed && !writeManifest) return;

    var generation = page.generation + 1;
    var manifest = { generation: generation, files: {} };
    Object.keys(now).forEach(function (name) {
      manifest.files[name] = puts[name] ? puts[name].sum : stored[name].sum;
    });
    busy = true;
    var t;
    var ended = false;
    function failed(error) {
      if (ended) return;
      ended = true;
      busy = false;
      again = false;
      failedToKeep(error);
    }
    try {
      t = db.transaction([FILES, STATE], "readwrite");
      var files = t.objectStore(FILES);
      Object.keys(puts).forEach(function (name) { files.put(puts[name].bytes, name); });
      removes.forEach(function (name) { files.delete(name); });
      t.objectStore(STATE).put(manifest, "manifest");
    } catch (e) {
      if (t) try { t.abort(); } catch (ignored) { /* already ended */ }
      failed(e);
      return;
    }
    if (page.cutDuringSave) cutNow(page.cutDuringSave, generation);
    t.oncomplete = function () {
      if (ended) return;
      ended = true;
      Object.keys(puts).forEach(function (name) { stored[name] = { signature: puts[name].signature, sum: puts[name].sum }; });
      removes.forEach(function (name) { delete stored[name]; });
      page.generation = generation;
      busy = false;
      writeManifest = false;
      if (failing) {
        failing = false;
        retryDelay = 0;
        page.storageFailing = null;
        note("the progress is kept again, with everything changed while it could not be");
      }
      if (again) {
        again = false;
        keepProgress();
      }
    };
    t.onabort = t.onerror = function () { failed(t.error); };
  }

  // A transaction that did not land: nothing of it counts as kept, so the
  // next one holds every change since the last that did. The player is told
  // once, and it is tried again a little later (sooner when the game saves
  // again, never more than once a second while it fails).
  function failedToKeep(error) {
    var name = (error && error.name) || "AbortError";
    note("the progress could not be kept this time: " + (error || "aborted") + "; it is tried again");
    if (!failing) {
      failing = true;
      page.storageFailing = name;
      tell(name === "QuotaExceededError" ? 2 : 3);
    }
    retryDelay = Math.min(retryDelay ? retryDelay * 2 : 1000, 30000);
    retryAt = performance.now() + retryDelay;
    setTimeout(function () { if (page.running) keepProgress(); }, retryDelay + 10);
  }

  // What the game says to the player (see cobblewickStorage in main.cpp);
  // kept until the game's first frame has run.
  function tell(state) {
    page.told.push(state);
    if (page.frames > 0 && Module._cobblewickStorage) Module._cobblewickStorage(state);
    else told.push(state);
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
    var loaded = page.loaded;
    if (!loaded) return [];
    var problems = loaded.problems.map(function (p) { return p.name + ": " + p.what; });
    if (loaded.manifestBroken) problems.push("the manifest is broken");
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
  // The records into the data folder, each checked; what the page cannot
  // take is left in the storage as it is and said in the log.
  function placeFiles(found) {
    var sums = {};
    var left = [];
    found.records.forEach(function (record) {
      var name = fileName(record.key);
      if (!name || name in sums) {
        left.push(String(record.key));
        note("a stored record that is not one of the game's files is left as it is: " + JSON.stringify(String(record.key)));
        return;
      }
      var got = bytesOf(record.value);
      if (got.as) note(name + " was stored as a " + got.as + ", not as bytes; the game is given its text");
      FS.writeFile(FOLDER + "/" + name, got.bytes);
      var node = FS.lookupPath(FOLDER + "/" + name).node;
      sums[name] = sum(got.bytes);
      // A record that was not bytes is written back as bytes at the next transaction.
      stored[name] = { signature: got.as ? "" : signatureOf(node), sum: sums[name] };
    });
    var manifest = found.manifest;
    var broken = manifest !== null && !manifestIsWhole(manifest);
    var problems = manifest && !broken ? disagreements(sums, manifest) : [];
    page.loaded = { files: sums, manifest: broken ? null : manifest, manifestBroken: broken, problems: problems, left: left };
    if (!manifest || broken) {
      if (broken) note("the stored manifest is broken; the files are taken as they are");
      if (broken || Object.keys(sums).length) writeManifest = true;
    } else {
      page.generation = manifest.generation;
      problems.forEach(function (p) { note("the last kept progress and the files found disagree: " + p.name + " is " + p.what); });
      if (problems.length) writeManifest = true;
      if (problems.some(function (p) { return p.what === "missing"; })) tell(4);
    }
    // A manifest that is broken or disagrees is the only trace of what went
    // wrong: it is kept aside beside the new one.
    if (broken || problems.length) keepManifestAside(manifest);
  }

  function keepManifestAside(manifest) {
    var key = "manifest.damaged-" + Math.floor(Date.now() / 1000);
    try {
      var t = db.transaction([STATE], "readwrite");
      t.objectStore(STATE).put(manifest, key);
      t.oncomplete = function () { note("the old manifest is kept as " + key); };
    } catch (e) {
      note("the old manifest could not be kept aside: " + e);
    }
  }

  function loadProgress(done) {
    page.storageOpened = true;
    var opened = null;
    openStore().then(function (d) {
      opened = d;
      return readAll(d);
    }).then(function (found) {
      FS.mkdir(FOLDER);
      db = opened;
      db.onclose = function () {
        // The browser closed the storage (its data cleared, say): nothing more can be kept this time.
        db = null;
        note("the browser closed the storage; the progress is no longer kept");
        tell(1);
      };
      placeFiles(found);
      done();
    }).catch(function (e) {
      // No storage this time: the game plays on and the player is told that
      // nothing is kept. Whatever the storage holds is never written over.
      if (opened) try { opened.close(); } catch (ignored) { /* closed */ }
      db = null;
      page.noStorage = String(e);
      note("the progress cannot be kept in this browser: " + e);
      try { FS.mkdir(FOLDER); } catch (ignored) { /* there */ }
      page.loaded = { files: {}, manifest: null, manifestBroken: false, problems: [], left: [] };
      tell(1);
      done();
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

  // The game's sound may start only with the player's first input. SDL
  // resumes it once, on the first key, mouse press or touch start; but a
  // phone's browser allows it only when a touch ends (and sends no mouse
  // press after a touch the game takes), and a first key such as Shift
  // allows nothing. So the page asks again on every such input until the
  // sound runs.
  function startSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  ["touchend", "pointerup", "keydown", "mousedown"].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });
})();
