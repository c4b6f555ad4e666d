// Every file of real publications (whose documents' own markup is well-formed) parses as XML
// and validates against the XHTML 1.0 DTDs it declares, apart from the attributes and elements
// the publication format itself fixes:
//   content pages    <body topmargin='0'>; in the blockquote style <blockquote> inside <span>
//   top frame        <embed src autostart loop hidden> before <body> when a sound is chosen
//   frameset page    frameset attributes framespacing/frameborder/border, scrolling='No'/'NO',
//                    the bottom frame's bare "noresize" without a value and without "/>" (which
//                    also makes the page not well-formed XML), <noframes> after the frameset
// The DTDs come from Debian's w3c-sgml-lib through the system XML catalog; nothing is fetched.

import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { hostileSpec, makeWorkDir, publicationSpecs, publish, threePageText } from './publications.mjs';

let failures = 0;
function fail(where, message) {
  failures += 1;
  console.error(`FAIL ${where}: ${message}`);
}

const catalogDtd = '/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd';

// Allowed validity errors by file kind: what the format fixes, nothing else.
const allowed = {
  page: [/No declaration for attribute topmargin of element body/],
  pageBlockquote: [
    /No declaration for attribute topmargin of element body/,
    /Element blockquote is not declared in span list of possible children/,
  ],
  top: [],
  topWithSound: [
    /No declaration for element embed/,
    /No declaration for attribute (src|autostart|loop|hidden) of element embed/,
    /Element html content does not follow the DTD, expecting \(head , body\), got \(head embed body \)/,
  ],
  bottom: [],
  frameset: [
    /No declaration for attribute (framespacing|frameborder|border) of element frameset/,
    /Value "(No|NO)" for attribute scrolling of frame is not among the enumerated set/,
    /Element html content does not follow the DTD, expecting \(head , frameset\), got \(head frameset noframes\)/,
  ],
};

// Runs xmllint on files; returns its error messages per file (one entry per reported error).
function xmllint(args, files) {
  const run = spawnSync('xmllint', ['--noout', '--nonet', ...args, ...files],
                        { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
  if (run.error) throw run.error;
  const errors = new Map(files.map((file) => [file, []]));
  for (const line of run.stderr.split('\n')) {
    const match = /^(.*?):(\d+): (.*error.*)$/.exec(line);
    if (match && errors.has(match[1])) errors.get(match[1]).push(`line ${match[2]}: ${match[3]}`);
    else if (/^(warning|error)/i.test(line) || /failed to load/i.test(line)) {
      // A DTD that cannot be loaded is reported without a file prefix: nothing would be
      // validated, so that is a failure of the check itself.
      fail('xmllint', line);
    }
  }
  return { status: run.status, errors };
}

function checkFiles(where, files, kind, { wellFormed = true } = {}) {
  if (wellFormed) {
    const { errors } = xmllint([], files);
    for (const [file, list] of errors) {
      for (const error of list) fail(`${where} ${path.basename(file)}`, `not well-formed: ${error}`);
    }
  }
  const { errors } = xmllint(['--valid'], files);
  for (const [file, list] of errors) {
    for (const error of list) {
      if (!allowed[kind].some((pattern) => pattern.test(error)))
        fail(`${where} ${path.basename(file)}`, `not valid: ${error}`);
    }
  }
}

// The frameset page's one line the format fixes is not well-formed XML; everything else is.
const fixedFrameLine =
  /^( {8}<frame src='[^']*' name='bottomFrame' scrolling='NO') noresize (title='bottomFrame')>$/m;

function checkFrameset(where, file) {
  const text = fs.readFileSync(file, 'utf8');
  const { status } = xmllint([], [file]);
  if (status === 0) fail(where, 'the frameset page parses as XML: update this check');
  if (!fixedFrameLine.test(text)) {
    fail(where, 'the bottom frame line is not the fixed one');
    return;
  }
  const repaired = path.join(path.dirname(file), '.repaired-frameset.xml');
  fs.writeFileSync(repaired, text.replace(fixedFrameLine, "$1 noresize='noresize' $2 />"));
  try {
    checkFiles(where, [repaired], 'frameset');
  } finally {
    fs.rmSync(repaired);
  }
}

function checkPublication(pub) {
  const where = pub.name;
  const files = fs.readdirSync(pub.folder);
  const pages = files.filter((name) => name.startsWith(`${pub.stem}_`) && name.endsWith('.html'));
  if (pages.length !== pub.pages) fail(where, `${pages.length} content pages, expected ${pub.pages}`);
  checkFiles(where, pages.map((name) => path.join(pub.folder, name)),
             pub.args.includes('blockquote') ? 'pageBlockquote' : 'page');
  checkFiles(where, [path.join(pub.folder, `${pub.stem}Top.html`)], pub.sound ? 'topWithSound' : 'top');
  checkFiles(where, [path.join(pub.folder, `${pub.stem}Bottom.html`)], 'bottom');
  checkFrameset(where, path.join(pub.folder, `${pub.stem}.html`));
  console.log(`${where}: ${pages.length + 3} files checked`);
}

function main() {
  if (!fs.existsSync(catalogDtd)) {
    console.error(`The XHTML 1.0 DTDs are not installed (${catalogDtd}): install the Debian ` +
                  'package w3c-sgml-lib.');
    process.exit(1);
  }
  try {
    execFileSync('xmllint', ['--version'], { stdio: 'ignore' });
  } catch {
    console.error('xmllint is not installed (Debian package libxml2-utils).');
    process.exit(1);
  }
  const workDir = makeWorkDir('kovra-xhtml-');
  try {
    const specs = [
      ...publicationSpecs,
      hostileSpec, // values that look like markup stay text: the pages stay valid
      {
        // One page, the title's characters encoded, every alignment word in the style sheet.
        name: 'single', text: () => 'Single Page\r\nOnly <b>one</b> page.',
        args: ['--title', 'Prix – 5 € “Spécial”', '--align', 'Center'],
        title: '', stem: 'prix_u_5___ospecialo', pages: 1,
      },
      {
        name: 'right', text: () => threePageText('Right Story'),
        args: ['--lines', '4', '--style', 'blockquote', '--align', 'Right', '--title', 'Right'],
        title: 'Right', stem: 'right', pages: 3,
      },
    ];
    for (const spec of specs) checkPublication(publish(workDir, spec));
  } catch (error) {
    fail('set-up', error.stack || String(error));
  } finally {
    if (process.env.KOVRA_KEEP_TEMP === '1') console.log(`kept ${workDir}`);
    else fs.rmSync(workDir, { recursive: true, force: true });
  }
  if (failures > 0) {
    console.error(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log('all publications are well-formed and valid apart from the fixed markup');
}

main();
