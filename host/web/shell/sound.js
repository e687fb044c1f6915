// The game's sound in the page. SDL hands its mixed sound to the browser
// through a script processor node, filled on the page's one thread; when
// that thread is busy at the moment the browser's sound thread takes the
// next block, the browser plays 128 samples of silence instead (a click,
// now and then, more often while a new screen is built). Here the game's
// sound context gets a stand-in for that node: a player on the browser's
// sound thread (an audio worklet) keeps a short queue of what SDL mixed,
// asks for more as it plays, and plays on from the queue while the page is
// busy for a moment. Where a page cannot have a worklet (an address that is
// neither https nor this machine), SDL's own node plays as before.
(function () {
  "use strict";

  // Blocks of SDL's size kept queued ahead of what is playing: at SDL's
  // 1024 frames, about 130 ms (with 3 blocks, 70 ms, a new screen being
  // built still ran the queue dry now and then on a slow machine).
  var AHEAD = 6;
  var PLAYER = [
    "class QueuedPlayer extends AudioWorkletProcessor {",
    "  constructor(options) {",
    "    super();",
    "    this.block = options.processorOptions.block;",
    "    this.ahead = options.processorOptions.ahead;",
    "    this.queue = [];",
    "    this.at = 0;",
    "    this.asked = 0;",
    "    this.port.onmessage = (e) => { this.asked--; this.queue.push(e.data); };",
    "    this.ask();",
    "  }",
    "  ask() {",
    "    while (this.queue.length + this.asked < this.ahead) { this.asked++; this.port.postMessage(0); }",
    "  }",
    "  process(inputs, outputs) {",
    "    const out = outputs[0];",
    "    let done = 0;",
    "    while (done < out[0].length && this.queue.length) {",
    "      const block = this.queue[0];",
    "      const n = Math.min(out[0].length - done, this.block - this.at);",
    "      for (let c = 0; c < out.length; ++c)",
    "        out[c].set(block[Math.min(c, block.length - 1)].subarray(this.at, this.at + n), done);",
    "      done += n;",
    "      this.at += n;",
    "      if (this.at >= this.block) { this.queue.shift(); this.at = 0; }",
    "    }",
    "    for (let c = 0; c < out.length; ++c) out[c].fill(0, done);",
    "    this.ask();",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('cobblewick-queued-player', QueuedPlayer);"
  ].join("\n");

  // What SDL's callback writes into: a script processor's output buffer.
  function OutputBlock(channels, frames) {
    this.data = [];
    for (var c = 0; c < channels; ++c) this.data.push(new Float32Array(frames));
    this.numberOfChannels = channels;
    this.length = frames;
  }
  OutputBlock.prototype.getChannelData = function (c) { return this.data[c]; };

  // The stand-in for SDL's output node: SDL sets onaudioprocess and
  // connects it to the speakers; the player asks, SDL's callback mixes.
  function QueuedOutput(context, frames, channels) {
    var self = this;
    this.onaudioprocess = null;
    this.player = new AudioWorkletNode(context, "cobblewick-queued-player", {
      numberOfInputs: 0,
      outputChannelCount: [channels],
      processorOptions: { block: frames, ahead: AHEAD }
    });
    this.player.port.onmessage = function () {
      var block = new OutputBlock(channels, frames);
      if (self.onaudioprocess) self.onaudioprocess({ outputBuffer: block });
      self.player.port.postMessage(block.data, block.data.map(function (d) { return d.buffer; }));
    };
  }
  QueuedOutput.prototype.connect = function (target) { return this.player.connect(target); };
  QueuedOutput.prototype.disconnect = function () {
    this.onaudioprocess = null;
    this.player.disconnect();
  };

  // The game's sound context, made before the game starts (SDL takes a
  // context it finds in place), with the player's code loaded.
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || !window.Module) return;
  window.Module.preRun = (window.Module.preRun || []).concat([function () {
    var context;
    try {
      context = new Context();
    } catch (e) {
      return;  // SDL tries on its own
    }
    window.Module.SDL2 = { audioContext: context };
    if (!context.audioWorklet || !window.AudioWorkletNode) return;
    var url = URL.createObjectURL(new Blob([PLAYER], { type: "text/javascript" }));
    Module.addRunDependency("sound");
    context.audioWorklet.addModule(url).then(function () {
      var own = context.createScriptProcessor.bind(context);
      context.createScriptProcessor = function (frames, inputs, outputs) {
        // SDL's microphone node has inputs; only the output is stood in for.
        if (inputs) return own(frames, inputs, outputs);
        return new QueuedOutput(context, frames, outputs);
      };
    }, function () {}).then(function () {
      URL.revokeObjectURL(url);
      Module.removeRunDependency("sound");
    });
  }]);
})();
