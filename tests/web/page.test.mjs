// The program's web page in a real browser (Debian's chromium, driven by
// playwright-core), served by the test itself on 127.0.0.1. What the console
// build of the same sources does with a roster is the expectation: its
// transcript drawn at 80x25, its exit status, its words on standard error
// and the findings of its --check.
//   node --test page.test.mjs
// with WEB_DIR (the built page), CHROMIUM, CONSOLE_PROGRAM, SCREEN_ROWS,
// SOURCE_DIR, SCRATCH (a directory of the test's own) and SCREENSHOT (where
// the picture of the page goes) in the environment.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import vm from 'node:vm';

import { chromium } from 'playwright-core';

import { serve } from './static_server.mjs';

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
}
const WEB_DIR = setting('WEB_DIR');
const SOURCE_DIR = setting('SOURCE_DIR');
const SCRATCH = setting('SCRATCH');
const SAMPLE = fs.readFileSync(path.join(SOURCE_DIR, 'examples/input.txt'));
const MISTAKES = path.join(SOURCE_DIR, 'examples/mistakes');

let server;
let browser;
let origin;
const requests = [];
// A browser a language its user reads, as its --lang says; the page
// follows it. English, the first, is the one most cases use.
const LANGUAGES = ['en-US', 'ru-RU'];
const browsers = {};

before(async () => {
  server = await serve(WEB_DIR);
  origin = `http://127.0.0.1:${server.address().port}`;
  for (const lang of LANGUAGES) {
    browsers[lang] = await chromium.launch({ executablePath: setting('CHROMIUM'),
                                             args: [`--lang=${lang}`] });
  }
  browser = browsers['en-US'];
});

after(async () => {
  for (const lang of LANGUAGES) await browsers[lang]?.close();
  server?.close();
});

// The page's own words, a table a language, as page.js carries them.
const PAGE_WORDS = (() => {
  const context = { self: {} };
  for (const part of fs.readdirSync(path.join(SOURCE_DIR, 'web/page'))) {
    if (part.startsWith('words-')) {
      vm.runInNewContext(fs.readFileSync(path.join(SOURCE_DIR, 'web/page', part), 'utf8'),
                         context);
    }
  }
  return context.self.STUDENT_REPORT_WORDS;
})();
const codeOf = (lang) => lang.split('-')[0];

// Rows of text as the console's transcript shows them on an 80x25 screen.
function rowsOf(transcript) {
  const drawn = spawnSync(setting('SCREEN_ROWS'), [], { input: transcript });
  assert.equal(drawn.status, 0);
  return drawn.stdout.toString('utf8').split('\n').slice(0, 25);
}

function linesOf(bytes) {
  return bytes.toString('utf8').split('\n').filter((line) => line !== '');
}

// A roster in a character set --convert reads, as the check names it in
// English; the page converts it, and says so where the console names its
// command.
const OTHER_SET =
  /^[^:]*:1:1: error: the file (is in [^:]*, not code page 866:|is in UTF-8 and begins|begins with UTF-8's byte order mark)/;
const ADVICE = {
  en: [/convert it with student-report --convert( \S+)?/,
       'the page tries to convert it, and "Converted to code page 866" says how that went'],
  ru: [/преобразуйте его командой student-report --convert( \S+)?/,
       'страница преобразует его: см. «Преобразование в кодовую страницу 866»'],
};

// The console in the language the page is in, as the system says it.
function environmentFor(lang) {
  const env = { ...process.env, LANG: codeOf(lang) === 'ru' ? 'ru_RU.UTF-8' : 'C.UTF-8' };
  for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) delete env[name];
  return env;
}

