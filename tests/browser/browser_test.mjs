// Opens real publications in headless Chromium, from disk and over HTTP from loopback, and
// checks what a reader sees: the three frames, the pages in the main frame, the navigation
// controls of both frames and their page indicator, the bottom-text link, the colours and the
// background, and a console without errors.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { hexToRgb, hostileSpec, makeWorkDir, publicationSpecs, publish } from './publications.mjs';

const chromiumPath = process.env.KOVRA_CHROMIUM || '/usr/bin/chromium';
const STEP_TIMEOUT = 15000;

let failures = 0;
function fail(where, message) {
  failures += 1;
  console.error(`FAIL ${where}: ${message}`);
}

// --- A small static server for the publications, on loopback only. ---

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.jpg': 'image/jpeg',
  '.wav': 'audio/wav',
  '.mid': 'audio/midi',
  '.mp3': 'audio/mpeg',
};

function startServer(roots) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname === '/favicon.ico') {
      // The browser asks every site for one; a publication has none.
      response.writeHead(204);
      response.end();
      return;
    }
    const parts = decodeURIComponent(url.pathname).split('/').filter(Boolean);
    const root = roots.get(parts.shift());
    const file = root ? path.resolve(root, ...parts) : null;
    if (!file || !file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// --- What a reader sees. ---

// The page indicator in the publication's language: entries 124 and 125 of its language file.
function counterText(pub, k) {
  const words = pub.language?.entries || { 124: 'Page', 125: 'of' };
  return `(${words[124]} ${k} ${words[125]} ${pub.pages})`;
}

function pageFileName(pub, k) {
  return `${pub.stem}_${k}.html`;
}

function fileNameOf(frame) {
  return decodeURIComponent(new URL(frame.url()).pathname.split('/').pop());
}

async function frameText(frame, selector) {
  return (await frame.locator(selector).first().textContent()).trim();
}

async function waitForCounter(where, frame, expected) {
  try {
    await frame.waitForFunction(
      (text) => document.getElementById('counter').textContent.trim() === text, expected,
      { timeout: STEP_TIMEOUT });
  } catch {
    const actual = await frameText(frame, '#counter').catch(() => '?');
    fail(where, `page indicator shows "${actual}", expected "${expected}"`);
    return false;
  }
  return true;
}

// The main frame must show page k (0-based), and both indicators "(Page k+1 of N)".
async function expectPage(where, pub, frames, k) {
  const name = pageFileName(pub, k);
  const expected = counterText(pub, k + 1);
  const shown = frames.main
    .waitForURL((url) => decodeURIComponent(url.pathname).endsWith('/' + name),
                { timeout: STEP_TIMEOUT, waitUntil: 'load' })
    .then(() => true, () => {
      fail(where, `main frame shows ${fileNameOf(frames.main)}, expected ${name}`);
      return false;
    });
  const [pageOk, topOk, bottomOk] = await Promise.all([
    shown,
    waitForCounter(`${where} (top frame)`, frames.top, expected),
    waitForCounter(`${where} (bottom frame)`, frames.bottom, expected),
  ]);
  if (!pageOk) return false;
  const text = await frames.main.evaluate(() => document.body.innerText);
  const token = `[${k}.1]`;
  if (!text.includes(token)) {
    fail(where, `main frame ${name} lacks the text of page ${k} (${token}): ${text.slice(0, 200)}`);
    return false;
  }
  return topOk && bottomOk;
}

// A control that must not move the main frame (previous on the first page, next on the last).
async function expectStays(where, pub, frames, frame, selector, k) {
  await frame.click(selector);
  await frames.main.page().waitForTimeout(150);
  const name = fileNameOf(frames.main);
  if (name !== pageFileName(pub, k)) fail(where, `moved to ${name}, expected to stay on page ${k}`);
}

// walkAll: next through every page; otherwise (a long publication's second run) through the
// first 30 and then straight to the last page with the bottom frame's control.
async function checkNavigation(where, pub, frames, walkAll) {
  const last = pub.pages - 1;
  if (!(await expectPage(`${where}: entry`, pub, frames, 0))) return;
  await expectStays(`${where}: previous on the first page`, pub, frames, frames.top, '#prev', 0);

  const forwardTo = walkAll ? last : Math.min(last, 30);
  for (let k = 1; k <= forwardTo; ++k) {
    await frames.top.click('#next');
    if (!(await expectPage(`${where}: next to page ${k}`, pub, frames, k))) return;
  }
  if (forwardTo < last) {
    await frames.bottom.click('#last');
    if (!(await expectPage(`${where}: last-page control`, pub, frames, last))) return;
  }
  await expectStays(`${where}: next on the last page`, pub, frames, frames.top, '#next', last);
  // Previous back through every page (for a long publication a stretch: each step runs the same
  // script).
  const backTo = pub.pages > 50 ? last - 25 : 0;
  for (let k = last - 1; k >= backTo; --k) {
    await frames.top.click('#prev');
    if (!(await expectPage(`${where}: previous to page ${k}`, pub, frames, k))) return;
  }

  // Bottom frame: first and last page; the top frame's controls carry on from there.
  await frames.bottom.click('#last');
  if (!(await expectPage(`${where}: last-page control`, pub, frames, last))) return;
  await frames.top.click('#prev');
  if (!(await expectPage(`${where}: previous after the last-page control`, pub, frames,
                         last - 1))) return;
  await frames.bottom.click('#first');
  if (!(await expectPage(`${where}: first-page control`, pub, frames, 0))) return;
  await frames.top.click('#next');
  if (!(await expectPage(`${where}: next after the first-page control`, pub, frames, 1))) return;
  await frames.bottom.click('#first');
  await expectPage(`${where}: first-page control again`, pub, frames, 0);
}

async function checkLooks(where, pub, frames) {
  const fore = hexToRgb(pub.fore);
  const back = hexToRgb(pub.back);

  const main = await frames.main.evaluate(() => {
    const body = getComputedStyle(document.body);
    const span = document.querySelector('span.style2');
    return {
      color: span ? getComputedStyle(span).color : null,
      background: body.backgroundColor,
      image: body.backgroundImage,
      blockquotes: document.querySelectorAll('blockquote').length,
      breaks: document.querySelectorAll('span.style2 br').length,
      bold: document.querySelectorAll('span.style2 b').length,
    };
  });
  if (main.color !== fore) fail(where, `page text colour ${main.color}, expected ${fore}`);
  if (pub.pages === 3) {
    // Page 0 of the three-page text: four lines, one of them with a <b> tag.
    if (pub.blockquote ? main.blockquotes < 4 : main.breaks < 3)
      fail(where, `page lines are not set in the ${pub.blockquote ? 'blockquote' : 'line'} style`);
    if (main.bold !== 1) fail(where, 'the <b> of the text did not take effect on page 0');
  }

  for (const [label, frame] of [['top', frames.top], ['bottom', frames.bottom]]) {
    const style = await frame.evaluate(() => {
      const body = getComputedStyle(document.body);
      return { color: body.color, background: body.backgroundColor, image: body.backgroundImage };
    });
    if (style.color !== fore) fail(where, `${label} frame text colour ${style.color}, expected ${fore}`);
    if (pub.backImage) {
      if (!decodeURIComponent(style.image).includes(pub.backImage))
        fail(where, `${label} frame background ${style.image}, expected ${pub.backImage}`);
    } else if (style.background !== back) {
      fail(where, `${label} frame background ${style.background}, expected ${back}`);
    }
  }

  if (pub.backImage) {
    if (!decodeURIComponent(main.image).includes(pub.backImage))
      fail(where, `page background image ${main.image}, expected ${pub.backImage}`);
    // The picture the page's own address leads to, whatever characters its name holds.
    const width = await frames.main.evaluate(() => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image.naturalWidth);
      image.onerror = () => resolve(-1);
      image.src = document.body.background;
    }));
    if (width !== 2) fail(where, `the background picture ${pub.backImage} does not load`);
  } else if (main.background !== back) {
    fail(where, `page background ${main.background}, expected ${back}`);
  }

  const embeds = await frames.top.evaluate(
    () => Array.from(document.querySelectorAll('embed')).map((e) => e.getAttribute('src')));
  if (pub.sound ? embeds.length !== 1 || decodeURIComponent(embeds[0]) !== pub.sound
                : embeds.length !== 0)
    fail(where, `top frame sound: ${JSON.stringify(embeds)}, expected ${pub.sound || 'none'}`);

  // Titles: the entry page's and the top frame's, with the encoded characters shown as such.
  const title = await frames.main.page().title();
  if (title !== pub.title) fail(where, `window title "${title}", expected "${pub.title}"`);
  const shown = await frameText(frames.top, '.title');
  if (shown !== pub.title) fail(where, `top frame title "${shown}", expected "${pub.title}"`);
  for (const [id, frame] of [['#prev', frames.top], ['#next', frames.top],
                             ['#first', frames.bottom], ['#last', frames.bottom]]) {
    const caption = await frameText(frame, id);
    if (!caption || /BUTTON_/.test(caption)) fail(where, `control ${id} has caption "${caption}"`);
  }
  if (pub.language) {
    const entries = pub.language.entries;
    for (const [id, frame, entry] of [['#prev', frames.top, 116], ['#next', frames.top, 117],
                                      ['#first', frames.bottom, 118], ['#last', frames.bottom, 119]]) {
      const caption = await frameText(frame, id);
      if (caption !== entries[entry].trim())
        fail(where, `control ${id} has caption "${caption}", expected "${entries[entry]}"`);
    }
  }

  // The bottom text and its link.
  const credit = await frames.bottom.evaluate(() => {
    const box = document.querySelector('.credit');
    const link = box && box.querySelector('a');
    return box && {
      text: box.textContent.trim(),
      href: link ? link.getAttribute('href') : null,
      target: link ? link.getAttribute('target') : null,
    };
  });
  if (!credit) {
    fail(where, 'the bottom frame has no bottom text');
    return;
  }
  if (credit.text !== pub.bottom.text)
    fail(where, `bottom text "${credit.text}", expected "${pub.bottom.text}"`);
  if (pub.bottom.kind === 'none') {
    if (credit.href !== null) fail(where, `bottom text links to ${credit.href}, expected no link`);
  } else if (credit.href !== pub.bottom.href) {
    fail(where, `bottom text links to ${credit.href}, expected ${pub.bottom.href}`);
  } else if (pub.bottom.kind === 'link' && credit.target !== '_blank') {
    fail(where, `the web link opens in "${credit.target}", expected a new window (_blank)`);
  }
}

