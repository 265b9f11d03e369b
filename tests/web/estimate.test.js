// The explorer page's estimate fields: the physical estimate through /api/explore is the answer
// of `trafo explore --estimate physical`, and a building factor beside the 1992 one is refused.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const h = require('./lib/harness.js');

function post(server, route, body) {
  return fetch(new URL(route, server.url), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Origin: server.url.slice(0, -1) },
    body: JSON.stringify(body),
  });
}

test('the physical estimate from the page is that of trafo explore', async (t) => {
  const server = await h.startServer(t);
  const expected = JSON.parse(execFileSync(h.TRAFO, [
    'explore', '--primary', '230', '--secondary', '12,1', '--json', '--top', '2',
    '--estimate', 'physical', '--building-factor', '1.4']));
  const response = await post(server, '/api/explore', {
    primary: '230', secondaries: ['12,1'], top: 2, estimate: 'physical', buildingFactor: '1.4',
  });
  assert.equal(response.status, 200);
  const answer = await response.json();
  assert.equal(answer.estimate, 'physical');
  assert.deepEqual(answer.refused, expected.refused);
  assert.deepEqual(answer.designs.map((d) => d.physicalEstimate),
                   expected.designs.map((d) => d.physicalEstimate));
  assert.equal(answer.designs[0].physicalEstimate.buildingFactor, 1.4);
});

test('a building factor beside the 1992 estimate is refused by its name', async (t) => {
  const server = await h.startServer(t);
  const response = await post(server, '/api/explore', {
    primary: '230', secondaries: ['12,1'], estimate: '1992', buildingFactor: '1.4',
  });
  assert.equal(response.status, 400);
  assert.match(await response.text(), /--building-factor/);
});