// What the console build does with `roster` as input.txt, its words in the
// language of `lang`: its check, the conversion in place of a roster in
// another character set, the check of what it made and the report on it
// (as the page does), its screen with the key wait ended by the end of its
// input.
function onTheConsole(roster, lang = 'en-US') {
  const dir = fs.mkdtempSync(path.join(SCRATCH, 'console-'));
  try {
    fs.writeFileSync(path.join(dir, 'input.txt'), roster);
    const program = setting('CONSOLE_PROGRAM');
    const [advice, pageAdvice] = ADVICE[codeOf(lang)];
    const asThePageSaysIt = (lines) => lines.map((line) => line.replace(advice, pageAdvice));
    const say = (words, env) => spawnSync(program, words, { cwd: dir, env });
    const check = () => linesOf(say(['--check', 'input.txt'], environmentFor(lang)).stdout);
    const wanted = OTHER_SET.test(linesOf(say(['--check'], environmentFor('en-US')).stdout)[0]);
    let findings = check();
    let sourceFindings = [];
    let conversion = [];
    let converted = null;
    if (wanted) {
      const made = say(['--convert', 'input.txt'], environmentFor(lang));
      // Its refusals or findings, then its words on standard error, in one pane.
      conversion = asThePageSaysIt([...linesOf(made.stdout), ...linesOf(made.stderr)]);
      if (made.status !== 2) {
        converted = fs.readFileSync(path.join(dir, 'input.txt'));
        sourceFindings = asThePageSaysIt(findings);
        findings = check();
      }
    }
    const run = spawnSync(program, [], { cwd: dir, input: '', env: environmentFor(lang) });
    return {
      rows: rowsOf(run.stdout),
      status: run.status,
      messages: asThePageSaysIt(linesOf(run.stderr)),
      findings: asThePageSaysIt(findings),
      sourceFindings,
      conversion,
      converted,
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function openPage({ url = `${origin}/index.html`, width = 1500, lang = 'en-US',
                          init = null } = {}) {
  const context = await browsers[lang].newContext({ viewport: { width, height: 900 },
                                                    locale: lang });
  const page = await context.newPage();
  if (init !== null) await page.addInitScript(init);
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => assert.fail(`the page failed: ${error}`));
  await page.goto(url);
  // The sample runs as the page opens.
  await untilRun(page, 1, ['waiting']);
  return page;
}

function dataset(page) {
  return page.evaluate(() => ({ ...document.body.dataset }));
}

// Waits until run number `run` is in one of `states`.
async function untilRun(page, run, states) {
  await page.waitForFunction(
    ([run, states]) =>
      Number(document.body.dataset.runs) === run && states.includes(document.body.dataset.state),
    [run, states],
    { timeout: 15000 },
  );
}

// Chooses `roster` in the page's file input and waits for the fresh run to
// wait for its key or end.
async function choose(page, roster, name = 'roster-of-any-name.txt') {
  const { runs } = await dataset(page);
  await page.setInputFiles('#roster', {
    name,
    mimeType: 'text/plain',
    buffer: Buffer.from(roster),
  });
  await untilRun(page, Number(runs) + 1, ['waiting', 'ended']);
  // The file control names what runs.
  assert.equal(await page.$eval('#roster', (input) => input.files[0]?.name), name);
}

function screenRows(page) {
  return page.$$eval('.xterm-rows > div', (rows) =>
    rows.map((row) => row.textContent.replace(/ +$/, '')),
  );
}

function listed(page, selector) {
  return page.$$eval(selector, (items) => items.map((item) => item.textContent));
}

async function pressKey(page, key) {
  await page.locator('#screen .xterm').click();
  await page.keyboard.press(key);
  await page.waitForFunction(() => document.body.dataset.state === 'ended', null, {
    timeout: 15000,
  });
  return (await dataset(page)).exitStatus;
}

// The sample with record 1's name made of bytes that are controls
// elsewhere: ESC [ 2 J, BEL, BS, SOH, DEL and CSI's 8-bit form.
function rosterWithControls() {
  const roster = Buffer.from(SAMPLE);
  Buffer.from('\x1b[2J\x07\x08\x01\x7f\x9bEsc in name  ', 'latin1').copy(roster, 0);
  return roster;
}

// The sample with the marks of its first `records` records written as
// `marks`: a longer mark makes a longer row of the table.
function withMarks(marks, records) {
  const FIRST_MARK = 49;
  const lines = SAMPLE.toString('latin1').split('\r\n');
  for (let i = 0; i < records; ++i) {
    assert.match(lines[i].slice(FIRST_MARK, FIRST_MARK + 9), /^\d \d \d \d \d$/);
    lines[i] = lines[i].slice(0, FIRST_MARK) + marks + lines[i].slice(FIRST_MARK + 9);
  }
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

test('the sample shows the console transcript and waits; a key ends it with 0', async (t) => {
  const page = await openPage();
  const golden = rowsOf(fs.readFileSync(path.join(SOURCE_DIR, 'tests/fixtures/sample_report.txt')));
  assert.equal(golden[0], 'PRUX Lab №4 var 6');
  assert.deepEqual(await screenRows(page), golden);
  assert.deepEqual(await listed(page, '#findings li'), []);
  assert.match(await page.textContent('#check-summary'), /No findings/);
  await page.screenshot({ path: setting('SCREENSHOT') });
  assert.equal(await pressKey(page, 'x'), '0');
  assert.match(await page.textContent('#run-state'), /exit status 0/);
  await page.context().close();
});

// In each language the same states, statuses and facts; the lines in the
// page's language, as the console writes them in it.
test('each roster shows what the console shows, one chosen after another', async (t) => {
  const rosters = [
    ['controls in a name', rosterWithControls()],
    // The text screen wraps at once after column 80, and then scrolls.
    ['a row of 80 characters', withMarks('4 4 5 3 400', 1)],
    ['a row longer than 80', withMarks('1000 2000 3000 4000 5000', 1)],
    ['four rows of 80, which scroll the screen', withMarks('4 4 5 3 400', 4)],
    ...fs
      .readdirSync(MISTAKES, { withFileTypes: true })
      .filter((entry) => entry.isDirectory())
      .map((entry) => [entry.name, fs.readFileSync(path.join(MISTAKES, entry.name, 'input.txt'))]),
    // Converted in the page, but for a letter code page 866 has not: the
    // refusal with its line and column, and the report on the roster as it is.
    ['a UTF-8 roster that does not convert', Buffer.from(
      fs.readFileSync(path.join(SOURCE_DIR, 'examples/input-utf8.txt'), 'utf8')
        .replace('Вера', 'Zoë ')),
    ],
    ['the sample again', SAMPLE],
  ];
  for (const lang of LANGUAGES) {
    const page = await openPage({ lang });
    for (const [name, roster] of rosters) {
      await t.test(`${lang}: ${name}`, () => showsWhatTheConsoleShows(page, roster, lang));
    }
    await page.context().close();
  }
});

async function showsWhatTheConsoleShows(page, roster, lang) {
  const expected = onTheConsole(roster, lang);
  await choose(page, roster);
  const shown = await dataset(page);
  // A run that stops on an error ends without waiting, as on the console.
  assert.equal(shown.state, expected.status === 0 ? 'waiting' : 'ended');
  if (shown.state === 'ended') assert.equal(shown.exitStatus, String(expected.status));
  assert.deepEqual(await screenRows(page), expected.rows);
  assert.deepEqual(await listed(page, '#findings li'), expected.findings);
  // Each finding's facts are those its line begins with.
  const facts = await page.$$eval('#findings li', (items) => items
    .filter((item) => item.dataset.place).map((item) => `${item.dataset.place}: ${item.className}`));
  const label = { en: ['error', 'warning'], ru: ['ошибка', 'предупреждение'] }[codeOf(lang)];
  assert.deepEqual(facts.map((fact) => fact.replace(/error$/, label[0])
    .replace(/warning$/, label[1])),
    expected.findings.filter((line) => !line.includes(': note: ') && !line.includes(': примечание: '))
      .map((line) => line.split(': ').slice(0, 2).join(': ')));
  assert.deepEqual(await listed(page, '#messages li'), expected.messages);
  assert.deepEqual(await listed(page, '#conversion-lines li'), expected.conversion);
  assert.deepEqual(await listed(page, '#source-findings li'), expected.sourceFindings);
  // The findings shown are those of what was run.
  if (expected.converted !== null) {
    for (const finding of await listed(page, '#findings li')) {
      assert.doesNotMatch(finding, /Runtime error/);
    }
  }
  assert.equal(shown.converted, expected.converted === null ? undefined : 'yes');
}

// ESC, DEL and CSI show as glyphs; BEL and BS are the text screen's own
// controls, there as on the console: a bell and one column back over the J,
// in each of the two tables that show the name.
test('no byte of a name starts an escape sequence', async () => {
  const page = await openPage();
  await choose(page, rosterWithControls());
  const rows = await screenRows(page);
  assert.equal(rows[0], 'PRUX Lab №4 var 6');
  assert.ok(rows[6].startsWith('║←[2☺⌂ЫEsc in name  ║ М ║'), rows[6]);
  assert.ok(rows.some((row) => row.startsWith('║←[2☺⌂ЫEsc in name  ║   ')), rows.join('\n'));
  assert.equal((await dataset(page)).bells, '2');
  await page.context().close();
});

test('Ctrl+C at the wait ends the run with 0, as any key does', async () => {
  const page = await openPage();
  assert.equal(await pressKey(page, 'Control+C'), '0');
  await page.context().close();
});

test('the same file chosen again, after the end or at the wait, runs afresh', async () => {
  const page = await openPage();
  const stopping = fs.readFileSync(path.join(MISTAKES, 'mark-not-a-number/input.txt'));
  await choose(page, stopping);
  await choose(page, stopping);
  assert.equal((await dataset(page)).runs, '3');
  assert.equal((await dataset(page)).exitStatus, '106');
  await choose(page, SAMPLE);
  await choose(page, SAMPLE);
  // The file dialog opened and cancelled: the control still names what runs.
  assert.equal(await page.$eval('#roster', (input) => {
    input.dispatchEvent(new Event('click'));
    input.dispatchEvent(new Event('cancel'));
    return input.files[0]?.name;
  }), 'roster-of-any-name.txt');
  assert.equal((await dataset(page)).state, 'waiting');
  assert.equal((await dataset(page)).exitStatus, undefined);
  assert.deepEqual(await listed(page, '#messages li'), []);
  assert.equal((await screenRows(page))[0], 'PRUX Lab №4 var 6');
  await page.context().close();
});

test('once loaded the page needs no network, and asks nothing of another origin', async () => {
  const page = await openPage();
  await page.context().setOffline(true);
  await choose(page, fs.readFileSync(path.join(MISTAKES, 'five-students/input.txt')));
  assert.equal((await dataset(page)).state, 'waiting');
  assert.equal((await listed(page, '#findings li')).length, 1);
  await page.click('#sample');
  await untilRun(page, 3, ['waiting']);
  await page.context().close();
  assert.ok(requests.length > 0);
  for (const url of requests) assert.ok(url.startsWith(`${origin}/`), url);
});

// Unzipped and double-clicked: the page as a file fetches nothing and runs
// all the same.
test('the page opened as a file runs the sample to the wait', async () => {
  const copy = fs.mkdtempSync(path.join(SCRATCH, 'unzipped-'));
  try {
    fs.cpSync(WEB_DIR, copy, { recursive: true });
    const page = await openPage({ url: `file://${copy}/index.html` });
    assert.equal((await screenRows(page))[0], 'PRUX Lab №4 var 6');
    assert.equal(await pressKey(page, 'x'), '0');
    await page.context().close();
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

// The built page copied into the test's directory, `change` done to the
// copy, opened served and as a file; `visit` gets each page.
async function withCopy(change, visit) {
  const copy = fs.mkdtempSync(path.join(SCRATCH, 'copy-'));
  const copyServer = await serve(copy);
  try {
    fs.cpSync(WEB_DIR, copy, { recursive: true });
    change(copy);
    for (const url of [`http://127.0.0.1:${copyServer.address().port}/index.html`,
                       `file://${copy}/index.html`]) {
      await visit(url);
    }
  } finally {
    copyServer.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// The sum program.js keeps of each of its files.
function fnv1a(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193) >>> 0;
  return hash;
}

// program.js is UTF-16 with its byte order mark, the rest UTF-8.
function damaged(file, edit) {
  const encoding = file === 'program.js' ? 'utf16le' : 'utf8';
  return (copy) => {
    const at = path.join(copy, file);
    fs.writeFileSync(at, Buffer.from(edit(fs.readFileSync(at, encoding)), encoding));
  };
}

// Whatever part of the page is missing or broken, the page says which, and
// what to do, in words, within a few seconds and without an error of its own.
test('each file of the page that cannot be loaded is named, with what to do', async (t) => {
  const removed = (file) => (copy) => fs.rmSync(path.join(copy, file));
  const cases = [
    ...['xterm.js', 'student-report.js', 'program.js', 'page.js', 'xterm.css', 'page.css']
      .map((file) => [`${file} missing`, removed(file),
                      new RegExp(`could not load ${file.replace('.', '\\.')}`)]),
    ['a character of program.js damaged',
     damaged('program.js', (text) => text.replace(/("student-report\.wasm": \{[^']*')./, '$1!')),
     /program\.js is damaged/],
    // Whole as program.js goes, with its size and sum, but no program:
    // "AAAA", two bytes a character.
    ['a wasm that does not compile',
     damaged('program.js', (text) => text.replace(/("student-report\.wasm": )\{[^\n]*/,
                                                  `$1{size: 4, sum: ${fnv1a('AAAA')}, text: '\u4141\u4141'},`)),
     /program in program\.js could not be compiled/],
    ['a wasm that does not start', () => {}, /program in program\.js could not start/, () => {
      WebAssembly.instantiate = () => Promise.reject(new RangeError('out of memory'));
    }],
  ];
  for (const [name, change, words, before] of cases) {
    await t.test(name, () => withCopy(change, async (url) => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      if (before) await page.addInitScript(before);
      await page.goto(url);
      await page.waitForFunction(() => document.body.dataset.state === 'failed', null,
                                 { timeout: 5000 });
      const said = await page.textContent('#run-state');
      assert.match(said, words, url);
      assert.match(said, /open index\.html|reload the page/, url);
      assert.deepEqual(errors, [], url);
      await context.close();
    }));
  }
});

// The keyboard alone: at the wait Tab is a key like any other; once the run
// has ended the screen takes no key, and Tab moves on from it.
test('Tab ends the wait, and then leaves the screen', async () => {
  const page = await openPage();
  assert.equal(await pressKey(page, 'Tab'), '0');
  assert.equal(await page.evaluate(() => document.activeElement.closest('#screen') !== null), true);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.closest('#screen')), null);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sample');
  await page.context().close();
});

async function assertDescribed(locator, words) {
  const described = await locator.evaluate((box) => box.getAttribute('aria-describedby')
    .split(' ').map((id) => document.getElementById(id).textContent).join(' '));
  assert.match(described.replace(/\s+/g, ' '), words);
}

test('a screen reader reaches the rows as Russian text', async () => {
  const page = await openPage();
  const tree = await page.locator('body').ariaSnapshot();
  for (const words of ['Петрова Анна Сергеевна', '4.60', 'PRUX Lab №4 var 6']) {
    assert.ok(tree.includes(words), tree);
  }
  assert.equal(await page.getAttribute('#screen-text', 'lang'), 'ru');
  // The box the keys go to says what a key does there.
  const keys = page.locator('#screen textarea');
  assert.equal(await keys.evaluate((box) => box === document.activeElement), true);
  await assertDescribed(keys, /any key pressed on the screen ends the run, Tab too/);
  assert.equal((await page.textContent('#screen-text')).split('\n')[0], 'PRUX Lab №4 var 6');
  await page.context().close();
});

// How the page stands at its present size.
function measured(page) {
  return page.evaluate(() => new Promise((resolve) => {
    // Two frames: the fit, then the terminal drawn at it.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const frame = document.querySelector('#screen');
      resolve({
        font: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
        sideways: document.documentElement.scrollWidth > window.innerWidth,
        frameInside: frame.getBoundingClientRect().right <= window.innerWidth,
        pans: frame.scrollWidth > frame.clientWidth,
        below: document.querySelector('#check-pane').getBoundingClientRect().top >=
          frame.getBoundingClientRect().bottom,
      });
    }));
  }));
}

// A phone, a window resized both ways, a phone turned: the screen's text
// stays readable (it pans in its own frame where 80 columns do not fit),
// grows back with the window, and the page never scrolls sideways.
// The page as served and as a file.
const BOTH_WAYS = () => [`${origin}/index.html`, `file://${WEB_DIR}/index.html`];

test('the screen is readable at any width, and the fit follows the window', async () => {
  for (const url of BOTH_WAYS()) await readableAtAnyWidth(url);
});

async function readableAtAnyWidth(url) {
  const page = await openPage({ url, width: 1280 });
  const wide = await measured(page);
  assert.equal(wide.font, 16);
  assert.deepEqual([wide.sideways, wide.pans, wide.below], [false, false, false]);
  for (const [width, height] of [[390, 844], [320, 640], [844, 390], [1280, 900], [390, 844]]) {
    await page.setViewportSize({ width, height });
    const shown = await measured(page);
    assert.ok(shown.font >= 12, `${shown.font} px at ${width}`);
    assert.equal(shown.sideways, false, `at ${width}`);
    assert.equal(shown.frameInside, true, `at ${width}`);
    if (width === 1280) assert.ok(Math.abs(shown.font - wide.font) <= 1, `${shown.font} px`);
    if (width <= 390) assert.deepEqual([shown.pans, shown.below], [true, true], `at ${width}`);
  }
  // The screen as text, one press away, readable and in the page's width.
  await page.click('#show-text');
  const text = await page.evaluate(() => {
    const pre = document.querySelector('#screen-text');
    return { height: pre.getBoundingClientRect().height,
             font: parseFloat(getComputedStyle(pre).fontSize),
             first: pre.textContent.split('\n')[0],
             sideways: document.documentElement.scrollWidth > window.innerWidth };
  });
  assert.ok(text.height > 100 && text.font >= 12, JSON.stringify(text));
  assert.deepEqual([text.first, text.sideways], ['PRUX Lab №4 var 6', false]);
  await page.context().close();

  // A phone at 200 % zoom: half the width in CSS pixels, twice the pixels each.
  const context = await browser.newContext({ viewport: { width: 195, height: 422 },
                                             deviceScaleFactor: 2 });
  const zoomed = await context.newPage();
  await zoomed.goto(url);
  await untilRun(zoomed, 1, ['waiting']);
  assert.ok((await measured(zoomed)).font >= 12);
  await context.close();
}

test('a roster dropped on the page runs, and the page names it', async () => {
  const page = await openPage();
  const roster = fs.readFileSync(path.join(MISTAKES, 'five-students/input.txt'));
  const dropped = await page.evaluateHandle((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'ivanov.txt'));
    return transfer;
  }, [...roster]);
  const prevented = await page.evaluate(() => {
    const event = new DragEvent('dragover', { cancelable: true, bubbles: true });
    return !document.body.dispatchEvent(event);
  });
  assert.ok(prevented, 'the page takes a drag over it');
  await page.dispatchEvent('#findings', 'dragenter', { dataTransfer: dropped });
  assert.equal(await page.isVisible('#drop-zone'), true, 'the page shows where a drop goes');
  await page.dispatchEvent('#findings', 'drop', { dataTransfer: dropped });
  assert.equal(await page.isVisible('#drop-zone'), false);
  await untilRun(page, 2, ['waiting']);
  assert.equal(await page.textContent('#roster-name'), 'Roster: ivanov.txt');
  assert.equal(await page.$eval('#roster', (input) => input.files[0].name), 'ivanov.txt');
  assert.match(await page.textContent('#check-summary'), /ivanov\.txt/);
  assert.deepEqual(await listed(page, '#findings li'), onTheConsole(roster).findings);
  await page.context().close();
});

// The template as a student saves it: converted in the page, the report on
// what --convert made, and the download exactly those bytes, whatever the
// page's language.
test('a UTF-8 roster is converted, and its download is what --convert writes', async () => {
  for (const lang of LANGUAGES) {
    const page = await openPage({ lang });
    const roster = fs.readFileSync(path.join(SOURCE_DIR, 'examples/input-utf8.txt'));
    await choose(page, roster, 'roster.txt');
    const expected = onTheConsole(roster, lang);
    assert.equal((await dataset(page)).converted, 'yes');
    assert.deepEqual(await screenRows(page), expected.rows);
    assert.equal(await page.textContent('#save'), said(lang, 'save'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    assert.equal(download.suggestedFilename(), 'input.txt');
    assert.deepEqual(fs.readFileSync(await download.path()), expected.converted);
    assert.deepEqual(expected.converted, SAMPLE);
    await page.context().close();
  }
});

// A text of the page's table for `lang`, its facts filled in and its markup
// as the page shows it: as text.
function said(lang, key, facts = {}) {
  const table = PAGE_WORDS[codeOf(lang)];
  const all = { input: 'input.txt', ...facts };
  return table.words[key].replace(/^html:/, '').replace(/\{(\w+)(?::([^}]*))?\}/g,
    (whole, name, forms) => (forms === undefined ? String(all[name])
      : forms.split('|')[table.plural(Number(all[name]))]))
    .replace(/<[^>]*>/g, '').replace(/&times;/g, '×');
}

// Served and as a file, in the language the browser reads: every text of
// the page's own as its table has it, <html lang>, the program's own lines
// in it too; the switch by the keyboard, the run again in the other
// language, and the choice kept for the next visit.
test('the page speaks its visitor\'s language, and the switch is kept', async (t) => {
  for (const url of BOTH_WAYS()) {
    for (const lang of LANGUAGES) {
      await t.test(`${lang} ${url.split(':')[0]}`, () => speaks(url, lang));
    }
  }
});

async function speaks(url, lang) {
  const page = await openPage({ url, lang });
  const other = LANGUAGES.find((each) => each !== lang);
  await inLanguage(page, lang);
  assert.equal(await page.textContent('#check-summary'), said(lang, 'noFindings', {
    name: said(lang, 'theSample'), read: said(lang, 'readAs') }));
  const { runs } = await dataset(page);
  await page.focus(`#languages button[lang="${codeOf(other)}"]`);
  await page.keyboard.press('Enter');
  await untilRun(page, Number(runs) + 1, ['waiting']);
  await inLanguage(page, other);
  // The program's own words follow.
  await choose(page, fs.readFileSync(path.join(MISTAKES, 'five-students/input.txt')));
  assert.deepEqual(await listed(page, '#findings li'),
                   onTheConsole(fs.readFileSync(path.join(MISTAKES, 'five-students/input.txt')),
                                other).findings);
  await page.reload();
  await untilRun(page, 1, ['waiting']);
  await inLanguage(page, other);
  await page.context().close();
}

// Every word the page shows of its own is `lang`'s, the switch says which.
async function inLanguage(page, lang) {
  assert.equal(await page.getAttribute('html', 'lang'), codeOf(lang));
  const texts = await page.$$eval('[data-words]', (elements) => elements.map((element) =>
    [element.dataset.words, element.textContent]));
  assert.ok(texts.length >= 15);
  for (const [key, text] of texts) assert.equal(text.replace(/\s+/g, ' '), said(lang, key), key);
  const labels = await page.$$eval('[data-words-label]', (elements) => elements.map((element) =>
    [element.dataset.wordsLabel, element.getAttribute('aria-label')]));
  for (const [key, label] of labels) assert.equal(label, said(lang, key), key);
  assert.equal(await page.textContent('#run-state'), said(lang, 'waiting'));
  assert.equal(await page.textContent('#roster-name'), said(lang, 'rosterNamed', {
    name: said(lang, 'theSample') }));
  const switches = await page.$$eval('#languages button', (buttons) => buttons.map((button) =>
    `${button.textContent} ${button.getAttribute('aria-pressed')}`));
  assert.deepEqual(switches, ['ru', 'en'].map((code) =>
    `${PAGE_WORDS[code].name} ${code === codeOf(lang)}`));
}

// A browser that keeps nothing for a page opened as a file: the page comes
// in its language all the same, and the switch works for the visit.
test('the switch works where the page may keep nothing', async () => {
  const page = await openPage({ url: `file://${WEB_DIR}/index.html`, lang: 'ru-RU', init: () => {
    Object.defineProperty(window, 'localStorage', { get() {
      throw new DOMException('The page may keep nothing', 'SecurityError');
    } });
  } });
  await inLanguage(page, 'ru-RU');
  await page.click('#languages button[lang="en"]');
  await untilRun(page, 2, ['waiting']);
  await inLanguage(page, 'en-US');
  await page.context().close();
});

// Both tables have the same keys, and each text the facts English's has,
// so a third language is one more table.
test('the page\'s tables of words agree', () => {
  const facts = (text) => [...text.matchAll(/\{(\w+)/g)].map((found) => found[1]).sort();
  const english = PAGE_WORDS.en.words;
  for (const [code, table] of Object.entries(PAGE_WORDS)) {
    assert.deepEqual(Object.keys(table.words).sort(), Object.keys(english).sort(), code);
    for (const key of Object.keys(english)) {
      assert.deepEqual(facts(table.words[key]), facts(english[key]), `${code} ${key}`);
    }
  }
  // Russian's three forms: 1, 2, 5, 11, 21.
  assert.deepEqual([1, 2, 5, 11, 21, 12, 22, 111].map(PAGE_WORDS.ru.plural), [0, 1, 2, 2, 0, 2, 1, 2]);
});

// The page decides by the facts the program hands it: none of the
// program's own English is in page.js, and each regular expression of the
// page's parts is one of these, over the page's own words, the browser's
// and a path.
test('page.js reads none of the program\'s words', () => {
  const pageJs = fs.readFileSync(path.join(WEB_DIR, 'page.js'), 'utf8');
  const english = fs.readFileSync(path.join(SOURCE_DIR, 'src/words_en.h'), 'utf8');
  const texts = [...english.matchAll(/\{FindingKind::\w+,\s*"((?:[^"\\]|\\.)*)"/g)]
    .map((found) => found[1].split('{')[0]).filter((text) => text.length >= 12);
  assert.ok(texts.length > 30, texts.length);
  for (const text of texts) assert.ok(!pageJs.includes(text), text);
  for (const words of ['Runtime error', 'U+', ': error:', 'not code page 866']) {
    assert.ok(!pageJs.includes(words), words);
  }
  const REGULAR_EXPRESSION =
    /(?:^|[=(,:!&|?{};]|return)\s*\/(?![/*])((?:\\.|\[(?:\\.|[^\]\n])*\]|[^/\\\n])+)\/[dgimsuy]*/gm;
  const found = [];
  for (const part of fs.readdirSync(path.join(SOURCE_DIR, 'web/page'))) {
    const code = fs.readFileSync(path.join(SOURCE_DIR, 'web/page', part), 'utf8')
      .split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n');
    for (const match of code.matchAll(REGULAR_EXPRESSION)) found.push(`${part}: ${match[1]}`);
  }
  assert.deepEqual(found.sort(), [
    'language.js: \\{(\\w+)(?::([^}]*))?\\}',
    'language.js: ^html:',
    'load.js: ^ResizeObserver loop',
    'pick.js: ^\\/',
  ]);
});

// The rows a screen shows, without the blank ones at its foot.
function withoutBlankFoot(rows) {
  const kept = [...rows];
  while (kept.length > 0 && kept[kept.length - 1] === '') kept.pop();
  return kept;
}

// A class of three, one stopping with 106, chosen at once and run to its
// end.
const THREE_ROSTERS = () => [
  ['ivanov.txt', SAMPLE],
  ['petrova.txt', fs.readFileSync(path.join(MISTAKES, 'mark-not-a-number/input.txt'))],
  ['sidorov.txt', fs.readFileSync(path.join(MISTAKES, 'five-students/input.txt'))],
];
async function runClass(page, rosters) {
  await page.setInputFiles('#roster', rosters.map(([name, roster]) => ({
    name, mimeType: 'text/plain', buffer: Buffer.from(roster) })));
  await page.waitForFunction(() => document.body.dataset.class === 'ended', null,
                             { timeout: 15000 });
}

// A teacher's class: several rosters at once, each run to its end by the
// page and listed with its status; each shows its own run when chosen, by
// a click or the keyboard alone; on paper and saved as text, all of them.
test('three rosters at once, listed, each with its own screen, printable', async () => {
  const page = await openPage();
  const rosters = THREE_ROSTERS();
  const expected = rosters.map(([, roster]) => onTheConsole(roster));
  await runClass(page, rosters);
  const listedClass = await page.$$eval('#class-list li', (items) => items.map((item) => ({
    name: item.dataset.roster, status: item.dataset.exitStatus, text: item.textContent })));
  assert.deepEqual(listedClass.map((entry) => entry.name), rosters.map(([name]) => name));
  assert.deepEqual(listedClass.map((entry) => entry.status), ['0', '106', '0']);
  assert.match(listedClass[0].text, /clean; status 0; first: Петрова Анна Сергеевна/);
  assert.match(listedClass[1].text, /1 error; status Runtime error 106/);
  assert.match(listedClass[2].text, /1 warning; status 0/);

  // Chosen by a click: its own run, as a single run of it shows it.
  const runsBefore = Number((await dataset(page)).runs);
  await page.click('#class-list li[data-roster="petrova.txt"]');
  await untilRun(page, runsBefore + 1, ['ended']);
  assert.deepEqual(await screenRows(page), expected[1].rows);
  assert.deepEqual(await listed(page, '#findings li'), expected[1].findings);

  // By the keyboard alone: into the list, down to the last, Enter.
  await page.focus('#class-list li[aria-selected="true"]');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.roster), 'sidorov.txt');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.roster), 'ivanov.txt');
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await untilRun(page, runsBefore + 2, ['waiting']);
  assert.deepEqual(await screenRows(page), expected[2].rows);

  // On paper: no controls, every roster's rows.
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => ({
    controls: getComputedStyle(document.querySelector('#roster-form')).display === 'none' ||
      document.querySelector('#roster-form').getBoundingClientRect().height === 0,
    names: Array.from(document.querySelectorAll('#class-print h2'), (h) => h.textContent),
    rows: Array.from(document.querySelectorAll('#class-print pre'), (pre) => pre.textContent),
    shown: document.querySelector('#class-print').getBoundingClientRect().height > 0,
  }));
  assert.equal(printed.controls, true);
  assert.equal(printed.shown, true);
  assert.deepEqual(printed.names, rosters.map(([name]) => name));
  assert.deepEqual(printed.rows, expected.map((e) => withoutBlankFoot(e.rows).join('\n')));
  await page.emulateMedia({ media: 'screen' });

  // Saved as one text: each roster's name, findings, status and rows.
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#save-class')]);
  const saved = fs.readFileSync(await download.path(), 'utf8');
  rosters.forEach(([name], i) => {
    assert.ok(saved.includes(`== ${name}\n`), saved);
    for (const finding of expected[i].findings) assert.ok(saved.includes(finding), finding);
    assert.ok(saved.includes(withoutBlankFoot(expected[i].rows).join('\n')), name);
  });
  assert.ok(saved.includes('Status: Runtime error 106'));
  await page.context().close();
});

// The text of a PDF, each page's items joined. pdf.js draws nothing here,
// and needs the matrix of a canvas only by name.
async function pdfText(bytes) {
  globalThis.DOMMatrix ??= class DOMMatrix {};
  const pdfjs = await import('pdfjs-dist/legacy/build/pdf.mjs');
  const pdf = await pdfjs.getDocument({ data: new Uint8Array(bytes), isEvalSupported: false,
                                 verbosity: 0 })
    .promise;
  const pages = [];
  for (let i = 1; i <= pdf.numPages; ++i) {
    const content = await (await pdf.getPage(i)).getTextContent();
    pages.push(content.items.map((item) => item.str).join(''));
  }
  await pdf.destroy();
  return pages;
}

// Printed at the wait, before any key: the screen as it stands.
test('the sample printed at its wait gives its title and ranking', async () => {
  for (const url of BOTH_WAYS()) await printedAtTheWait(url);
});

async function printedAtTheWait(url) {
  const page = await openPage({ url });
  const golden = rowsOf(fs.readFileSync(path.join(SOURCE_DIR, 'tests/fixtures/sample_report.txt')));
  const ranking = golden.indexOf('╠' + '═'.repeat(22) + '╬' + '═'.repeat(10) + '╣');
  assert.ok(ranking > 0);
  const pages = await pdfText(await page.pdf());
  const squeezed = pages.join('').replace(/\s+/g, '');
  for (const row of [golden[0], ...golden.slice(ranking + 1, ranking + 5)]) {
    assert.ok(squeezed.includes(row.replace(/\s+/g, '')), `${row}\n${pages.join('\n')}`);
  }
  assert.equal((await dataset(page)).state, 'waiting');
  await page.context().close();
}

// A drop as the page gets it from a folder: its entries, read as `read`
// answers (a list of entries or a refusal), beside a loose file.
async function dropFolder(page, folder, read, loose) {
  await page.evaluate(([folder, read, loose]) => {
    const entry = {
      isFile: false, isDirectory: true, name: folder, fullPath: `/${folder}`,
      createReader: () => ({
        readEntries: (ok, fail) => (read === 'refused'
          ? fail(new DOMException('A URI supplied to the API was malformed', 'EncodingError'))
          : ok([])),
      }),
    };
    const items = [{ kind: 'file', webkitGetAsEntry: () => entry, getAsFile: () => null }];
    if (loose) {
      const file = new File([new Uint8Array(loose.bytes)], loose.name);
      items.push({ kind: 'file', webkitGetAsEntry: () => null, getAsFile: () => file });
    }
    const drop = new Event('drop', { bubbles: true, cancelable: true });
    Object.defineProperty(drop, 'dataTransfer', { value: { items, files: [] } });
    document.body.dispatchEvent(drop);
  }, [folder, read, loose]);
}

// Double-clicked, the page may not read a folder dropped on it: it says so
// and offers the folder chooser, which works there; the loose files of the
// same drop are taken; an empty folder is told.
test('a folder dropped on the page opened as a file is told, or taken', async () => {
  await withCopy(() => {}, async (url) => {
    if (!url.startsWith('file:')) return;
    const page = await openPage({ url });
    await dropFolder(page, 'class-7', 'refused',
                     { name: 'ivanov.txt', bytes: [...fs.readFileSync(path.join(MISTAKES, 'five-students/input.txt'))] });
    await untilRun(page, 2, ['waiting']);
    assert.equal(await page.textContent('#roster-name'), 'Roster: ivanov.txt');
    const said = await page.textContent('#pick-words');
    assert.match(said, /does not let a page opened as a file read a dropped folder \(class-7\)/);
    assert.match(said, /"A folder of rosters"/);
    await dropFolder(page, 'empty', 'empty', null);
    await page.waitForFunction(() => /empty holds no files/.test(
      document.querySelector('#pick-words').textContent));

    // The folder chooser: its rosters as a class.
    const folder = fs.mkdtempSync(path.join(SCRATCH, 'folder-'));
    fs.writeFileSync(path.join(folder, 'a.txt'), SAMPLE);
    fs.writeFileSync(path.join(folder, 'b.txt'), SAMPLE);
    await page.setInputFiles('#roster-folder', folder);
    await page.waitForFunction(() => document.body.dataset.class === 'ended', null,
                               { timeout: 15000 });
    assert.equal((await listed(page, '#class-list li')).length, 2);
    fs.rmSync(folder, { recursive: true, force: true });
    await page.context().close();
  });
});

// A class of thirty, one of them a UTF-8 roster the page converts: the
// status line speaks at its start and at its end only; a chosen entry's
// screen comes into view with the focus, the list one Shift+Tab away; a
// single roster after it leaves the class listed.
test('a class of thirty keeps its place, and says how it ended', async () => {
  for (const url of BOTH_WAYS()) await classOfThirty(url);
});

async function classOfThirty(url) {
  const page = await openPage({ url, width: 1280 });
  await page.setViewportSize({ width: 1280, height: 700 });
  const stopping = fs.readFileSync(path.join(MISTAKES, 'mark-not-a-number/input.txt'));
  const utf8 = fs.readFileSync(path.join(SOURCE_DIR, 'examples/input-utf8.txt'));
  const rosters = Array.from({ length: 30 }, (_, i) => ({
    name: `roster-${String(i + 1).padStart(2, '0')}.txt`, mimeType: 'text/plain',
    buffer: i % 5 === 4 ? stopping : i === 1 ? utf8 : SAMPLE,
  }));
  await page.evaluate(() => {
    window.spoken = [];
    new MutationObserver(() => window.spoken.push(document.querySelector('#run-state').textContent))
      .observe(document.querySelector('#run-state'), { childList: true, characterData: true, subtree: true });
  });
  await page.setInputFiles('#roster', rosters);
  await page.waitForFunction(() => document.body.dataset.class === 'ended', null,
                             { timeout: 60000 });
  const spoken = await page.evaluate(() => window.spoken);
  assert.ok(spoken.length <= 3, spoken.join('\n'));
  assert.equal(spoken[spoken.length - 1], '30 rosters: 24 run, 6 stop.');
  const converted = await page.textContent('#class-list li[data-roster="roster-02.txt"]');
  assert.match(converted, /^roster-02\.txt: clean \(after its conversion\); status 0; first: /);

  await page.click('#class-list li[data-roster="roster-06.txt"]');
  await page.waitForFunction(() => document.body.dataset.state === 'waiting', null,
                             { timeout: 15000 });
  const place = await page.evaluate(() => {
    const screen = document.querySelector('#screen').getBoundingClientRect();
    return { top: screen.top, bottom: screen.top + 100, height: window.innerHeight,
             focused: document.activeElement.closest('#screen') !== null };
  });
  assert.ok(place.top >= 0 && place.bottom <= place.height, JSON.stringify(place));
  assert.equal(place.focused, true);
  assert.equal(await page.textContent('#roster-name'), 'Roster: roster-06.txt');
  await page.keyboard.press('x');
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.roster), 'roster-06.txt');

  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#save-class')]);
  const saved = fs.readFileSync(await download.path(), 'utf8');
  const second = saved.slice(saved.indexOf('== roster-02.txt'), saved.indexOf('== roster-03.txt'));
  assert.doesNotMatch(second.slice(0, second.indexOf('Before the conversion:')), /Runtime error/);
  assert.match(second, /Check: clean\. Converted to code page 866\. Status: 0\./);

  await choose(page, SAMPLE, 'one-more.txt');
  assert.equal(await page.isVisible('#class'), true);
  assert.equal((await listed(page, '#class-list li')).length, 30);
  await page.context().close();
}

