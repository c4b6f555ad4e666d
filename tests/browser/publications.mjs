// Real publications for the browser and markup checks: each one is made by kovrapage-publish in
// its own copy of the program folder, exactly as a user's command line would make it.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const programDir = requiredEnv('KOVRA_PROGRAM_DIR');
export const publisher = path.join(programDir, 'kovrapage-publish');

export function requiredEnv(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`${name} is not set: run this test through ctest.`);
    process.exit(2);
  }
  return value;
}

export function makeWorkDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// A program folder with what publishing reads from it: language files and the two templates.
export function makeHome(workDir, name) {
  const home = path.join(workDir, name, 'home');
  fs.mkdirSync(path.join(home, 'languages'), { recursive: true });
  for (const file of fs.readdirSync(path.join(programDir, 'languages'))) {
    fs.copyFileSync(path.join(programDir, 'languages', file), path.join(home, 'languages', file));
  }
  for (const file of ['KovraTop.bin', 'KovraBot.bin']) {
    fs.copyFileSync(path.join(programDir, file), path.join(home, file));
  }
  return home;
}

// Ten lines that the layout cuts into three pages at four lines per page: 4 + 3 + 3 lines (every
// later page also counts its marker line, and the last line has no line end so it ends no page).
// Each line carries a token [page.line] so a reader's view can be matched against its page.
export function threePageText(firstLine) {
  const lines = [
    `${firstLine} [0.1]`,
    '<b>Bold words</b> on the first page [0.2]',
    'A line with an &amp; ampersand and a caf&#233; [0.3]',
    'End of the first page [0.4]',
    'The second page begins [1.1]',
    '<i>Italic words</i> in the middle [1.2]',
    'End of the second page [1.3]',
    'The third page begins [2.1]',
    'Still on the third page [2.2]',
    'The very last line [2.3]',
  ];
  return lines.join('\r\n');
}

// 1000 pages by the text's own markers (published with --keep-markers).
export function thousandPageText() {
  const pages = [];
  for (let k = 0; k < 1000; ++k) pages.push(`Page text number ${k} [${k}.1]`);
  return 'Thousand Pages\r\n' + pages.join('\r\n<newpage>\r\n');
}

// A 2x2 PNG (opaque orange) and a short silent WAV, the smallest real media files.
const PNG_2X2 = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP438EARAwQCgAuzgYd627p8QAAAABJRU5ErkJggg==',
  'base64');

