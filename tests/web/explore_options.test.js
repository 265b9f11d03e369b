// Every option of the explorer on its page: each field the server takes posts and changes the
// answer, a bad field is named by its label with no old results left, "all designs" past the
// server's cap is refused with the limit, the plot has the front, ticks on both axes and the
// best design, and a design's winding sheet opens as a PDF.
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

// A value for each field that changes the answer of the worked requirement (with the fields
// of BASES beside it where the worked requirement alone would not show the change).
const DC = { dcOutputs: ['15,0.5'] };
const BASES = {
  insulationClass: { ambient: '75' },
  buildingFactor: { estimate: 'physical' },
  diodeDrop: DC,
  ripple: DC,
  capacitor: DC,
  dcTolerance: DC,
};
const CHANGES = {
  primary: '220',
  secondaries: ['12,1', '6.3,3'],
  cores: '15-16',
  fluxDensity: '0.8:1.0:0.05',
  currentDensity: '2:3:0.5',
  interlayers: 'no',
  mainsTolerance: '5',
  copperPrice: '10',
  ironPrice: '3',
  sort: 'efficiency',
  top: '3',
  maxTemperatureRise: '30',
  maxHighMainsTemperatureRise: '35',
  minEfficiency: '80',
  minReserve: '40',
  insulationClass: 'B',
  ambient: '60',
  maxRegulation: '10',
  designs: true,
  strictLayers: true,
  frequency: '60',
  lossNumber: '2',
  steel: 'M400-50A',
  wires: 'iec-grade2',
  catalogue: 'ei-scrapless',
  bobbin: '0.5,0.5',
  estimate: 'physical',
  buildingFactor: '1.5',
  dcOutputs: ['12,1'],
  primaryTaps: '220,240',
  diodeDrop: '1.5',
  ripple: '3',
  capacitor: '22000',
  dcTolerance: '1',
};

function post(server, route, body) {
  return fetch(new URL(route, server.url), {
    method: 'POST', headers: { 'Content-Type': 'application/json', Origin: server.url.slice(0, -1) },
    body: JSON.stringify(body),
  });
}

// What the answer says of the designs, leaving out its echo of the limits asked.
function substance(answer) {
  const { limits, ...rest } = answer;
  return JSON.stringify(rest);
}

async function fieldsOf(server) {
  return (await (await post(server, '/api/explore/fields', {})).json()).fields;
}

test('every field the server takes has its case, posts and changes the answer', async (t) => {
  const server = await h.startServer(t);
  const fields = await fieldsOf(server);
  assert.deepEqual(fields.map((f) => f.name).sort(), Object.keys(CHANGES).sort());
  for (const field of fields) assert.match(field.option, /^--[a-z-]+$/, field.name);
  const unchanged = [];
  for (const [name, value] of Object.entries(CHANGES)) {
    const fields = { ...WORKED, ...BASES[name] };
    const base = await (await post(server, '/api/explore', fields)).json();
    const response = await post(server, '/api/explore', { ...fields, [name]: value });
    assert.equal(response.status, 200, `${name}: ${await response.clone().text()}`);
    if (substance(await response.json()) === substance(base)) unchanged.push(name);
  }
  assert.deepEqual(unchanged, [], 'fields that did not change the answer');
  // A flag is true or false; a catalogue or a wire table by name, no file of the server's.
  const refusals = [
    [{ designs: 'yes' }, /^--designs: /],
    [{ catalogue: '/etc/passwd' }, /^--catalogue: /],
    [{ wires: '../wires.csv' }, /^--wires: /],
  ];
  for (const [fields, message] of refusals) {
    const response = await post(server, '/api/explore', { ...WORKED, ...fields });
    assert.equal(response.status, 400);
    assert.match((await response.json()).error, message);
  }
});

test('"all designs" past the cap: 422 naming the limit', async (t) => {
  const server = await h.startServer(t);
  const response = await post(server, '/api/explore', { ...WORKED, designs: true, top: '0' });
  assert.equal(response.status, 422);
  const body = await response.json();
  assert.equal(body.limit, 1000);
  assert.match(body.error, /^--top: .*1000/);
});