// The sample's students as a student types them into the form: a value a
// field, in the order of the line.
function sampleValues() {
  return SAMPLE.toString('latin1').split('\r\n').slice(0, 4).map((latin) => {
    const line = new TextDecoder('ibm866').decode(Buffer.from(latin, 'latin1'));
    const fields = [[0, 22], [22, 23], [23, 29], [29, 35], [35, 36], [36, 49]]
      .map(([from, to]) => line.slice(from, to).trim());
    return fields.concat(line.slice(49).trim().split(/ +/));
  });
}

// Opens the form by the keyboard: its first field has the focus.
async function openForm(page) {
  await page.focus('#make-roster');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement.id === 'form-0-0');
}

// The words at a field, and whether they are tied to it.
function noteAt(page, id) {
  return page.$eval(`#${id}`, (input) => ({
    words: document.getElementById(input.getAttribute('aria-describedby')).textContent,
    invalid: input.getAttribute('aria-invalid'),
    label: input.labels.length === 1 ? input.labels[0].textContent : null,
  }));
}

test('the sample typed into the form by the keyboard alone saves as the sample', async () => {
  for (const url of BOTH_WAYS()) await typedRoster(url);
});

async function typedRoster(url) {
  const page = await openPage({ url });
  await openForm(page);
  const values = sampleValues();
  for (const [student, row] of values.entries()) {
    for (const [field, value] of row.entries()) {
      // Tab goes from field to field in the order of the line.
      assert.equal(await page.evaluate(() => document.activeElement.id),
                   `form-${student}-${field}`, url);
      await page.keyboard.type(value);
      await page.keyboard.press('Tab');
    }
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'save-roster');
  assert.match(await page.textContent('#roster-line'), /\n {9}1 {9}2.*\n(1234567890){7}\nСмирнов Олег Петрович Мшкола/);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.keyboard.press('Enter')]);
  assert.equal(download.suggestedFilename(), 'input.txt');
  assert.deepEqual(fs.readFileSync(await download.path()), SAMPLE, url);
  // The report runs on what the form holds.
  await page.waitForFunction(() => document.body.dataset.state === 'ended' &&
    document.getElementById('roster-name').textContent === 'Roster: the form' &&
    document.getElementById('screen-text').textContent.includes('Орлова Вера Павловна  ║   4.20'),
    null, { timeout: 15000 });
  assert.deepEqual(withoutBlankFoot(await screenRows(page)),
                   withoutBlankFoot(onTheConsole(SAMPLE).rows));
  await page.context().close();
}

