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

before(async () => {
  server = await serve(WEB_DIR);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: setting('CHROMIUM') });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Rows of text as the console's transcript shows them on an 80x25 screen.
function rowsOf(transcript) {
  const drawn = spawnSync(setting('SCREEN_ROWS'), [], { input: transcript });
  assert.equal(drawn.status, 0);
  return drawn.stdout.toString('utf8').split('\n').slice(0, 25);
}

function linesOf(bytes) {
  return bytes.toString('utf8').split('\n').filter((line) => line !== '');
}

// What the console build does with `roster` as input.txt: its screen,
// with the key wait ended by the end of its input, and its check.
function onTheConsole(roster) {
  const dir = fs.mkdtempSync(path.join(SCRATCH, 'console-'));
  try {
    fs.writeFileSync(path.join(dir, 'input.txt'), roster);
    const program = setting('CONSOLE_PROGRAM');
    const run = spawnSync(program, [], { cwd: dir, input: '' });
    const check = spawnSync(program, ['--check', 'input.txt'], { cwd: dir });
    return {
      rows: rowsOf(run.stdout),
      status: run.status,
      messages: linesOf(run.stderr),
      findings: linesOf(check.stdout),
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function openPage() {
  const context = await browser.newContext({ viewport: { width: 1500, height: 900 } });
  const page = await context.newPage();
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => assert.fail(`the page failed: ${error}`));
  await page.goto(`${origin}/index.html`);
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
async function choose(page, roster) {
  const { runs } = await dataset(page);
  await page.setInputFiles('#roster', {
    name: 'roster-of-any-name.txt',
    mimeType: 'text/plain',
    buffer: Buffer.from(roster),
  });
  await untilRun(page, Number(runs) + 1, ['waiting', 'ended']);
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

test('each roster shows what the console shows, one chosen after another', async (t) => {
  const page = await openPage();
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
    ['the sample again', SAMPLE],
  ];
  for (const [name, roster] of rosters) {
    await t.test(name, async () => {
      const expected = onTheConsole(roster);
      await choose(page, roster);
      const shown = await dataset(page);
      // A run that stops on an error ends without waiting, as on the console.
      assert.equal(shown.state, expected.status === 0 ? 'waiting' : 'ended');
      if (shown.state === 'ended') assert.equal(shown.exitStatus, String(expected.status));
      assert.deepEqual(await screenRows(page), expected.rows);
      assert.deepEqual(await listed(page, '#findings li'), expected.findings);
      assert.deepEqual(await listed(page, '#messages li'), expected.messages);
    });
  }
  await page.context().close();
});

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
