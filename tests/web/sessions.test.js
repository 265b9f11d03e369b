// Many sessions at once from a scripted WebSocket client: each its own worked design with its
// final screen right; the session beyond --max-sessions refused politely.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./lib/harness.js');

test('50 concurrent sessions each run the worked design to the right screens', async (t) => {
  const folder = h.scratchFolder(t);
  const server = await h.startServer(t, ['--max-sessions', '50']);
  const results = h.headlessRun(h.WORKED_DESIGN, folder).png;
  const menu = h.headlessRun(h.WORKED_DESIGN + '\n', folder).png;
  const sessions = Array.from({ length: 50 }, () => new h.ScriptedSession(server));
  assert.ok((await Promise.all(sessions.map((s) => s.opened))).every(Boolean));
  await Promise.all(sessions.map((s) => s.settle(60000)));
  // Line by line, so that all fifty are in the middle of their dialogues together.
  for (const line of h.WORKED_DESIGN.split(/(?<=\n)/)) {
    await Promise.all(sessions.map((s) => s.type(line, 60000)));
  }
  sessions.forEach((s, i) => assert.equal(h.firstDifference(s.rgb(), results), null, `session ${i}: results page`));
  await Promise.all(sessions.map((s) => s.type('\n', 60000)));
  sessions.forEach((s, i) => assert.equal(h.firstDifference(s.rgb(), menu), null, `session ${i}: menu`));
  const bytes = sessions[0].frameBytes, frames = sessions[0].frames;
  t.diagnostic(`${frames} frames, ${bytes} bytes, ${(bytes / frames).toFixed(0)} bytes a frame ` +
               `against ${640 * 480 * 3} bytes of the window's pixels`);
  sessions.forEach((s) => s.send('5'));
  await Promise.all(sessions.map((s) => s.closedPromise));
  sessions.forEach((s, i) => assert.equal(s.end, 'normal', `session ${i} ended by its menu`));
});

test('the session beyond --max-sessions 16 is told "server busy"; a freed place is taken again', async (t) => {
  const server = await h.startServer(t, ['--max-sessions', '16']);
  const sessions = Array.from({ length: 16 }, () => new h.ScriptedSession(server));
  await Promise.all(sessions.map((s) => s.opened));
  await Promise.all(sessions.map((s) => s.settle()));
  const refused = new h.ScriptedSession(server);
  assert.equal(await refused.closedPromise, 1013, 'closed with "try again later"');
  assert.ok(refused.busy, 'told the server is busy');
  assert.ok(!refused.screen.ready, 'given no session');
  await sessions[0].type('\n');  // the first goes on; then its tab is closed
  sessions[0].ws.close();
  let admitted = null;
  await h.until(() => {
    if (admitted && admitted.closed === null && admitted.readyKeys === 0) return true;
    if (!admitted || admitted.closed !== null) admitted = new h.ScriptedSession(server);
    return false;
  }, 'a place for a new session');
  await sessions[1].type('\nn');
});

test('serve\'s mains options reach every session as the same options reach the program', async (t) => {
  const folder = h.scratchFolder(t);
  const mains = ['--frequency', '60', '--loss-number', '1.1', '--primary-voltage', '120'];
  const server = await h.startServer(t, mains);
  const expected = h.headlessRun(h.WORKED_DESIGN, folder, mains).png;
  assert.notEqual(h.firstDifference(expected, h.headlessRun(h.WORKED_DESIGN, folder).png), null,
                  'the options change the results page');
  const sessions = [new h.ScriptedSession(server), new h.ScriptedSession(server)];
  assert.ok((await Promise.all(sessions.map((s) => s.opened))).every(Boolean));
  await Promise.all(sessions.map((s) => s.type(h.WORKED_DESIGN, 30000)));
  sessions.forEach((s, i) => assert.equal(h.firstDifference(s.rgb(), expected), null, `session ${i}: results page`));
});

test('serve --lang with an unknown language gives the Czech dialogue, as every command does', async (t) => {
  const screens = [];
  for (const lang of ['xx', 'cs']) {
    const server = await h.startServer(t, ['--lang', lang]);
    const session = new h.ScriptedSession(server);
    assert.ok(await session.opened, lang);
    await session.type('\nn230\n');
    screens.push(session.rgb());
    session.ws.close();
    await server.stop();
  }
  assert.equal(h.firstDifference(screens[0], screens[1]), null);
});