test('a field takes no more than its room, nor a letter code page 866 lacks, and says why', async () => {
  const page = await openPage();
  await openForm(page);
  const cases = [
    // field, typed, refused, kept, words, label
    ['form-0-0', 'Александрова Анастасия', 'В', 'Александрова Анастасия',
     'The field holds 22 characters at most', 'name: 22 characters'],
    ['form-0-2', 'шк', 'і', 'шк', '"і" is not in code page 866: write another letter',
     'school: 6 characters'],
    ['form-1-1', 'Ж', 'Ж', 'Ж', 'The field holds 1 character at most', 'sex: 1 character'],
  ];
  for (const [id, typed, refused, kept, words, label] of cases) {
    await page.focus(`#${id}`);
    await page.keyboard.type(typed);
    assert.deepEqual(await noteAt(page, id), { words: '', invalid: 'false', label });
    // Said at the field as the refused letter is typed.
    await page.keyboard.type(refused);
    assert.equal(await page.inputValue(`#${id}`), kept, id);
    assert.deepEqual(await noteAt(page, id), { words, invalid: 'true', label });
  }
  // Each input has its label, and a note of its own.
  const unlabelled = await page.$$eval('#roster-maker input', (inputs) => inputs.filter((input) =>
    input.labels.length !== 1 ||
    document.getElementById(input.getAttribute('aria-describedby')) === null).length);
  assert.equal(unlabelled, 0);
  await page.context().close();
});

