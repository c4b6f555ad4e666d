// Manual check of a publication's navigation frames in headless Chromium.
//
//   [NODE_PATH=<folder holding playwright-core, when not installed here>] \
//     node tests/browser/manual_nav_check.cjs <entry page stem.html> [http://base/url/stem.html]
//
// Opens the entry page (from disk, or the given address), clicks next, previous, last and
// first, and checks the main frame's page and both page counters after every step, and that no
// console error or page error occurred. Expects English counter words ("Page", "of").
const { chromium } = require('playwright-core');
const path = require('path');
const { pathToFileURL } = require('url');

async function main() {
  const entry = process.argv[2];
  const url = process.argv[3] || pathToFileURL(path.resolve(entry)).href;
  const stem = path.basename(entry, '.html');
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const problems = [];
  const page = await browser.newPage();
  // A failed load shows up as a console error without its address; the response names it, and
  // a web server's missing favicon is no fault of the publication.
  page.on('console', (msg) => {
    if (msg.type() === 'error' && !msg.text().startsWith('Failed to load resource')) problems.push('console: ' + msg.text());
  });
  page.on('response', (response) => {
    if (response.status() >= 400 && !response.url().endsWith('/favicon.ico')) {
      problems.push('HTTP ' + response.status() + ': ' + response.url());
    }
  });
  page.on('requestfailed', (request) => problems.push('failed: ' + request.url()));
  page.on('pageerror', (err) => problems.push('page error: ' + err.message));
  await page.goto(url);
  await page.waitForLoadState('load');

  const frame = (name) => page.frame({ name });
  const counter = async (name) => (await frame(name).locator('#counter').textContent()).trim();
  const settle = () => page.waitForTimeout(300);
  let failures = 0;
  async function expect(step, pageNumber, pages) {
    await settle();
    const main = frame('mainFrame').url();
    const wantMain = stem + '_' + pageNumber + '.html';
    const wantCounter = '(Page ' + (pageNumber + 1) + ' of ' + pages + ')';
    const top = await counter('topFrame');
    const bottom = await counter('bottomFrame');
    const ok = main.endsWith('/' + wantMain) && top === wantCounter && bottom === wantCounter;
    if (!ok) failures++;
    console.log((ok ? 'ok   ' : 'FAIL ') + step + ': main=' + path.basename(main) + ' top="' + top +
      '" bottom="' + bottom + '" (want ' + wantMain + ', "' + wantCounter + '")');
  }

  const pages = Number((await counter('topFrame')).match(/of (\d+)\)/)[1]);
  const last = pages - 1;
  // Where each control should lead, for any number of pages.
  const moves = {
    prev: { frame: 'topFrame', to: (p) => Math.max(p - 1, 0) },
    next: { frame: 'topFrame', to: (p) => Math.min(p + 1, last) },
    first: { frame: 'bottomFrame', to: () => 0 },
    last: { frame: 'bottomFrame', to: () => last },
  };
  let current = 0;
  await expect('start', current, pages);
  for (const control of ['prev', 'next', 'next', 'prev', 'last', 'next', 'prev', 'first', 'next', 'last', 'first']) {
    await frame(moves[control].frame).click('#' + control);
    current = moves[control].to(current);
    await expect(control, current, pages);
  }

  for (const p of problems) console.log('FAIL ' + p);
  await browser.close();
  process.exit(failures || problems.length ? 1 : 0);
}

main().catch((err) => { console.error(err); process.exit(2); });
