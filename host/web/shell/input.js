// The page's part in the game's screen and input (after page.js, before the
// game loads):
// - the canvas: the game (WebView) chooses its size and place for the
//   browser window's size in device pixels, which this measures and follows
//   (window size, zoom, moving to a screen of another pixel ratio);
// - taps and clicks: the game takes them at once, inside the browser's own
//   event, so that a text box a tap opens can bring up a phone's keyboard;
// - the text field: while a text box has the keyboard, a hidden field sits
//   at its caret and has the focus. The browser's input method composes in
//   it; its composition and its committed words go to the box as the desktop
//   input method's do. Keys typed with no composition stay the game's own
//   key events (the box's romaji input), so nothing arrives twice.
(function () {
  "use strict";

  var page = window.cobblewickPage;
  var stage = document.getElementById("stage");
  var canvas = document.getElementById("canvas");
  var field = document.getElementById("field");

  // What the tests read.
  page.input = {
    active: false,       // a text box has the keyboard
    composing: false,    // the browser's input method is composing in the field
    focusedIn: "",       // the event the field last took the focus in ("frame" when outside any)
    focusCount: 0,
    canvas: null,        // {x, y, w, h, ratio}: the canvas's place in device pixels
    canvasDevicePixels: null  // what the browser says the canvas covers, in device pixels
  };

  function game() { return page.running && window.Module && Module._cobblewickTakeInput; }

  // ---- the window and the canvas ----
  var measured = null;  // {w, h} in device pixels, as the browser reports them

  Module.windowPixels = function () {
    var ratio = window.devicePixelRatio || 1;
    // The browser's own count of device pixels, where it agrees with its
    // pixel ratio (an emulated ratio is not always counted in).
    if (measured && Math.abs(measured.w - stage.clientWidth * ratio) < 1 &&
        Math.abs(measured.h - stage.clientHeight * ratio) < 1) return { w: measured.w, h: measured.h, ratio: ratio };
    // Whole device pixels only: a window of 412.5 device pixels shows 412 whole.
    return { w: Math.floor(stage.clientWidth * ratio + 1e-6), h: Math.floor(stage.clientHeight * ratio + 1e-6),
             ratio: ratio };
  };

  var caret = null;  // the box's caret rectangle, in canvas pixels

  Module.placeCanvas = function (x, y, w, h, ratio) {
    page.input.canvas = { x: x, y: y, w: w, h: h, ratio: ratio };
    // Sized in device pixels and scaled down by the ratio: a size in the
    // page's points would be rounded by the browser's layout to a fraction
    // of a device pixel off, and the canvas drawn stretched by that much.
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.transform = "translate(" + x / ratio + "px, " + y / ratio + "px) scale(" + 1 / ratio + ")";
    if (caret) Module.placeTextInput(caret.x, caret.y, caret.w, caret.h);
  };

  function fit() {
    if (!game()) return;
    var now = Module.windowPixels();
    Module._cobblewickFitCanvas(now.w, now.h, now.ratio);
  }

  if (window.ResizeObserver) {
    var watchStage = new ResizeObserver(function (entries) {
      var e = entries[entries.length - 1];
      var box = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
      measured = box ? { w: box.inlineSize, h: box.blockSize } : null;
      fit();
    });
    try {
      watchStage.observe(stage, { box: "device-pixel-content-box" });
    } catch (err) {
      watchStage.observe(stage);
    }
    try {
      new ResizeObserver(function (entries) {
        var box = entries[entries.length - 1].devicePixelContentBoxSize;
        if (box) page.input.canvasDevicePixels = { w: box[0].inlineSize, h: box[0].blockSize };
      }).observe(canvas, { box: "device-pixel-content-box" });
    } catch (err) {
      // A browser that does not count device pixels: nothing to read.
    }
  } else {
    window.addEventListener("resize", fit);
  }
  // The pixel ratio changes without a resize when the page is zoomed or the
  // window moves to a screen of another density: looked at after every frame.
  var frameDone = Module.frameDone, ratioSeen = window.devicePixelRatio;
  Module.frameDone = function () {
    if (frameDone) frameDone();
    if (window.devicePixelRatio !== ratioSeen) {
      ratioSeen = window.devicePixelRatio;
      fit();
    }
  };
  var started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (started) started();
    fit();
  };

  // ---- taps and clicks ----
  var gesture = "";  // the browser event being handled, while the game takes it

  function takeNow(e) {
    if (!game()) return;
    gesture = e.type;
    try {
      Module._cobblewickTakeInput();
      // A tap on the box that already has the keyboard brings the phone's
      // keyboard back (the player may have put it away).
      if (page.input.active && e.type === "touchend") {
        field.blur();
        focusField();
      } else if (page.input.active && document.activeElement !== field) {
        focusField();
      }
    } finally {
      gesture = "";
    }
  }
  // After the game's own handlers (on the canvas and the document) have seen the event.
  window.addEventListener("touchend", takeNow);
  window.addEventListener("mouseup", takeNow);

  // A finger on the bars does not move the page either.
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  // The canvas takes the keyboard from the first click on, unless a box has it.
  canvas.addEventListener("pointerdown", function () { if (!page.input.active) canvas.focus({ preventScroll: true }); });

  // ---- the text field ----
  function focusField() {
    field.value = "";
    field.focus({ preventScroll: true });
    page.input.focusedIn = gesture || "frame";
    page.input.focusCount++;
  }

  Module.startTextInput = function () {
    page.input.active = true;
    page.input.composing = false;
    focusField();
  };

  Module.stopTextInput = function () {
    page.input.active = false;
    page.input.composing = false;
    caret = null;
    if (document.activeElement === field) {
      field.blur();
      canvas.focus({ preventScroll: true });
    }
    field.value = "";
  };

  // x, y, w, h: the caret's rectangle in canvas pixels; the field covers it,
  // so the input method's window opens beside the caret.
  Module.placeTextInput = function (x, y, w, h) {
    caret = { x: x, y: y, w: w, h: h };
    var at = page.input.canvas;
    if (!at) return;
    field.style.left = (at.x + x) / at.ratio + "px";
    field.style.top = (at.y + y) / at.ratio + "px";
    field.style.width = Math.max(1, w) / at.ratio + "px";
    field.style.height = Math.max(1, h) / at.ratio + "px";
  };

  function characters(text) { return Array.from(text).length; }

  function compose(text, cursor) { Module.ccall("cobblewickCompose", null, ["string", "number"], [text, cursor]); }
  function commit(text) { Module.ccall("cobblewickCommit", null, ["string"], [text]); }
  function editKey(name) { Module.ccall("cobblewickEditKey", null, ["string"], [name]); }

  field.addEventListener("compositionstart", function () {
    page.input.composing = true;
  });
  field.addEventListener("compositionend", function (e) {
    page.input.composing = false;
    if (!game()) return;
    if (e.data) commit(e.data);
    else compose("", 0);
    field.value = "";
  });
  field.addEventListener("input", function (e) {
    if (!game()) return;
    if (page.input.composing || e.isComposing) {
      var upTo = field.selectionStart === null ? field.value.length : field.selectionStart;
      compose(field.value, characters(field.value.slice(0, upTo)));
      return;
    }
    // Text that came with no key the game saw (a phone's keyboard, a pasted
    // word): committed as it is.
    var text = field.value;
    field.value = "";
    if (text) commit(text);
  });
  field.addEventListener("beforeinput", function (e) {
    if (page.input.composing || !game()) return;
    // A phone's keyboard erases by editing the field, not by a key the game sees.
    if (e.inputType === "deleteContentBackward") {
      e.preventDefault();
      editKey("Backspace");
    } else if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") {
      e.preventDefault();
      editKey("Return");
    }
  });
  // The input method's own keys (converting, choosing, committing) are not
  // the game's: they never reach its key events. A phone keyboard's Enter
  // that comes as such a key still submits.
  function imeKey(e) {
    if (e.isComposing || e.keyCode === 229) e.stopPropagation();
  }
  window.addEventListener("keydown", imeKey, true);
  window.addEventListener("keyup", imeKey, true);
  window.addEventListener("keypress", imeKey, true);
  // F11 and Alt+Enter: the whole page goes full screen (the browser's own),
  // and the canvas is fitted to it as to any window.
  window.addEventListener("keydown", function (e) {
    if (!(e.key === "F11" || (e.key === "Enter" && e.altKey)) || !game()) return;
    e.stopPropagation();
    e.preventDefault();
    if (e.repeat) return;
    var root = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (root.requestFullscreen) root.requestFullscreen().catch(function (err) { note("no full screen: " + err); });
  }, true);
  function note(text) { console.warn("cobblewick page: " + text); }
  // Back to the page (another window had the focus): the box's field takes the keys again.
  window.addEventListener("focus", function () { if (page.input.active && document.activeElement !== field) focusField(); });

  // ---- for the browser tests ----
  page.check = function (line) { return Module.ccall("cobblewickCheck", "string", ["string"], [line]); };
  page.node = function (path) { return JSON.parse(Module.ccall("cobblewickNode", "string", ["string"], [path])); };
  page.textBox = function () { return JSON.parse(Module.UTF8ToString(Module._cobblewickTextBox())); };
  page.pointer = function () { return { x: Module._cobblewickPointerX(), y: Module._cobblewickPointerY() }; };
  page.field = function () {
    var r = field.getBoundingClientRect();
    return { focused: document.activeElement === field, x: r.left, y: r.top, w: r.width, h: r.height, value: field.value };
  };
})();