// A roster that would lack a student is neither saved nor run: a value
// the program refuses leaves its student out, and an empty student moves
// those after it up a line.
test('a refused value or an empty student keeps the roster from being saved or run', async () => {
  const page = await openPage();
  await openForm(page);
  await page.click('#roster-maker button[data-words="formSample"]');
  await page.waitForFunction(() => document.getElementById('form-3-11').value !== '');
  const cases = [
    // the fields emptied or set, the field told of, its words
    [[['form-1-7', 'x']], 'form-1-7', /"x" is not a mark/],
    [[...Array(12).keys()].map((f) => [`form-1-${f}`, '']), 'form-1-0',
     /^student 2 is empty: fill it in/],
  ];
  for (const [edits, id, words] of cases) {
    await page.click('#roster-maker button[data-words="formSample"]');
    await page.waitForFunction(() => !document.getElementById('save-roster').disabled);
    const runs = await page.evaluate(() => document.body.dataset.runs);
    for (const [field, value] of edits) await page.fill(`#${field}`, value);
    await page.waitForFunction(() => document.getElementById('save-roster').disabled);
    const note = await noteAt(page, id);
    assert.match(note.words, words);
    assert.equal(note.invalid, 'true');
    // Past the form's pause, no run has started on it.
    await page.waitForTimeout(400);
    assert.equal(await page.evaluate(() => document.body.dataset.runs), runs);
  }
  await page.context().close();
});

