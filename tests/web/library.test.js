// The design library in the browser (`trafo serve --library`): a design of the explorer saved
// by its endpoint, listed, opened, two side by side, its sheet and report as PDF; a name in use
// refused unless replaced; another site refused; a hostile name kept and shown as text; a
// PostgreSQL password never shown; and in chromium, a design saved from the explorer page,
// reopened from the library page and its sheet downloaded. Without --library the explorer page
// shows no library controls.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');
const h = require('./lib/harness.js');
const pg = require('./lib/postgresql.js');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const WORKED = { primary: '230', secondaries: ['12,1'], top: '3' };
const HOSTILE = '<img src=x onerror="window.hit=1">\'; DROP TABLE designs; --';
const HEADER = 'line\r\nX-Evil: 1"; filename="other.exe';

function post(server, route, body, origin = server.url.slice(0, -1)) {
  return fetch(new URL(route, server.url), {
    method: 'POST', headers: { 'Content-Type': 'application/json', Origin: origin },
    body: JSON.stringify(body),
  });
}

async function json(response, status = 200) {
  const text = await response.text();
  assert.equal(response.status, status, text);
  return JSON.parse(text);
}

const chosen = (d) => ({ core: d.coreNumber, fluxDensity: d.fluxDensity,
                         currentDensity: d.currentDensity, interlayers: d.explore.interlayers });

function pdfText(folder, bytes, name) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, bytes);
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}

async function libraryServer(t, folder, args = []) {
  return h.startServer(t, ['--library', path.join(folder, 'designs.sqlite'), ...args]);
}

// Every endpoint against the library the server was started with.
async function everyEndpoint(folder, server) {
  const designs = (await json(await post(server, '/api/explore', WORKED))).designs;
  assert.ok(designs.length >= 2);

  for (const [name, d] of [['first', designs[0]], [HOSTILE, designs[1]], [HEADER, designs[2]]]) {
    await json(await post(server, '/api/library/save', { ...WORKED, design: chosen(d), name }));
  }
  // A name in use: 409 naming it; with replace, the other design under the same name.
  const again = await json(await post(server, '/api/library/save',
                                      { ...WORKED, design: chosen(designs[1]), name: 'first' }), 409);
  assert.match(again.error, /"first"/);
  const replacements = [[false, designs[0].coreNumber], [true, designs[1].coreNumber]];
  for (const [replace, core] of replacements) {
    if (replace) {
      await json(await post(server, '/api/library/save',
                            { ...WORKED, design: chosen(designs[1]), name: 'first', replace }));
    }
    const shown = (await json(await post(server, '/api/library/show', { name: 'first' }))).design;
    assert.equal(shown.asked.core, core);
  }

  // Bad requests: no name, no design, a core the catalogue lacks, another site.
  const refused = [
    [{ ...WORKED, design: chosen(designs[0]) }, 400],
    [{ ...WORKED, name: 'x' }, 400],
    [{ ...WORKED, design: { ...chosen(designs[0]), core: 9999 }, name: 'x' }, 400],
  ];
  for (const [body, status] of refused) {
    const response = await post(server, '/api/library/save', body);
    assert.equal(response.status, status, JSON.stringify(body));
  }
  const elsewhere = await post(server, '/api/library/list', {}, 'http://evil.example');
  assert.equal(elsewhere.status, 403);

  const listed = (await json(await post(server, '/api/library/list', {}))).designs;
  assert.deepEqual(listed.map((d) => d.name).sort(), [HOSTILE, HEADER, 'first'].sort());
  const filtered = (await json(await post(server, '/api/library/list', { name: 'DROP' }))).designs;
  assert.deepEqual(filtered.map((d) => d.name), [HOSTILE]);
  assert.equal((await json(await post(server, '/api/library/show', { name: 'nothing' }), 404)).error
    .includes('nothing'), true);

  const diff = await json(await post(server, '/api/library/diff', { a: 'first', b: HOSTILE }));
  assert.equal(diff.a.name, 'first');
  assert.equal(diff.b.name, HOSTILE);
  assert.equal(diff.a.asked.core, diff.b.asked.core);  // both designs[1] now

  // The sheet: the core and the turns of the design saved under the name; the name in no
  // header but as a plain file name.
  for (const [name, d] of [[HOSTILE, designs[1]], [HEADER, designs[2]]]) {
    const sheet = await post(server, '/api/library/sheet', { name });
    assert.equal(sheet.status, 200);
    assert.equal(sheet.headers.get('content-type'), 'application/pdf');
    assert.equal(sheet.headers.get('x-evil'), null);
    assert.match(sheet.headers.get('content-disposition'), /^attachment; filename="[A-Za-z0-9._-]+"$/);
    const text = pdfText(folder, Buffer.from(await sheet.arrayBuffer()), 'sheet.pdf');
    assert.ok(text.includes(String(d.core.name).trim()), text);
    for (const winding of d.windings) assert.ok(text.includes(String(winding.turns)), text);
  }
  // The report: the turns of the design that replaced the first one.
  const report = await post(server, '/api/library/report', { name: 'first' });
  assert.equal(report.headers.get('content-type'), 'application/pdf');
  const printed = pdfText(folder, Buffer.from(await report.arrayBuffer()), 'report.pdf');
  for (const winding of designs[1].windings) {
    assert.match(printed, new RegExp(`\\b${winding.turns}\\b`), printed);
  }
}

test('the endpoints: save, refuse a name in use, list, open, diff, the sheet and the report', async (t) => {
  const folder = h.scratchFolder(t);
  await everyEndpoint(folder, await libraryServer(t, folder));
});

