// The server under pressure from outside: descriptors run out, requests too large for a
// server, clients that are slow or gone, host names that are not the server's. Each time the
// server answers the next client.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const h = require('./lib/harness.js');

const port = (server) => Number(new URL(server.url).port);

// Connections held open: resolves once each is connected (or refused).
function holdConnections(server, count) {
  return Promise.all(Array.from({ length: count }, () => new Promise((resolve) => {
    const socket = net.connect(port(server), '127.0.0.1');
    socket.on('connect', () => resolve(socket));
    socket.on('error', () => resolve(socket));
  })));
}

async function fetchWithin(url, ms, init) {
  return fetch(url, { ...init, signal: AbortSignal.timeout(ms) });
}

test('with the descriptors used up the server waits, then answers again', async (t) => {
  const server = await h.startServer(t, [], { limits: 'ulimit -n 64' });
  const held = await holdConnections(server, 100);
  await new Promise((resolve) => setTimeout(resolve, 300));
  held.forEach((socket) => socket.destroy());
  const page = await fetchWithin(server.url, 5000);
  assert.equal(page.status, 200);
});

const WORKED = { primary: '230', secondaries: ['12,1'] };

function post(server, route, body) {
  return fetch(new URL(route, server.url), {
    method: 'POST', headers: { 'Content-Type': 'application/json', Origin: server.url.slice(0, -1) },
    body: JSON.stringify(body),
  });
}

function residentKb(server) {
  const status = require('node:fs').readFileSync(`/proc/${server.child.pid}/status`, 'utf8');
  return Number(status.match(/VmRSS:\s+(\d+) kB/)[1]);
}

// Cores beyond the default range, so that the spaces are large: the answer itself is a row per
// core.
const EVERY_CORE = { ...WORKED, cores: '1-40' };
const MANY_CORES = { ...WORKED, cores: '15-40' };

const overLimits = [
  { name: 'a --top beyond the cap', body: { ...WORKED, top: 1001 }, limit: 1000 },
  { name: 'a space beyond the cap', body: { ...EVERY_CORE, fluxDensity: '0.3:1.2:0.0005', top: 1 }, limit: 1000000 },
];

test('explore requests beyond the caps are refused with 422; memory goes back after a large one', async (t) => {
  const server = await h.startServer(t);
  const small = async () => {
    const answer = await post(server, '/api/explore', { ...WORKED, top: 1 });
    assert.equal(answer.status, 200);
    return answer.json();
  };
  await small();
  const before = residentKb(server);
  for (const c of overLimits) {
    for (const route of ['/api/explore', '/api/explore.csv']) {
      const answer = await post(server, route, c.body);
      assert.equal(answer.status, 422, `${c.name} ${route}`);
      const body = await answer.json();
      assert.equal(body.limit, c.limit, c.name);
      assert.match(body.error, /^--/, c.name);
    }
  }
  // Every design of the space asked for: a row per core, far under the cap.
  const every = await post(server, '/api/explore', { ...EVERY_CORE, top: 0 });
  assert.equal(every.status, 200);
  assert.ok((await every.json()).designs.length <= 40);
  // Over half a million candidates, every kept design held while they are ranked.
  const large = await post(server, '/api/explore', { ...MANY_CORES, fluxDensity: '0.5:1.25:0.001', top: 1000 });
  assert.equal(large.status, 200);
  assert.ok((await large.json()).designs.length <= 40);
  assert.equal((await small()).designs.length, 1);
  const after = residentKb(server);
  assert.ok(after - before < 50 * 1024, `resident ${before} kB before, ${after} kB after`);
});

test('under a memory limit a request that runs out is answered 503; the server and a session go on', async (t) => {
  let server;
  try {
    server = await h.startServer(t, [], { limits: 'ulimit -v 200000' });
  } catch (error) {
    // A build whose checker reserves more address space than the limit does not start.
    t.skip('trafo serve does not start under ulimit -v 200000: ' + error.message);
    return;
  }
  const session = new h.ScriptedSession(server);
  assert.ok(await session.opened);
  await session.settle();
  // Every design of the space kept (top 0 shows them all): more than the limit holds.
  const large = await post(server, '/api/explore', { ...MANY_CORES, fluxDensity: '0.5:1.25:0.001', top: 0 });
  assert.equal(large.status, 503);
  assert.equal((await large.json()).error, 'out of memory');
  const small = await post(server, '/api/explore', { ...WORKED, top: 1 });
  assert.equal(small.status, 200);
  await session.type('\nn230\n');
  assert.equal(session.end, null);
});