test('a roster dropped on the open form fills it, each finding at its field', async () => {
  const page = await openPage();
  await openForm(page);
  const cases = [
    // the roster, its second student's third mark, the field told of, its
    // words, the last field (none read after the run would stop)
    [fs.readFileSync(path.join(MISTAKES, 'mark-not-a-number/input.txt')), 'п', 'form-1-8',
     /^mark 3 of record 2 is not a number: "п".* column I \(mark 3\): "п" is not a mark/, ''],
    [fs.readFileSync(path.join(SOURCE_DIR, 'examples/input-utf8.txt')), '4', null, null, '85'],
  ];
  for (const [roster, mark, id, words, last] of cases) {
    const dropped = await page.evaluateHandle((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'dropped.txt'));
      return transfer;
    }, [...roster]);
    await page.dispatchEvent('#roster-maker', 'drop', { dataTransfer: dropped });
    await page.waitForFunction((mark) => document.getElementById('form-1-8').value === mark,
                               mark, { timeout: 15000 });
    // Read as the run reads it: the other fields are the sample's.
    assert.equal(await page.inputValue('#form-1-0'), 'Петрова Анна Сергеевна');
    assert.equal(await page.inputValue('#form-3-11'), last);
    const told = await page.$$eval('#roster-maker input[aria-invalid="true"]',
                                   (inputs) => inputs.map((input) => input.id));
    // The marks the run would not read are empty, and the form says so.
    assert.deepEqual(told, id ? [id, 'form-1-9', 'form-1-10'] : []);
    if (id) assert.match((await noteAt(page, id)).words, words);
  }
  await page.context().close();
});

