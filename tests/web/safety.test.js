// Faulty and hostile peers: each case's connection is closed, while the server and a session
// beside it go on. Also the session ends: break key, idle time-out, SIGTERM.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const { spawnSync } = require('node:child_process');
const h = require('./lib/harness.js');

// Sends raw bytes; resolves with what came back once the server closed the connection.
function rawRequest(server, bytes) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(new URL(server.url).port), '127.0.0.1');
    let answer = '';
    const timer = setTimeout(() => { socket.destroy(); reject(new Error('connection left open')); }, 5000);
    socket.on('data', (d) => { answer += d.toString('latin1'); });
    socket.on('close', () => { clearTimeout(timer); resolve(answer); });
    socket.on('error', () => {});
    socket.write(bytes);
  });
}

const get = (target, host, more = '') =>
  (server) => `GET ${target} HTTP/1.1\r\nHost: ${host || server.host}\r\nConnection: close\r\n${more}\r\n`;
const upgrade = (target, origin) => (server) =>
  `GET ${target} HTTP/1.1\r\nHost: ${server.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
  'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n' +
  (origin === null ? '' : `Origin: ${origin(server)}\r\n`) + '\r\n';

const httpCases = [
  { name: 'a request line that is no HTTP', bytes: () => 'GARBAGE\r\n\r\n', status: 400 },
  { name: 'a header beyond 8 KB', bytes: get('/', null, 'X-Big: ' + 'a'.repeat(20000) + '\r\n'), status: 400 },
  { name: 'a post to the page', bytes: (s) => `POST / HTTP/1.1\r\nHost: ${s.host}\r\nContent-Length: 5\r\n\r\nabcde`, status: 405 },
  { name: 'a get with a body', bytes: (s) => `GET / HTTP/1.1\r\nHost: ${s.host}\r\nContent-Length: 5\r\n\r\nabcde`, status: 400 },
  { name: 'a body beyond 16 KB', bytes: (s) => `POST / HTTP/1.1\r\nHost: ${s.host}\r\nContent-Length: 20000\r\n\r\n` + 'a'.repeat(20000), status: 400 },
  { name: 'another method', bytes: (s) => `DELETE / HTTP/1.1\r\nHost: ${s.host}\r\n\r\n`, status: 405 },
  { name: 'a host name not of this server', bytes: get('/', 'evil.example:80'), status: 421 },
  { name: 'a path out of the routes', bytes: get('/../../etc/passwd'), status: 404 },
  { name: 'a file of the source tree', bytes: get('/web/trafo.js'), status: 404 },
  { name: 'a download token never given', bytes: get('/download/0123456789abcdef0123456789abcdef'), status: 404 },
  { name: 'a download token of another form', bytes: get('/download/../../etc/passwd'), status: 404 },
  { name: 'an upgrade from another origin', bytes: upgrade('/ws', () => 'http://evil.example'), status: 403 },
  { name: 'an upgrade from another port', bytes: upgrade('/ws', () => 'http://127.0.0.1:1'), status: 403 },
  { name: 'an upgrade without an origin', bytes: upgrade('/ws', null), status: 403 },
  { name: 'an upgrade elsewhere than /ws', bytes: upgrade('/socket', (s) => s.url.slice(0, -1)), status: 403 },
];

const messageCases = [
  { name: 'a message above the size of a key', send: (ws) => ws.send('k' + '1'.repeat(100)), code: 1009 },
  { name: 'a message of an unknown kind', send: (ws) => ws.send('x'), code: 1008 },
  { name: 'a binary message', send: (ws) => ws.send(Buffer.from('k13')), code: 1008 },
  { name: 'a key code beyond 255', send: (ws) => ws.send('k256'), code: 1008 },
  { name: 'a key code with a leading zero', send: (ws) => ws.send('k013'), code: 1008 },
  { name: 'an empty message', send: (ws) => ws.send(''), code: 1008 },
  { name: 'keys faster than the rate limit', send: (ws) => { for (let i = 0; i < 400; ++i) ws.send('k97'); }, code: 1008 },
];

test('faulty requests and messages close their connection; the server and others go on', async (t) => {
  const server = await h.startServer(t);
  const bystander = new h.ScriptedSession(server);
  await bystander.opened;
  await bystander.settle();
  const stillServing = async (what) => {
    await bystander.type('a');  // a key the title page ignores
    const page = await fetch(server.url);
    assert.equal(page.status, 200, `${what}: the page is still served`);
  };

  for (const c of httpCases) {
    const answer = await rawRequest(server, c.bytes(server));
    assert.match(answer, new RegExp(`^HTTP/1\\.1 ${c.status} `), `${c.name}: answered ${c.status}`);
    await stillServing(c.name);
  }
  for (const c of messageCases) {
    const session = new h.ScriptedSession(server);
    assert.ok(await session.opened, `${c.name}: opened`);
    c.send(session.ws);
    assert.equal(await session.closedPromise, c.code, `${c.name}: closed with ${c.code}`);
    await stillServing(c.name);
  }
});

test('every answer forbids framing and sniffing and allows only the page\'s own script', async (t) => {
  const server = await h.startServer(t);
  for (const route of ['/', '/trafo.js', '/screen.js', '/trafo.css', '/nothing']) {
    const answer = await fetch(server.url.slice(0, -1) + route);
    assert.equal(answer.headers.get('x-frame-options'), 'DENY', route);
    assert.equal(answer.headers.get('x-content-type-options'), 'nosniff', route);
    const policy = answer.headers.get('content-security-policy');
    assert.match(policy, /default-src 'none'/, route);
    assert.match(policy, /script-src 'self'(;|$)/, route);
    assert.match(policy, /frame-ancestors 'none'/, route);
  }
});

test('the break key, a closed tab and the idle time-out end that session alone', async (t) => {
  const server = await h.startServer(t, ['--idle-timeout', '0.03']);  // 1.8 seconds
  const [broken, closed, idle, other] = Array.from({ length: 4 }, () => new h.ScriptedSession(server));
  await Promise.all([broken, closed, idle, other].map((s) => s.opened));
  await Promise.all([broken, closed, idle, other].map((s) => s.settle()));
  broken.ws.send('b');
  await broken.closedPromise;
  assert.equal(broken.end, 'break');
  closed.ws.terminate();
  // The others keep a session busy with keys until the idle one ends.
  while (idle.closed === null) {
    await other.type('a');
    await new Promise((r) => setTimeout(r, 200));
  }
  assert.equal(idle.end, 'idle');
  await other.type(h.WORKED_DESIGN);
  assert.equal(other.closed, null, 'the busy session goes on');
});

test('SIGTERM ends every session and then the server, cleanly', async (t) => {
  const server = await h.startServer(t);
  const sessions = Array.from({ length: 3 }, () => new h.ScriptedSession(server));
  await Promise.all(sessions.map((s) => s.opened));
  await Promise.all(sessions.map((s) => s.settle()));
  await sessions[0].type('\nn230\n');
  const { code } = await server.stop();
  assert.equal(code, 0);
  await Promise.all(sessions.map((s) => s.closedPromise));
  sessions.forEach((s) => assert.equal(s.end, 'server stopped'));
});

test('options that cannot be used end trafo serve with status 2 and a message', () => {
  const cases = [
    [['--listen', 'nonsense'], /--listen needs ADDRESS:PORT/],
    [['--listen', '127.0.0.1:99999'], /bad port/],
    [['--listen', 'not-an-address:8080'], /not an IP address/],
    [['--max-sessions', '0'], /--max-sessions/],
    [['--idle-timeout', '-1'], /--idle-timeout/],
    [['--clock', 'tomorrow'], /--clock needs/],
    [['--no-such-option'], /--no-such-option/],
  ];
  for (const [args, message] of cases) {
    const run = spawnSync(h.TRAFO, ['serve', ...args, '--lang', 'en'], { encoding: 'utf8', timeout: 10000 });
    assert.equal(run.status, 2, args.join(' '));
    assert.match(run.stderr + run.stdout, message, args.join(' '));
  }
});
