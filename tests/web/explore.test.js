// The explorer page of `trafo serve`: its endpoints answer as `trafo explore` does and refuse
// other origins and bad fields; the page in chromium shows the table and the plot.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');
const h = require('./lib/harness.js');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const WORKED = { primary: '230', secondaries: ['12,1'] };

function post(server, route, body, origin = server.url.slice(0, -1)) {
  const headers = { 'Content-Type': 'application/json' };
  if (origin !== null) headers.Origin = origin;
  return fetch(new URL(route, server.url), { method: 'POST', headers, body: JSON.stringify(body) });
}

const bestOf = (answer) => {
  const d = answer.designs[0];
  return { core: d.coreNumber, fluxDensity: d.fluxDensity, currentDensity: d.currentDensity };
};

test('the worked requirement: the best design is that of trafo explore; CSV is a download', async (t) => {
  const server = await h.startServer(t);
  const expected = JSON.parse(execFileSync(h.TRAFO, ['explore', '--primary', '230', '--secondary',
                                                     '12,1', '--json', '--top', '1']));
  const response = await post(server, '/api/explore', { ...WORKED, top: 1 });
  assert.equal(response.status, 200);
  const answer = await response.json();
  assert.equal(answer.designs.length, 1);
  assert.deepEqual(bestOf(answer), bestOf(expected));

  const csv = await post(server, '/api/explore.csv', { ...WORKED, top: 3 });
  assert.equal(csv.status, 200);
  assert.match(csv.headers.get('content-disposition'), /attachment; filename="trafo-explore.csv"/);
  const lines = (await csv.text()).trim().split('\n');
  assert.equal(lines.length, 4, 'a header and three designs');
});

// The page asks the server which fields to send: those of the explorer's option table, each
// one an input of the page's form, and the form has no input the server would not take.
test('the fields the server takes are the inputs of the page', async (t) => {
  const server = await h.startServer(t);
  const response = await post(server, '/api/explore/fields', {});
  assert.equal(response.status, 200);
  const { fields } = await response.json();
  const lists = fields.filter((f) => f.list).map((f) => f.name);
  assert.deepEqual(lists, ['secondaries', 'dcOutputs']);
  const page = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'explore.html'), 'utf8');
  const inputs = [...page.matchAll(/<(?:input|select|textarea) name="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual([...inputs].sort(), fields.map((f) => f.name).sort());
  const refused = await post(server, '/api/explore/fields', {}, 'http://evil.example');
  assert.equal(refused.status, 403);
});

const refusals = [
  { name: 'another origin', route: '/api/explore', body: WORKED, origin: 'http://evil.example', status: 403 },
  { name: 'no origin', route: '/api/explore.csv', body: WORKED, origin: null, status: 403 },
  { name: 'an unknown sort key', route: '/api/explore', body: { ...WORKED, sort: 'bogus' }, status: 400, message: /^--sort: / },
  { name: 'a primary of 0', route: '/api/explore', body: { ...WORKED, primary: '0' }, status: 400, message: /^--primary: / },
  { name: 'no secondary', route: '/api/explore', body: { primary: '230', secondaries: [] }, status: 400, message: /^--secondary: / },
  { name: 'a secondary not U,I', route: '/api/explore.csv', body: { primary: '230', secondaries: ['12'] }, status: 400, message: /^--secondary: / },
  { name: 'a frequency of 55', route: '/api/explore', body: { ...WORKED, frequency: 55 }, status: 400, message: /frequency/ },
  { name: 'a body that is no JSON object', route: '/api/explore', body: [1, 2], status: 400 },
];

test('a DC output: the rows shown are simulated, within the tolerance, as trafo explore has them', async (t) => {
  const server = await h.startServer(t);
  const expected = JSON.parse(execFileSync(h.TRAFO, ['explore', '--primary', '230', '--dc', '12,1',
                                                     '--json', '--top', '3']));
  const response = await post(server, '/api/explore', { primary: '230', secondaries: [], dcOutputs: ['12,1'], top: 3 });
  assert.equal(response.status, 200);
  const answer = await response.json();
  assert.deepEqual(answer.dc, expected.dc);
  assert.deepEqual(answer.designs.map((d) => d.dc), expected.designs.map((d) => d.dc));
  for (const design of answer.designs) {
    const mean = design.dc[0].simulation.nominalMains.meanDcVoltage;
    assert.ok(Math.abs(mean - 12) <= 0.05 * 12, String(mean));
  }
  const bad = await post(server, '/api/explore', { primary: '230', dcOutputs: ['12,1,sideways'] });
  assert.equal(bad.status, 400);
  assert.match(JSON.parse(await bad.text()).error, /^--dc: /);
});