// The class as a table a spreadsheet opens, read back by Python's csv: a
// row a student with what the report shows of them, a row a roster that
// stops.
test('the class saved as a table holds what each report shows', async () => {
  const page = await openPage();
  const rosters = THREE_ROSTERS();
  await runClass(page, rosters);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#save-class-table')]);
  assert.equal(download.suggestedFilename(), 'class.csv');
  const saved = fs.readFileSync(await download.path());
  assert.deepEqual([...saved.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.ok(saved.toString('utf8').endsWith('\r\n'));
  const read = spawnSync('python3', ['-c', [
    'import csv, json, sys',
    'with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:',
    '    print(json.dumps(list(csv.reader(f, delimiter=";"))))'].join('\n'),
    await download.path()]);
  assert.equal(read.status, 0, read.stderr.toString());
  const [heads, ...rows] = JSON.parse(read.stdout);
  assert.deepEqual(heads, ['file', 'record', 'name', 'mark 1', 'mark 2', 'mark 3', 'mark 4',
                           'mark 5', 'average', 'rank', 'status', 'why']);
  const expected = [];
  for (const [name, roster] of rosters) {
    const shown = onTheConsole(roster);
    if (shown.status !== 0) {
      expected.push([name, '', '', '', '', '', '', '', '', '', String(shown.status),
                     rows.find((row) => row[0] === name)?.[11]]);
      assert.match(expected.at(-1)[11], /mark 3 of record 2 is not a number/);
      continue;
    }
    // The averages line in input order; the ranking table's names in rank order.
    const averages = shown.rows.find((row) => row.startsWith('Средний балл')).match(/\d+\.\d\d/g);
    const ranked = shown.rows.filter((row) => /^║.{22}║ {3}[\d-]/.test(row))
      .map((row) => row.slice(1, 23).trimEnd());
    const table = shown.rows.filter((row) => /^║.{22}║ \S ║/.test(row));
    table.forEach((row, i) => {
      const student = row.slice(1, 23).trimEnd();
      const marks = row.split('║')[7].trim().split('');
      expected.push([name, String(i + 1), student, ...marks, averages[i],
                     String(ranked.indexOf(student) + 1), '', '']);
    });
  }
  assert.deepEqual(rows, expected);
  await page.context().close();
});

// A name from a file that a spreadsheet would take for a formula stays
// text in the class's table.
test('the class table keeps a name that starts as a formula text', async () => {
  const page = await openPage();
  const formula = Buffer.from(SAMPLE);
  formula[0] = '='.charCodeAt(0);
  await runClass(page, [['formula.txt', formula], ['input.txt', SAMPLE]]);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#save-class-table')]);
  const saved = fs.readFileSync(await download.path()).toString('utf8');
  const row = saved.split('\r\n').find((line) => line.startsWith('formula.txt;1;'));
  assert.ok(row && row.split(';')[2].startsWith("'="), row);
  await page.context().close();
});

// axe-core, as it is, on each state of the page a visitor meets.
test('no accessibility violations in any state', async () => {
  const axe = fs.readFileSync(new URL(import.meta.resolve('axe-core/axe.min.js')), 'utf8');
  const context = await browser.newContext({ bypassCSP: true, viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await untilRun(page, 1, ['waiting']);
  const violations = async (state) => {
    if (!(await page.evaluate(() => typeof axe === 'object'))) await page.evaluate(axe);
    const found = await page.evaluate(async () => (await axe.run()).violations.map((v) =>
      `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(found, [], state);
  };
  await violations('waiting');
  await page.click('#show-text');
  await violations('the screen as text');
  await choose(page, fs.readFileSync(path.join(SOURCE_DIR, 'examples/input-utf8.txt')), 'utf8.txt');
  await violations('converted');
  await page.setInputFiles('#roster', ['a.txt', 'b.txt'].map((name) => ({
    name, mimeType: 'text/plain', buffer: SAMPLE })));
  await page.waitForFunction(() => document.body.dataset.class === 'ended', null,
                             { timeout: 15000 });
  await violations('a class');
  await page.setViewportSize({ width: 390, height: 844 });
  await violations('a phone');
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.click('#make-roster');
  await page.keyboard.type('і');
  await violations('the form, a letter refused');
  await context.close();
});