// The same endpoints on a workshop's PostgreSQL library, a server of the test's own: the
// designs are in its tables, and no password shown.
test('the endpoints on a PostgreSQL library', { skip: pg.whyUnavailable() ?? false }, async (t) => {
  const folder = h.scratchFolder(t);
  const postgresql = pg.startPostgresql(t);
  const url = postgresql.newDatabase('web');
  const server = await h.startServer(t, ['--library', url]);
  await everyEndpoint(folder, server);
  assert.equal(postgresql.sql('web', 'SELECT count(*) FROM designs').trim(), '3');
});

test('a library that cannot be opened stops the server, with no password shown', async () => {
  const url = 'postgresql://someone:Secret-Word@/trafo?host=/nonexistent-socket-folder';
  let out = '';
  try {
    execFileSync(process.env.TRAFO_BINARY, ['serve', '--listen', '127.0.0.1:0', '--library', url],
                 { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: 30000 });
    assert.fail('the server started');
  } catch (error) {
    assert.equal(error.status, 1, String(error.stderr));
    out = String(error.stdout) + String(error.stderr);
  }
  assert.match(out, /--library/);
  assert.doesNotMatch(out, /Secret-Word/);
});

async function launch(t) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trafo-web-profile-'));
  const args = ['--headless', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-gpu',
                '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args });
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  });
  return browser;
}

async function search(page, server) {
  await page.goto(new URL('/explore.html', server.url).href);
  await page.evaluate(() => trafoTexts.ready);
  await page.$eval('input[name=top]', (input) => { input.value = '3'; });
  await page.click('#run');
  await page.waitForSelector('#designs tbody tr', { timeout: 30000 });
}

test('chromium: saved from the explorer page, reopened from the library page, its sheet downloaded', async (t) => {
  const folder = h.scratchFolder(t);
  const server = await libraryServer(t, folder);
  const browser = await launch(t);
  const page = await browser.newPage();
  await search(page, server);
  assert.equal(await page.$eval('#library-controls', (p) => p.hidden), false);

  await page.type('#save-name', HOSTILE);
  const saved = page.waitForResponse((r) => new URL(r.url()).pathname === '/api/library/save');
  await page.click('#designs tbody tr:nth-child(2) button.save');
  assert.equal((await saved).status(), 200);
  const core = await page.$eval('#designs tbody tr:nth-child(2) td:nth-child(2)', (td) => td.textContent);
  await page.$eval('#save-name', (input) => { input.value = 'other'; });
  const other = page.waitForResponse((r) => new URL(r.url()).pathname === '/api/library/save');
  await page.click('#designs tbody tr:nth-child(3) button.save');
  assert.equal((await other).status(), 200);

  await page.click('#library-link');
  await page.waitForSelector('#library tbody tr', { timeout: 15000 });
  const names = await page.$$eval('#library tbody td.name', (cells) => cells.map((c) => c.textContent));
  assert.deepEqual(names, [HOSTILE, 'other']);
  assert.equal(await page.$('#library img'), null);
  assert.equal(await page.evaluate(() => window.hit), undefined);

  // Side by side: the names and the cores differ, the requirement does not.
  await page.click('#library tbody tr:nth-child(1) button.choose-a');
  await page.click('#library tbody tr:nth-child(2) button.choose-b');
  await page.click('#diff');
  await page.waitForSelector('#view tbody tr');
  const sides = await page.$$eval('#view tbody tr', (rows) => Object.fromEntries(
    rows.map((r) => [r.cells[0].textContent, [r.cells[1].textContent, r.cells[2].textContent,
                                              r.className === 'differs']])));
  assert.deepEqual(sides.name, [HOSTILE, 'other', true]);
  assert.equal(sides['asked.core'][2], true);
  assert.deepEqual(sides['asked.primaryVoltage'], ['230', '230', false]);
  assert.equal(sides['record.windings[1].turns'] !== undefined, true);

  await page.click('#library tbody tr:nth-child(1) button.open');
  await page.waitForFunction(() => document.querySelectorAll('#view thead th').length === 2);
  const fields = await page.$$eval('#view tbody tr', (rows) => Object.fromEntries(
    rows.map((r) => [r.cells[0].textContent, r.cells[1].textContent])));
  assert.equal(fields.name, HOSTILE);
  assert.ok(core.includes(`(${fields['asked.core']})`), `${core} / ${fields['asked.core']}`);

  // The download as the page hands it to the browser: the blob its link points at.
  await page.evaluate(() => {
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => { window.downloaded = blob; return made(blob); };
  });
  await page.click('#library tbody tr:nth-child(1) button.sheet');
  await page.waitForFunction(() => window.downloaded, { timeout: 30000 });
  const bytes = await page.evaluate(async () => {
    const data = new Uint8Array(await window.downloaded.arrayBuffer());
    return { type: window.downloaded.type, data: btoa(String.fromCharCode(...data)) };
  });
  assert.equal(bytes.type, 'application/pdf');
  const text = pdfText(folder, Buffer.from(bytes.data, 'base64'), 'sheet.pdf');
  assert.ok(text.includes(core.replace(/\s*\(\d+\)$/, '')), text);
});

test('chromium: without --library the explorer page offers no library', async (t) => {
  const server = await h.startServer(t);
  const browser = await launch(t);
  const page = await browser.newPage();
  await search(page, server);
  assert.equal(await page.$eval('#library-controls', (p) => p.hidden), true);
  assert.equal(await page.$('#designs button.save'), null);
  // No such endpoint: a post there is no route's.
  assert.equal((await post(server, '/api/library/list', {})).status, 405);
});
