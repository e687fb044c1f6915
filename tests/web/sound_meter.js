// Test only, put into the page by the sound test before the page's own
// scripts run: everything the page's sound nodes send to the speakers also
// goes to a meter on the browser's sound thread (so it hears every sample,
// however busy the page is), which keeps the loudest sample since the last
// reset and, when asked, records the left channel for a while.
// window.soundTestRate, when set before, asks the browser for that rate.
(() => {
  const PROCESSOR = `
    class SoundMeter extends AudioWorkletProcessor {
      constructor() {
        super();
        this.peak = 0;
        this.blocks = 0;
        this.recording = null;
        this.port.onmessage = (e) => {
          if (e.data.reset) this.peak = 0;
          if (e.data.record) this.recording = { data: new Float32Array(e.data.record), at: 0 };
          if (e.data.ask) this.port.postMessage({ peak: this.peak, blocks: this.blocks });
        };
      }
      process(inputs) {
        const input = inputs[0];
        this.blocks++;
        for (const channel of input)
          for (let i = 0; i < channel.length; ++i) this.peak = Math.max(this.peak, Math.abs(channel[i]));
        const r = this.recording;
        if (r) {
          const n = Math.min(128, r.data.length - r.at);
          if (input.length) r.data.set(input[0].subarray(0, n), r.at);
          r.at += n;
          if (r.at >= r.data.length) {
            this.port.postMessage({ recorded: r.data }, [r.data.buffer]);
            this.recording = null;
          }
        }
        return true;
      }
    }
    registerProcessor("sound-meter", SoundMeter);`;
  const waiting = { level: [], recorded: [] };
  const meter = (window.soundMeter = {
    contexts: [],
    node: null,
    ready: null,
    state() {
      const c = this.contexts[0];
      return c ? { state: c.state, rate: c.sampleRate } : null;
    },
    ask(message, kind) {
      return this.ready.then(() => new Promise((done) => {
        waiting[kind].push(done);
        this.node.port.postMessage(message);
      }));
    },
    // Resolves with {peak, blocks}: the loudest sample since the last reset
    // and how many blocks of sound the browser has played.
    level() { return this.ask({ ask: true }, "level"); },
    reset() { return this.ready.then(() => this.node.port.postMessage({ reset: true })); },
    // Resolves with the next `seconds` of the left channel, base64 of 32-bit floats.
    record(seconds) {
      return this.ask({ record: Math.round(seconds * this.contexts[0].sampleRate) }, "recorded").then((data) => {
        const bytes = new Uint8Array(data.buffer);
        let text = "";
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        return btoa(text);
      });
    },
  });
  const Base = window.AudioContext;
  if (window.soundTestRate) {
    window.AudioContext = function (options) {
      return new Base(Object.assign({ sampleRate: window.soundTestRate }, options || {}));
    };
  }
  const connect = AudioNode.prototype.connect;
  const taps = new WeakMap();
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    const ctx = target.context;
    let tap = taps.get(ctx);
    if (!tap) {
      // What goes to the speakers passes through this node, which the meter hears.
      tap = ctx.createGain();
      connect.call(tap, target);
      taps.set(ctx, tap);
      meter.contexts.push(ctx);
      const url = URL.createObjectURL(new Blob([PROCESSOR], { type: "text/javascript" }));
      meter.ready = ctx.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(ctx, "sound-meter", { outputChannelCount: [1] });
        node.port.onmessage = (e) => {
          const done = waiting[e.data.recorded ? "recorded" : "level"].shift();
          if (done) done(e.data.recorded || e.data);
        };
        connect.call(tap, node);
        connect.call(node, target);  // silent: it only listens
        meter.node = node;
      });
    }
    return connect.call(this, tap, ...rest);
  };
})();
