// The trafo page: the console's screen from the server's changes, keys to the server, the beep.
'use strict';
(() => {
  const WIDTH = 640, BLINK_HALF_MS = 526, CURSOR_HALF_MS = 263;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const downloads = document.getElementById('downloads');

  const screen = new TrafoScreen();
  let ended = false;
  let keysSent = 0, readyKeys = -1;
  const started = performance.now();
  let drawnPhase = '';

  function phaseAt(now) {
    const ms = now - started;
    return { blinkShown: Math.floor(ms / BLINK_HALF_MS) % 2 === 0,
             cursorShown: Math.floor(ms / CURSOR_HALF_MS) % 2 === 0 };
  }

  // The largest whole number by which the screen fits the window; crisp, never blurred.
  function fit() {
    const h = screen.height;
    const room = document.getElementById('keys').offsetHeight + status.offsetHeight + 40;
    const scale = Math.max(1, Math.min(Math.floor(window.innerWidth / WIDTH),
                                       Math.floor((window.innerHeight - room) / h)));
    canvas.style.width = WIDTH * scale + 'px';
    canvas.style.height = h * scale + 'px';
  }

  function draw(force) {
    if (!screen.ready) return;
    const phase = phaseAt(performance.now());
    const key = phase.blinkShown + ',' + phase.cursorShown;
    if (!force && (key === drawnPhase || !screen.blinks())) return;
    drawnPhase = key;
    if (canvas.height !== screen.height) { canvas.height = screen.height; fit(); }
    const image = screen.render(phase);
    context.putImageData(new ImageData(image.rgba, image.width, image.height), 0, 0);
  }

  let audio = null;
  function beep(hz, ms) {
    if (!audio) return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.value = 0.1;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    oscillator.stop(audio.currentTime + ms / 1000);
  }
  function wakeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  const offered = [];
  function offerDownload(url, name) {
    offered.push(url);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = name;
    downloads.replaceChildren(link);
    link.click();
    // The link is good for one fetch only.
    setTimeout(() => link.remove(), 1000);
  }

  function showStatus(text, alert) {
    status.textContent = text;
    status.className = alert ? 'alert' : '';
  }

  // Why a session ended, as the server names it, in the page's words.
  const ENDINGS = { normal: 'radne', idle: 'necinnost', 'server stopped': 'server zastaven' };

  const socket = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws');
  socket.binaryType = 'arraybuffer';
  socket.onmessage = (event) => {
    if (typeof event.data !== 'string') {
      screen.apply(new Uint8Array(event.data));
      draw(true);
      return;
    }
    const message = JSON.parse(event.data);
    if (message.t === 'ready') readyKeys = message.keys;
    else if (message.t === 'beep') beep(message.hz, message.ms);
    else if (message.t === 'download') offerDownload(message.url, message.name);
    else if (message.t === 'busy') showStatus(trafoTexts.t('trafo: server je obsazen, zkuste to pozdeji'), true);
    else if (message.t === 'end') { ended = true; showStatus(trafoTexts.t('trafo: relace skoncila') + ' (' + trafoTexts.t(ENDINGS[message.why] || message.why) + ')'); }
  };
  socket.onclose = () => { if (!ended && !status.textContent) showStatus(trafoTexts.t('trafo: spojeni preruseno'), true); };

  function send(text) {
    if (socket.readyState !== WebSocket.OPEN) return;
    socket.send(text);
    ++keysSent;
  }
  const sendKey = (code) => send('k' + code);

  const NAMED = { Enter: 13, Backspace: 8, Escape: 27, Tab: 9 };
  const IGNORED = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock',
                           'ScrollLock', 'Dead', 'Unidentified', 'Process', 'Compose']);
  document.addEventListener('keydown', (event) => {
    wakeAudio();
    if (event.ctrlKey && (event.key === 'c' || event.key === 'C') || event.key === 'Pause' ||
        event.key === 'Cancel') {
      event.preventDefault();
      socket.readyState === WebSocket.OPEN && socket.send('b');
      return;
    }
    if (IGNORED.has(event.key) || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    if (event.key in NAMED) sendKey(NAMED[event.key]);
    else if (event.key === 'ArrowLeft') send('l');
    else if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code <= 126) sendKey(code); else send('o');
    } else send('o');
  });
  // The answer keys of a yes/no question in the dialogue's language.
  trafoTexts.ready.then(() => {
    const keys = trafoTexts.keys();
    for (const [id, key] of [['yes-key', keys.yes], ['no-key', keys.no]]) {
      const button = document.getElementById(id);
      button.dataset.key = String(key.charCodeAt(0));
      button.textContent = key;
    }
  });
  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => { wakeAudio(); sendKey(Number(button.dataset.key)); canvas.focus(); });
  }

  window.addEventListener('resize', fit);
  setInterval(() => draw(false), 40);
  fit();
  canvas.focus();

  // For the tests: the screen as the window shows it with everything blinking shown, as RGB.
  window.trafoPage = {
    keysSent: () => keysSent,
    readyKeys: () => readyKeys,
    screenRgb: () => {
      if (!screen.ready) return null;
      const image = screen.render({ blinkShown: true, cursorShown: true });
      let text = '';
      for (let i = 0; i < image.rgba.length; i += 4) {
        text += String.fromCharCode(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
      }
      return { width: image.width, height: image.height, rgb: btoa(text) };
    },
    downloads: () => offered.slice(),
    status: () => status.textContent,
    canvasRgb: () => {
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
      return { width: canvas.width, height: canvas.height, rgb: btoa(text),
               cssWidth: canvas.getBoundingClientRect().width, cssHeight: canvas.getBoundingClientRect().height };
    },
    canvasPixel: (x, y) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)),
  };
})();