test('other origins and bad fields are refused; the server goes on', async (t) => {
  const server = await h.startServer(t);
  for (const c of refusals) {
    const response = await post(server, c.route, c.body, c.origin === undefined ? server.url.slice(0, -1) : c.origin);
    assert.equal(response.status, c.status, c.name);
    const text = await response.text();
    if (c.message) assert.match(JSON.parse(text).error, c.message, c.name);
  }
  const after = await post(server, '/api/explore', { ...WORKED, top: 1 });
  assert.equal(after.status, 200);
});

test('the explorer page in chromium: the form gives the table and the plot', async (t) => {
  const server = await h.startServer(t);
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
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The page's own files all load; the browser's own ask for a favicon is none of them.
  page.on('response', (response) => {
    const url = new URL(response.url());
    if (response.status() >= 400 && url.pathname !== '/favicon.ico' && !url.pathname.startsWith('/api/')) {
      errors.push(`${url.pathname}: ${response.status()}`);
    }
  });
  page.on('console', (message) => {
    if (message.type() === 'error' && !/Failed to load resource/.test(message.text())) errors.push(message.text());
  });
  await page.goto(new URL('/explore.html', server.url).href);
  await page.$eval('input[name=top]', (input) => { input.value = '5'; });
  await page.click('#run');
  await page.waitForSelector('#designs tbody tr', { timeout: 30000 });
  const expected = JSON.parse(execFileSync(h.TRAFO, ['explore', '--primary', '230', '--secondary',
                                                     '12,1', '--json', '--top', '1'])).designs[0];
  const first = await page.$$eval('#designs tbody tr:first-child td', (cells) => cells.map((c) => c.textContent));
  assert.equal(first[0], '1');
  assert.match(first[1], new RegExp(`\\(${expected.coreNumber}\\)$`));
  assert.equal(first[2], expected.fluxDensity.toFixed(2));
  assert.equal(first[3], expected.currentDensity.toFixed(1));
  assert.equal(await page.$$eval('#designs tbody tr', (rows) => rows.length), 5);
  assert.equal(await page.$$eval('#plot svg circle', (dots) => dots.length), 5);
  assert.equal(await page.$eval('#download-csv', (b) => b.disabled), false);

  await page.$eval('select[name=sort]', (s) => { s.innerHTML += '<option value="bogus">bogus</option>'; s.value = 'bogus'; });
  await page.click('#run');
  await page.waitForFunction(() => document.getElementById('status').className === 'alert');
  // The page names the field by its label, as the user sees it, and shows no old results.
  assert.match(await page.$eval('#status', (s) => s.textContent), /^"Razeni": /);
  assert.equal(await page.$$eval('#designs tbody tr', (rows) => rows.length), 0);
  assert.deepEqual(errors, [], 'no script errors, no CSP refusals');
});

test('the explorer page with a DC output: the table shows its simulated mean DC and ripple', async (t) => {
  const server = await h.startServer(t);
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
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(new URL('/explore.html', server.url).href);
  const headings = () => page.$$eval('#designs thead th', (cells) => cells.map((c) => c.textContent));
  const plain = await headings();
  await page.$eval('input[name=top]', (input) => { input.value = '3'; });
  await page.$eval('textarea[name=secondaries]', (area) => { area.value = ''; });
  await page.$eval('textarea[name=dcOutputs]', (area) => { area.value = '12,1'; });
  await page.click('#run');
  await page.waitForSelector('#designs tbody tr', { timeout: 30000 });
  const expected = JSON.parse(execFileSync(h.TRAFO, ['explore', '--primary', '230', '--dc', '12,1',
                                                     '--json', '--top', '3'])).designs;
  const shown = await headings();
  const sheet = plain.indexOf('List vinuti');
  assert.deepEqual(shown, [...plain.slice(0, sheet), 'Stredni DC (V)', 'Zvlneni (%)',
                           ...plain.slice(sheet)]);
  const rows = await page.$$eval('#designs tbody tr', (trs) =>
    trs.map((tr) => [...tr.querySelectorAll('td')].map((c) => c.textContent)));
  assert.equal(rows.length, expected.length);
  rows.forEach((cells, i) => {
    const nominal = expected[i].dc[0].simulation.nominalMains;
    // Without a library served, its column is hidden and the rows have no cell for it.
    assert.equal(cells.length, shown.filter((h) => h !== 'Do knihovny').length);
    const dc = shown.indexOf('Stredni DC (V)');
    assert.equal(cells[dc], nominal.meanDcVoltage.toFixed(2));
    assert.equal(cells[dc + 1], nominal.ripplePercent.toFixed(1));
  });
  // Without DC outputs again, the columns go.
  await page.$eval('textarea[name=secondaries]', (area) => { area.value = '12,1'; });
  await page.$eval('textarea[name=dcOutputs]', (area) => { area.value = ''; });
  await page.click('#run');
  await page.waitForFunction((n) => document.querySelectorAll('#designs thead th').length === n,
                             { timeout: 30000 }, plain.length);
  assert.deepEqual(errors, []);
});
