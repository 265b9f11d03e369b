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