// Nothing but what the templates and the user's text hold: the navigation frames' one script
// each, no script in the pages, no event-handler attribute, no element a value smuggled in, and
// none of the scripts a hostile value carries ran.
const scriptsAllowed = { entry: 0, top: 1, main: 0, bottom: 1 };
async function checkNothingInjected(where, page, frames) {
  for (const [label, frame] of [['entry', page.mainFrame()], ['top', frames.top],
                                ['main', frames.main], ['bottom', frames.bottom]]) {
    const found = await frame.evaluate(() => ({
      injected: window.kovraInjected,
      scripts: document.querySelectorAll('script').length,
      handlers: Array.from(document.querySelectorAll('*')).flatMap((element) =>
        Array.from(element.attributes).filter((a) => /^on/i.test(a.name))
          .map((a) => `${element.localName} ${a.name}`)),
      images: document.querySelectorAll('img').length,
    }));
    if (found.injected !== undefined) fail(where, `${label}: injected script ran (${found.injected})`);
    if (found.scripts !== scriptsAllowed[label])
      fail(where, `${label}: ${found.scripts} script elements, expected ${scriptsAllowed[label]}`);
    if (found.handlers.length) fail(where, `${label}: event attributes ${found.handlers.join(', ')}`);
    if (found.images) fail(where, `${label}: ${found.images} img elements`);
  }
}

