// The page in Debian's chromium: the title page, the worked design to its results page with
// the window's pixels, the report as a download, the end; two tabs; a full server.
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

// The browser's profile is a folder of its own, removed once the browser has closed.
async function launchBrowser(t) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trafo-web-profile-'));
  const args = ['--headless', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-gpu',
                '--user-data-dir=' + profile, '--window-size=1400,1100'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args,
                                           defaultViewport: { width: 1400, height: 1100 } });
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  });
  return browser;
}

async function openPage(browser, server) {
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.trafoPage && window.trafoPage.readyKeys() === 0);
  return page;
}

async function type(page, keys) {
  await page.bringToFront();
  await page.focus('#screen');
  await page.keyboard.type(keys);
  await page.waitForFunction(() => trafoPage.readyKeys() === trafoPage.keysSent(), { timeout: 20000 });
}

async function canvasImage(page) {
  const shown = await page.evaluate(() => trafoPage.canvasRgb());
  return { ...shown, rgb: Buffer.from(shown.rgb, 'base64') };
}

test('the worked design in the browser: title page, results page as the window, report, end', async (t) => {
  const folder = h.scratchFolder(t);
  const server = await h.startServer(t);
  const browser = await launchBrowser(t);
  const page = await openPage(browser, server);

  assert.deepEqual(await page.evaluate(() => trafoPage.canvasPixel(40, 24)), [0x00, 0x00, 0xaa],
                   'the title block is blue');

  await type(page, h.WORKED_DESIGN);
  const expected = h.headlessRun(h.WORKED_DESIGN, folder);
  const shown = await canvasImage(page);
  assert.equal(h.firstDifference(shown, expected.png), null, 'the results page has the window\'s pixels');
  assert.equal(shown.cssWidth % 640, 0, 'scaled by a whole number');
  assert.equal(shown.cssHeight / shown.height, shown.cssWidth / 640, 'the same scale both ways');

  const downloads = path.join(folder, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await type(page, '\n2\n');
  const report = path.join(downloads, 'trafo-report.pdf');
  await h.until(() => fs.existsSync(report) &&
                      !fs.readdirSync(downloads).some((f) => f.endsWith('.crdownload')), 'the download');
  assert.equal(fs.readFileSync(report).subarray(0, 5).toString('latin1'), '%PDF-', 'the download is a PDF');
  const text = execFileSync('pdftotext', ['-layout', report, '-'], { encoding: 'utf8' });
  const printed = h.headlessRun(h.WORKED_DESIGN + '\n2\n', folder).printer;
  const printedText = execFileSync(process.env.TRAFO_BINARY, ['printout', '--format', 'txt', '-'],
                                   { input: printed, encoding: 'utf8' });
  const line = printedText.split('\n').map((l) => l.trim()).find((l) => /\d/.test(l) && l.length > 20);
  assert.ok(line, 'the printed report has a line with figures');
  assert.ok(text.split('\n').some((l) => l.replace(/\s+/g, ' ').includes(line.replace(/\s+/g, ' '))),
            `the PDF holds the report's line "${line}"`);

  const [link] = await page.evaluate(() => trafoPage.downloads());
  assert.match(link, /^\/download\/[0-9a-f]{32}$/);
  const again = await fetch(server.url.slice(0, -1) + link, { headers: { Origin: server.url.slice(0, -1) } });
  assert.equal(again.status, 404, 'the link is good for one download only');

  await page.keyboard.type('5');
  await page.waitForFunction(() => trafoPage.status().includes('relace skoncila (radne)'));
});

// The English dialogue asks <y/n>: the keypad's yes key is "y", and tapping it answers.
test('the English page: its keypad answers a yes/no question with y', async (t) => {
  const folder = h.scratchFolder(t);
  const server = await h.startServer(t, ['--lang', 'en']);
  const browser = await launchBrowser(t);
  const page = await openPage(browser, server);
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  assert.deepEqual(await page.$$eval('#keys button', (keys) =>
    keys.filter((k) => k.id).map((k) => [k.id, k.textContent, k.dataset.key])),
                   [['yes-key', 'y', '121'], ['no-key', 'n', '110']]);
  const english = '\nn230\ny1\n12\n1\n15\n1.16\n3.5\n\nyy\n';
  await type(page, '\nn230\ny1\n12\n1\n15\n1.16\n3.5\n\n');
  for (let i = 0; i < 2; ++i) {
    await page.$eval('#yes-key', (key) => key.click());
    await page.waitForFunction(() => trafoPage.readyKeys() === trafoPage.keysSent(), { timeout: 20000 });
  }
  await type(page, '\n');
  const expected = h.headlessRun(english, folder, ['--lang', 'en']);
  assert.equal(h.firstDifference(await canvasImage(page), expected.png), null,
               'the taps answered as the typed y does');
});

test('two tabs at once: each its own dialogue and results', async (t) => {
  const folder = h.scratchFolder(t);
  const server = await h.startServer(t);
  const browser = await launchBrowser(t);
  const first = await openPage(browser, server);
  const second = await openPage(browser, server);
  // Typed in turn, a line at a time, so that both dialogues are under way together.
  const linesA = h.WORKED_DESIGN.split(/(?<=\n)/), linesB = h.OTHER_DESIGN.split(/(?<=\n)/);
  for (let i = 0; i < Math.max(linesA.length, linesB.length); ++i) {
    if (linesA[i]) await type(first, linesA[i]);
    if (linesB[i]) await type(second, linesB[i]);
  }
  const a = await canvasImage(first), b = await canvasImage(second);
  assert.equal(h.firstDifference(a, h.headlessRun(h.WORKED_DESIGN, folder).png), null);
  assert.equal(h.firstDifference(b, h.headlessRun(h.OTHER_DESIGN, folder).png), null);
  assert.notEqual(h.firstDifference(a, b), null, 'different requirements, different results');
});

test('a tab beyond --max-sessions is told the server is busy', async (t) => {
  const folder = h.scratchFolder(t);
  const server = await h.startServer(t, ['--max-sessions', '1']);
  const browser = await launchBrowser(t);
  await openPage(browser, server);
  const refused = await browser.newPage();
  await refused.goto(server.url);
  await refused.waitForFunction(() => window.trafoPage && trafoPage.status().includes('server je obsazen'));
});