const FINE = { ...MANY_CORES, fluxDensity: '0.5:1.25:0.001', top: 1 };

function postText(server, body, keepAlive = false) {
  const text = JSON.stringify(body);
  return `POST /api/explore HTTP/1.1\r\nHost: ${server.host}\r\nOrigin: ${server.url.slice(0, -1)}\r\n` +
    `Content-Type: application/json\r\nContent-Length: ${Buffer.byteLength(text)}\r\n` +
    (keepAlive ? '' : 'Connection: close\r\n') + '\r\n' + text;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('requests whose clients hang up are not swept; the next client is answered soon', async (t) => {
  const server = await h.startServer(t);
  const started = Date.now();
  for (let i = 0; i < 50; ++i) {
    const socket = net.connect(port(server), '127.0.0.1');
    socket.on('error', () => {});
    socket.on('connect', () => { socket.write(postText(server, FINE)); setTimeout(() => socket.destroy(), 20); });
  }
  await sleep(200);
  // Fifty sweeps of 0.4 s each on two threads would hold it up for ten seconds.
  const answer = await post(server, '/api/explore', { ...WORKED, top: 1 });
  assert.equal(answer.status, 200);
  const waited = Date.now() - started;
  assert.ok(waited < 4000, `answered after ${waited} ms`);
});

test('SIGTERM during a sweep ends it: the request is answered 503 and the server stops', async (t) => {
  const server = await h.startServer(t);
  const socket = net.connect(port(server), '127.0.0.1');
  let answer = '';
  socket.on('data', (d) => { answer += d.toString('latin1'); });
  const closed = new Promise((resolve) => socket.on('close', resolve));
  await new Promise((resolve) => socket.on('connect', resolve));
  socket.write(postText(server, FINE));
  await sleep(30);
  server.child.kill('SIGTERM');
  await closed;
  assert.match(answer, /^HTTP\/1\.1 503 /);
  assert.equal((await server.exited).code, 0);
});

// The status line of the answer to raw bytes.
function statusOf(server, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port(server), '127.0.0.1');
    let answer = '';
    socket.on('data', (d) => { answer += d.toString('latin1'); socket.destroy(); resolve(Number(answer.split(' ')[1])); });
    socket.on('error', () => resolve(0));
    socket.write(bytes);
  });
}

const asHost = (host, origin) => ({
  page: `GET / HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n\r\n`,
  upgrade: `GET /ws HTTP/1.1\r\nHost: ${host}\r\nOrigin: ${origin}\r\nUpgrade: websocket\r\n` +
    'Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n',
  post: `POST /api/explore HTTP/1.1\r\nHost: ${host}\r\nOrigin: ${origin}\r\nContent-Type: application/json\r\n` +
    'Content-Length: 2\r\nConnection: close\r\n\r\n{}',
});

test('off the loopback only the server\'s own names and --allow-host are served; others 421', async (t) => {
  const server = await h.startServer(t, ['--allow-host', 'Trafo.Example.org'], { listen: '0.0.0.0:0' });
  const rebound = `rebind.example:${port(server)}`;
  for (const [what, bytes] of Object.entries(asHost(rebound, `http://${rebound}`))) {
    assert.equal(await statusOf(server, bytes), 421, what);
  }
  const allowed = asHost('trafo.example.org', 'http://trafo.example.org');
  assert.equal(await statusOf(server, allowed.page), 200);
  assert.equal(await statusOf(server, allowed.upgrade), 101);
  assert.equal(await statusOf(server, asHost(server.host, server.url.slice(0, -1)).page), 200);
});

test('on the loopback --allow-host names a reverse proxy\'s name', async (t) => {
  const server = await h.startServer(t, ['--allow-host', 'proxy.example', '--allow-host', 'other.example']);
  assert.equal(await statusOf(server, asHost('proxy.example', '').page), 200);
  assert.equal(await statusOf(server, asHost('other.example:443', '').page), 200);
  assert.equal(await statusOf(server, asHost('rebind.example', '').page), 421);
});
