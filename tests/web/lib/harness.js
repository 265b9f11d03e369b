// What the web tests share: a server of their own on a free loopback port, the headless
// program's snapshots of the same keys, and a scripted WebSocket session.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { PNG } = require('pngjs');
const WebSocket = require('ws');
const { TrafoScreen } = require('../../../web/screen.js');

const TRAFO = process.env.TRAFO_BINARY;
if (!TRAFO) throw new Error('TRAFO_BINARY names the trafo program to test');

const CLOCK = '1992-03-05 10:00:00.00';
// The worked design up to its results page; then Enter for the menu.
const WORKED_DESIGN = '\nn230\na1\n12\n1\n15\n1.16\n3.5\n\naa\n';
// Another requirement: 230 V to 24 V at 0.5 A, the rest as offered.
const OTHER_DESIGN = '\nn230\na1\n24\n0.5\n15\n1.16\n3.5\n\naa\n';

function scratchFolder(t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'trafo-web-test-'));
  if (t) t.after(() => fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5 }));
  return folder;
}

// Starts `trafo serve` on 127.0.0.1 with a port of the system's choosing. `limits` are shell
// commands run before it in the same process ('ulimit -n 64'); `env` is added to the
// environment; `listen` replaces the address.
async function startServer(t, args = [], { limits = '', env = {}, listen = '127.0.0.1:0' } = {}) {
  const serveArgs = ['serve', '--listen', listen, '--clock', CLOCK, ...args];
  const options = { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ...env } };
  const child = limits
    ? spawn('sh', ['-c', limits + '; exec "$0" "$@"', TRAFO, ...serveArgs], options)
    : spawn(TRAFO, serveArgs, options);
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/[0-9.]+:(\d+)\//);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    exited.then(() => reject(new Error('trafo serve ended: ' + stderr)));
  });
  const server = {
    url, host: new URL(url).host, child, exited,
    stderr: () => stderr,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      return exited;
    },
  };
  if (t) t.after(() => server.stop());
  return server;
}

// The headless program's snapshots for the keys: the PNG of the screen at the last key wait,
// and the printer's bytes. `args` go to the program before the key script's.
function headlessRun(keys, folder, args = []) {
  const screens = path.join(folder, 'screens-' + Math.random().toString(36).slice(2));
  fs.mkdirSync(screens);
  const keyFile = path.join(screens, 'keys');
  fs.writeFileSync(keyFile, keys.replace(/</g, '<lt>'));
  const printer = path.join(screens, 'printer.prn');
  spawnSync(TRAFO, [...args, '--keys', keyFile, '--screens', screens, '--clock', CLOCK, '--printer', printer]);
  const pngs = fs.readdirSync(screens).filter((f) => /^\d{4}\.png$/.test(f)).sort();
  // The last snapshot is the one after the end; the one before is the last key wait.
  const lastWait = pngs[pngs.length - 2];
  return {
    png: readPngRgb(path.join(screens, lastWait)),
    printer: fs.existsSync(printer) ? fs.readFileSync(printer) : Buffer.alloc(0),
  };
}

function readPngRgb(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(png.width * png.height * 3);
  for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3) {
    rgb[j] = png.data[i]; rgb[j + 1] = png.data[i + 1]; rgb[j + 2] = png.data[i + 2];
  }
  return { width: png.width, height: png.height, rgb };
}

function rgbOfScreen(screen) {
  const image = screen.render({ blinkShown: true, cursorShown: true });
  const rgb = Buffer.alloc(image.width * image.height * 3);
  for (let i = 0, j = 0; i < image.rgba.length; i += 4, j += 3) {
    rgb[j] = image.rgba[i]; rgb[j + 1] = image.rgba[i + 1]; rgb[j + 2] = image.rgba[i + 2];
  }
  return { width: image.width, height: image.height, rgb };
}

// Where two images differ first, or null when they are the same.
function firstDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `size ${a.width}x${a.height} vs ${b.width}x${b.height}`;
  for (let i = 0; i < a.rgb.length; ++i) {
    if (a.rgb[i] !== b.rgb[i]) {
      const p = Math.floor(i / 3);
      return `pixel ${p % a.width},${Math.floor(p / a.width)}`;
    }
  }
  return null;
}

function keyMessages(text) {
  return [...text].map((c) => 'k' + (c === '\n' ? 13 : c.charCodeAt(0)));
}

function until(condition, what, ms = 15000) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const look = () => {
      const value = condition();
      if (value) return resolve(value);
      if (Date.now() - started > ms) return reject(new Error('timed out waiting for ' + what));
      setTimeout(look, 5);
    };
    look();
  });
}

// A scripted page: the same messages a browser tab sends and gets.
class ScriptedSession {
  constructor(server, { origin, host } = {}) {
    this.screen = new TrafoScreen();
    this.keysSent = 0;
    this.readyKeys = -1;
    this.downloads = [];
    this.beeps = 0;
    this.end = null;
    this.busy = false;
    this.frameBytes = 0;
    this.frames = 0;
    this.closed = null;
    const headers = host ? { Host: host } : {};
    this.ws = new WebSocket(server.url.replace('http:', 'ws:') + 'ws',
                            { origin: origin === undefined ? server.url.slice(0, -1) : origin, headers });
    this.ws.on('message', (data, binary) => {
      if (binary) {
        if (data[0] !== 0) { this.frames += 1; this.frameBytes += data.length; }
        this.screen.apply(new Uint8Array(data));
        return;
      }
      const m = JSON.parse(data.toString());
      if (m.t === 'ready') this.readyKeys = m.keys;
      else if (m.t === 'download') this.downloads.push(m);
      else if (m.t === 'beep') this.beeps += 1;
      else if (m.t === 'end') this.end = m.why;
      else if (m.t === 'busy') this.busy = true;
    });
    this.opened = new Promise((resolve) => {
      this.ws.on('open', () => resolve(true));
      this.ws.on('unexpected-response', (req, res) => { this.httpStatus = res.statusCode; resolve(false); });
      this.ws.on('error', () => resolve(false));
    });
    this.closedPromise = new Promise((resolve) => {
      this.ws.on('close', (code) => { this.closed = code; resolve(code); });
      this.ws.on('error', () => { if (this.closed === null) this.closed = -1; resolve(-1); });
    });
  }

  send(text) {
    for (const m of keyMessages(text)) { this.ws.send(m); this.keysSent += 1; }
  }

  // Every key sent so far has been taken and the dialogue waits for the next.
  async settle(ms) {
    await until(() => this.readyKeys === this.keysSent || this.closed !== null, 'the dialogue to take its keys', ms);
    if (this.readyKeys !== this.keysSent) throw new Error('session closed with code ' + this.closed);
  }

  async type(text, ms) {
    this.send(text);
    await this.settle(ms);
  }

  rgb() { return rgbOfScreen(this.screen); }
}

module.exports = {
  TRAFO, CLOCK, WORKED_DESIGN, OTHER_DESIGN, scratchFolder, startServer, headlessRun, readPngRgb,
  rgbOfScreen, firstDifference, keyMessages, until, ScriptedSession,
};