function silentWav() {
  const samples = 800;
  const data = Buffer.alloc(samples, 0x80);
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVE', 8);
  header.write('fmt ', 12);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20); // PCM
  header.writeUInt16LE(1, 22); // mono
  header.writeUInt32LE(8000, 24);
  header.writeUInt32LE(8000, 28);
  header.writeUInt16LE(1, 32);
  header.writeUInt16LE(8, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

function hexToRgb(hex) {
  const n = parseInt(hex.slice(1), 16);
  return `rgb(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255})`;
}

// What each publication is made from and what a reader must see in it.
export const publicationSpecs = [
  {
    name: 'lines',
    text: () => threePageText('Lines Story'),
    args: ['--lines', '4', '--title', 'Café Report', '--text-color', '#1A2B3C',
           '--back-color', '#F0E6D2', '--bottom-text', 'by the test desk'],
    title: 'Café Report', stem: 'cafe_report', pages: 3,
    fore: '#1A2B3C', back: '#F0E6D2',
    bottom: { kind: 'link', href: 'https://kovrasystems.example.org/', text: 'by the test desk' },
  },
  {
    name: 'blockquote',
    text: () => threePageText('Quote Story'),
    args: ['--lines', '4', '--style', 'blockquote', '--title', 'Quote Style',
           '--text-color', '#003300', '--back-color', '#EEFFEE', '--align', 'Justify',
           '--bottom-link', '', '--bottom-text', 'plain bottom text'],
    title: 'Quote Style', stem: 'quote_style', pages: 3, blockquote: true,
    fore: '#003300', back: '#EEFFEE',
    bottom: { kind: 'none', text: 'plain bottom text' },
  },
  {
    name: 'media',
    text: () => threePageText('Media Story'),
    args: ['--lines', '4', '--title', 'With Picture', '--text-color', '#FFFFFF'],
    media: true,
    title: 'With Picture', stem: 'with_picture', pages: 3,
    fore: '#FFFFFF', back: '#FFFFFF', backImage: 'paper.png', sound: 'tune.wav',
    bottom: { kind: 'link', href: 'https://kovrasystems.example.org/', text: 'by KovraSystems' },
  },
  {
    name: 'mail',
    text: () => threePageText('Mail Story'),
    args: ['--lines', '4', '--title', 'Write To Us', '--bottom-mail', 'editor@example.org',
           '--bottom-text', 'Mail the editor'],
    title: 'Write To Us', stem: 'write_to_us', pages: 3,
    fore: '#000000', back: '#FFFFFF',
    bottom: { kind: 'mail', href: 'mailto:editor@example.org', text: 'Mail the editor' },
  },
  {
    name: 'weblink',
    text: () => threePageText('Link Story'),
    args: ['--lines', '4', '--title', 'Visit Us', '--bottom-link', 'https://example.org/kovra',
           '--bottom-text', 'Our web site'],
    title: 'Visit Us', stem: 'visit_us', pages: 3,
    fore: '#000000', back: '#FFFFFF',
    bottom: { kind: 'link', href: 'https://example.org/kovra', text: 'Our web site' },
  },
  {
    name: 'thousand',
    text: thousandPageText,
    args: ['--keep-markers', '--title', 'Thousand Pages', '--back-color', '#DDEEFF'],
    title: 'Thousand Pages', stem: 'thousand_pages', pages: 1000, firstToken: 1,
    fore: '#000000', back: '#DDEEFF',
    bottom: { kind: 'link', href: 'https://kovrasystems.example.org/', text: 'by KovraSystems' },
  },
];

// A publication made of values that are not markup but look like it: the title, the bottom mail
// address, the picture and sound file names and the language entries of the navigation frames
// all try to end what they stand in and run script. A reader must see each as the text it is,
// and nothing the user did not write may run. Each script sets window.kovraInjected.
const hostileTitle = "Fish & Chips </title><script>window.kovraInjected='title'</script> 'q' \"d\"";
export const hostileSpec = {
  name: 'hostile',
  text: () => threePageText('Hostile Story'),
  args: ['--lines', '4', '--title', hostileTitle, '--bottom-mail', "o'brien&co@example.org",
         '--bottom-text', 'Mail <b>us</b>'],
  media: true,
  language: {
    code: 'zz',
    entries: {
      116: '<img src=x onerror="window.kovraInjected=116">',
      117: `Next'"><script>window.kovraInjected=117</script>`,
      118: '&amp; First',
      119: 'Last ]]> </a>',
      124: '</script><script>window.kovraInjected=124</script>',
      125: `o'f "\\ ]]> & \u2028`,
    },
  },
  title: hostileTitle, stem: asciiStem(hostileTitle), pages: 3,
  fore: '#000000', back: '#FFFFFF', backImage: `it's a "pic" & <b>#1.png`,
  sound: "tune's \"#1\" & <i>?.wav",
  bottom: { kind: 'mail', href: "mailto:o'brien&co@example.org", text: 'Mail us' },
};

// The stem of a title of ASCII characters: lower case, everything but letters, digits and "-"
// turned into "_".
function asciiStem(title) {
  return title.toLowerCase().replace(/[^a-z0-9-]/g, '_');
}

// The language file of a spec: the English one with the given entries replaced.
function writeLanguage(home, language) {
  const english = fs.readFileSync(path.join(home, 'languages', 'Lang_en.txt'), 'utf8');
  let entry = 0;
  const lines = english.split('\r\n').map((line) => {
    if (!line.trim().startsWith('"')) return line;
    entry += 1;
    return entry in language.entries ? `"${language.entries[entry]}"` : line;
  });
  fs.writeFileSync(path.join(home, 'languages', `Lang_${language.code}.txt`), lines.join('\r\n'));
}

export { hexToRgb };

// Runs kovrapage-publish for one publication description; returns it with the publication's folder and entry
// page, and the page texts' tokens.
export function publish(workDir, spec) {
  const home = makeHome(workDir, spec.name);
  const input = path.join(workDir, spec.name, 'document.txt');
  fs.writeFileSync(input, spec.text());
  const args = ['--home', home, ...spec.args];
  if (spec.language) {
    writeLanguage(home, spec.language);
    args.push('--lang', spec.language.code);
  }
  if (spec.media) {
    const picture = path.join(workDir, spec.name, spec.backImage);
    const sound = path.join(workDir, spec.name, spec.sound);
    fs.writeFileSync(picture, PNG_2X2);
    fs.writeFileSync(sound, silentWav());
    args.push('--back-image', picture, '--sound', sound);
  }
  args.push(input);
  let stdout;
  try {
    stdout = execFileSync(publisher, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`kovrapage-publish failed for "${spec.name}" (status ${error.status}):\n` +
                    `${error.stderr}`);
  }
  const entryPage = stdout.trim().split('\n').pop();
  if (!entryPage || !fs.existsSync(entryPage)) {
    throw new Error(`kovrapage-publish printed no entry page for "${spec.name}": ${stdout}`);
  }
  const folder = path.dirname(entryPage);
  const expectedEntry = `${spec.stem}.html`;
  if (path.basename(entryPage) !== expectedEntry) {
    throw new Error(`"${spec.name}": entry page is ${path.basename(entryPage)}, ` +
                    `expected ${expectedEntry}`);
  }
  return { ...spec, home, folder, entryPage };
}