test('a design\'s winding sheet: the PDF of the design asked, refused for a design not there', async (t) => {
  const server = await h.startServer(t);
  for (const strictLayers of [false, true]) {
    const fields = { ...WORKED, top: '1', ...(strictLayers ? { strictLayers } : {}) };
    const d = (await (await post(server, '/api/explore', fields)).json()).designs[0];
    const design = { core: d.coreNumber, fluxDensity: d.fluxDensity,
                     currentDensity: d.currentDensity, interlayers: d.explore.interlayers };
    const sheet = await post(server, '/api/explore/sheet', { ...fields, design });
    assert.equal(sheet.status, 200);
    assert.equal(sheet.headers.get('content-type'), 'application/pdf');
    const pdf = Buffer.from(await sheet.arrayBuffer());
    assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
    const text = execFileSync('pdftotext', ['-layout', '-', '-'], { input: pdf, encoding: 'utf8' });
    assert.match(text, strictLayers ? /Vrstvy pocitany prisne/ : /Vrstvy pocitany podle pravidla z roku 1992/);
    assert.match(text, new RegExp(`Jadro ${String(d.core.name).trim()}`));
  }
  const bad = [
    { design: { core: 99, fluxDensity: 1, currentDensity: 3, interlayers: true } },
    { design: { core: 1e300, fluxDensity: 1, currentDensity: 3, interlayers: true } },
    { design: { core: 15.5, fluxDensity: 1, currentDensity: 3, interlayers: true } },
    { design: { core: 15, fluxDensity: -1, currentDensity: 3, interlayers: true } },
    { design: { core: 15, fluxDensity: 1 } },
    {},
  ];
  for (const body of bad) {
    const response = await post(server, '/api/explore/sheet', { ...WORKED, ...body });
    assert.equal(response.status, 400, JSON.stringify(body));
    assert.match((await response.json()).error, /^design: /);
  }
  const elsewhere = await fetch(new URL('/api/explore/sheet', server.url), {
    method: 'POST', headers: { 'Content-Type': 'application/json', Origin: 'http://evil.example' },
    body: JSON.stringify({ ...WORKED, design: bad[0].design }),
  });
  assert.equal(elsewhere.status, 403, 'another origin gets no sheet');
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

// Sets the form's control for a field: a checkbox checked, a list one item a line.
async function fill(page, name, value) {
  await page.$eval(`[name="${name}"]`, (control, value) => {
    if (control.type === 'checkbox') control.checked = value === true;
    else control.value = Array.isArray(value) ? value.join('\n') : value;
  }, value);
}

// Submits the form; the body it posted and the answer it got (null for an error).
async function submit(page) {
  const posted = page.waitForRequest((r) => new URL(r.url()).pathname === '/api/explore');
  const answered = page.waitForResponse((r) => new URL(r.url()).pathname === '/api/explore');
  await page.$eval('#status', (s) => { s.textContent = ''; });
  await page.click('#run');
  const request = await posted;
  const response = await answered;
  await page.waitForFunction(() => !/^(|Pocitam\.\.\.)$/.test(document.getElementById('status').textContent));
  return { body: JSON.parse(request.postData()), answer: response.ok() ? await response.json() : null };
}

test('the page in chromium: every field posts and changes the answer; errors by label', async (t) => {
  const server = await h.startServer(t);
  const browser = await launch(t);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const home = new URL('/explore.html', server.url).href;
  await page.goto(home);
  const unchanged = [];
  for (const [name, value] of Object.entries(CHANGES)) {
    await page.goto(home);
    for (const [other, text] of Object.entries(BASES[name] || {})) await fill(page, other, text);
    const base = await submit(page);
    await fill(page, name, value);
    const { body, answer } = await submit(page);
    assert.deepEqual(body[name], value, name);
    assert.ok(answer, `${name}: ${await page.$eval('#status', (s) => s.textContent)}`);
    if (substance(answer) === substance(base.answer)) unchanged.push(name);
  }
  assert.deepEqual(unchanged, [], 'fields that did not change the answer');

  // The worked requirement's answer; then a bad field: its label named, the field marked, the
  // old results gone.
  await page.goto(home);
  await submit(page);
  assert.ok(await page.$$eval('#designs tbody tr', (rows) => rows.length) > 0);
  await fill(page, 'ambient', 'warm');
  await submit(page);
  assert.match(await page.$eval('#status', (s) => s.textContent), /^"Teplota okoli \(C\)": /);
  assert.equal(await page.$eval('#status', (s) => s.className), 'alert');
  assert.equal(await page.$eval('[name=ambient]', (c) => c.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.$$eval('#designs tbody tr', (rows) => rows.length), 0);
  assert.equal(await page.$$eval('#plot *', (nodes) => nodes.length), 0);
  assert.equal(await page.$eval('#download-csv', (b) => b.disabled), true);

  // Every design past the server's cap: the message, by the label of the rows' count.
  await page.goto(home);
  await fill(page, 'designs', true);
  await fill(page, 'top', '0');
  await submit(page);
  assert.match(await page.$eval('#status', (s) => s.textContent), /^"Pocet radku": .*1000/);
  assert.deepEqual(errors, []);
});

test('the page\'s plot: the front, ticks on both axes, the best design; its sheet opens', async (t) => {
  const server = await h.startServer(t);
  const browser = await launch(t);
  const page = await browser.newPage();
  await page.goto(new URL('/explore.html', server.url).href);
  await fill(page, 'designs', true);
  await fill(page, 'top', '40');
  const { answer } = await submit(page);
  const onFront = answer.designs.filter((d) => d.explore.pareto).length;
  assert.ok(onFront >= 2, 'the worked requirement has a front among its first 40 designs');
  const plot = await page.$eval('#plot svg', (svg) => ({
    dots: [...svg.querySelectorAll('circle')].map((c) => [Number(c.getAttribute('cx')), Number(c.getAttribute('cy'))]),
    front: svg.querySelector('polyline.front').getAttribute('points').trim().split(/\s+/),
    best: svg.querySelector('path.best').getAttribute('d'),
    xTicks: [...svg.querySelectorAll('g.x-ticks text')].map((n) => Number(n.textContent)),
    yTicks: [...svg.querySelectorAll('g.y-ticks text')].map((n) => Number(n.textContent)),
  }));
  assert.equal(plot.dots.length, answer.designs.length);
  assert.equal(plot.front.length, onFront);
  for (const ticks of [plot.xTicks, plot.yTicks]) {
    assert.ok(ticks.length >= 3, 'ticks on both axes');
    for (let i = 1; i < ticks.length; ++i) assert.ok(ticks[i] > ticks[i - 1]);
  }
  // The design ranked first is the best one: its dot inside the ring.
  const masses = answer.designs.map((d) => d.bill.totalKilograms);
  assert.ok(plot.xTicks[0] <= Math.min(...masses) && plot.xTicks.at(-1) >= Math.max(...masses));
  const [bx, by] = plot.best.match(/^M (\S+) (\S+)/).slice(1).map(Number);
  assert.ok(Math.abs(bx + 8 - plot.dots[0][0]) < 1e-6 && Math.abs(by - plot.dots[0][1]) < 1e-6);

  const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
  const sheet = page.waitForResponse((r) => new URL(r.url()).pathname === '/api/explore/sheet');
  await page.click('#designs tbody tr:first-child button.sheet');
  const response = await sheet;
  assert.equal(response.status(), 200);
  assert.equal(response.headers()['content-type'], 'application/pdf');
  const request = JSON.parse(response.request().postData());
  assert.equal(request.design.core, answer.designs[0].coreNumber);
  assert.equal(request.design.fluxDensity, answer.designs[0].fluxDensity);
  assert.equal(request.designs, true, 'the fields the shown designs were swept with');
  const target = await opened;
  assert.match(target.url(), /^blob:/);
});
