// The pages in the server's language: the dialogue page, the explorer page (with a search
// done) and the library page (with a design saved from the explorer and opened) in chromium, served with --lang cs and --lang en, hold no text of the other language's
// catalogue (tests/language/language_check.py).
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');
const h = require('./lib/harness.js');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const SOURCE = path.join(__dirname, '..', '..');

// Every text a reader meets: what is shown, the keypad (shown on touch screens only), the
// options of the lists, the placeholders and the labels for screen readers.
function pageTexts() {
  const texts = [document.body.innerText, document.title];
  for (const element of document.querySelectorAll('#keys, option, svg text')) texts.push(element.textContent);
  for (const element of document.querySelectorAll('[placeholder]')) texts.push(element.placeholder);
  for (const element of document.querySelectorAll('[aria-label]')) texts.push(element.getAttribute('aria-label'));
  return texts.join('\n');
}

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

for (const [language, searchButton] of [['cs', 'Prohledat'], ['en', 'Search']]) {
  test(`the pages served with --lang ${language} are in that language only`, async (t) => {
    const folder = h.scratchFolder(t);
    const server = await h.startServer(t, ['--lang', language,
                                           '--library', path.join(folder, 'designs.sqlite')]);
    const browser = await launch(t);
    const page = await browser.newPage();

    await page.goto(server.url);
    await page.evaluate(() => trafoTexts.ready);
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    const dialogue = await page.evaluate(pageTexts);

    await page.goto(new URL('/explore.html', server.url).href);
    await page.evaluate(() => trafoTexts.ready);
    assert.equal(await page.$eval('#run', (b) => b.textContent), searchButton);
    await page.$eval('input[name=top]', (input) => { input.value = '3'; });
    await page.click('#run');
    await page.waitForSelector('#plot svg', { timeout: 30000 });
    const explorer = await page.evaluate(pageTexts);

    await page.type('#save-name', 'worked');
    const saved = page.waitForResponse((r) => new URL(r.url()).pathname === '/api/library/save');
    await page.click('#designs tbody tr button.save');
    assert.equal((await saved).status(), 200);
    const savedSay = await page.evaluate(pageTexts);
    await page.click('#library-link');
    await page.waitForSelector('#library tbody tr', { timeout: 15000 });
    await page.click('#library tbody tr button.open');
    await page.waitForSelector('#view tbody tr');
    // The opened design's fields are its JSON, whose keys and values are the same in every
    // language; the page around them is checked.
    await page.$eval('#view tbody', (body) => body.replaceChildren());
    const library = await page.evaluate(pageTexts);

    const files = [['dialogue', dialogue], ['explorer', explorer],
                   ['explorer saved', savedSay], ['library', library]].map(([name, text]) => {
      const file = path.join(folder, `${language} ${name} page.txt`);
      fs.writeFileSync(file, text);
      return file;
    });
    const check = spawnSync('python3', [path.join(SOURCE, 'tests', 'language', 'language_check.py'),
                                        '--catalogue', path.join(SOURCE, 'po', 'en.po'),
                                        '--language', language, ...files], { encoding: 'utf8' });
    assert.equal(check.status, 0, check.stdout + check.stderr);
  });
}