async function checkPublication(context, pub, url, how, walkAll) {
  const where = `${pub.name} (${how})`;
  const started = Date.now();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning')
      problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('requestfailed', (request) => {
    // Leaving a page while its sound still streams cancels that request; nothing is missing.
    if (request.failure()?.errorText === 'net::ERR_ABORTED' && /\.(wav|mid|mp3)$/.test(request.url()))
      return;
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()} for ${response.url()}`);
  });

  try {
    await page.goto(url, { waitUntil: 'load', timeout: 30000 });
    const frames = {
      top: page.frame({ name: 'topFrame' }),
      main: page.frame({ name: 'mainFrame' }),
      bottom: page.frame({ name: 'bottomFrame' }),
    };
    const expectedFiles = { top: `${pub.stem}Top.html`, main: pageFileName(pub, 0),
                            bottom: `${pub.stem}Bottom.html` };
    for (const key of Object.keys(frames)) {
      if (!frames[key]) {
        fail(where, `no ${key} frame`);
        return;
      }
      const name = fileNameOf(frames[key]);
      if (name !== expectedFiles[key]) fail(where, `${key} frame shows ${name}, expected ${expectedFiles[key]}`);
      const state = await frames[key].evaluate(() => document.readyState);
      if (state !== 'complete') fail(where, `${key} frame did not finish loading (${state})`);
    }
    await checkLooks(where, pub, frames);
    await checkNothingInjected(where, page, frames);
    await checkNavigation(where, pub, frames, walkAll);
    await checkNothingInjected(`${where} after navigating`, page, frames);
  } catch (error) {
    fail(where, error.stack || String(error));
  } finally {
    await page.close();
  }
  for (const problem of problems) fail(where, problem);
  console.log(`${where}: checked in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

async function main() {
  const workDir = makeWorkDir('kovra-browser-');
  const keep = process.env.KOVRA_KEEP_TEMP === '1';
  let context;
  let server;
  try {
    const publications = [...publicationSpecs, hostileSpec].map((spec) => publish(workDir, spec));
    console.log(`published ${publications.length} publications below ${workDir}`);

    context = await chromium.launchPersistentContext(path.join(workDir, 'chromium-profile'), {
      executablePath: chromiumPath,
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required'],
      timeout: 60000,
    });

    const only = process.env.KOVRA_BROWSER_ONLY;
    const chosen = only ? publications.filter((pub) => pub.name === only) : publications;
    for (const pub of chosen) {
      await checkPublication(context, pub, pathToFileURL(pub.entryPage).href, 'file', true);
    }

    server = await startServer(new Map(publications.map((pub) => [pub.name, pub.folder])));
    const port = server.address().port;
    for (const pub of chosen) {
      const url = `http://127.0.0.1:${port}/${pub.name}/${encodeURIComponent(path.basename(pub.entryPage))}`;
      await checkPublication(context, pub, url, 'http', pub.pages <= 50);
    }
  } catch (error) {
    fail('set-up', error.stack || String(error));
  } finally {
    if (context) await context.close();
    if (server) server.close();
    if (keep) console.log(`kept ${workDir}`);
    else fs.rmSync(workDir, { recursive: true, force: true });
  }
  if (failures > 0) {
    console.error(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log('all browser checks passed');
}

await main();
