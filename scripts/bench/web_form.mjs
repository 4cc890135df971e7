// The roster form in headless chromium, with the sample in its fields.
// First, each keystroke to its line shown under the fields: the first
// student's name erased and typed again, a keystroke every tenth of a
// second, quicker than the form's pause, so that no report runs between
// them. Then the last keystroke to the report on the screen, less that
// pause: a letter put at the end of the name and taken away again, each
// time once the run before has ended. Times are the page's own clock, from
// the keystroke's event to the frame after the change. Prints the first's
// median and 90th percentile, then the second's median, fastest and 90th
// percentile, in milliseconds.
//   node web_form.mjs WEB_DIR CHROMIUM KEYSTROKES RUNS
import { chromium } from 'playwright-core';

import { serve } from './static_server.mjs';

const [webDir, executablePath, keystrokesWord, runsWord] = process.argv.slice(2);
const KEYSTROKE_EVERY = 100;
// form.js waits this long after the typing pauses before it runs the report.
const PAUSE = 150;
const NAME = 'Смирнов Олег Петрович';

// In the page: when a keystroke's first event came, and the frame after
// the roster line changed and after a run ended. The frame is the
// animation frame's end, once the browser has drawn it.
const watch = () => {
  const afterFrame = (record) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => record(performance.now());
    channel.port2.postMessage(null);
  });
  const struck = (event) => { window.keyAt ??= event.timeStamp; };
  // A letter outside the keyboard's layout comes as text alone, with no
  // keydown before it.
  document.addEventListener('keydown', struck, true);
  document.addEventListener('beforeinput', struck, true);
  new MutationObserver((changes) => {
    if (changes.some((change) => change.target.id === 'roster-line' ||
                     change.target.parentNode?.id === 'roster-line')) {
      afterFrame((at) => { window.lineAt ??= at; });
    }
    if (changes.some((change) => change.attributeName === 'data-state') &&
        document.body.dataset.state === 'ended') {
      const runs = Number(document.body.dataset.runs);
      afterFrame((at) => { window.ended = { at: at, runs: runs }; });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true,
                         attributes: true, attributeFilter: ['data-state'] });
};

const server = await serve(webDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath });
const context = await browser.newContext();
const page = await context.newPage();
await page.addInitScript(watch);
await page.goto(url);
await page.waitForFunction(() => document.body.dataset.state === 'waiting');

const runsSoFar = () => page.evaluate(() => Number(document.body.dataset.runs));
const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });
// A key by its name, or a letter typed as text.
const strike = (stroke) => (stroke.length === 1 ? page.keyboard.type(stroke)
                                                : page.keyboard.press(stroke));
// Until a run started after `runs` runs has ended, on the screen.
const runEnded = (runs) => page.waitForFunction((before) => window.ended?.runs > before, runs,
                                                { timeout: 60000 });
// Until the form's pause is over and its latest run has ended.
async function settled() {
  await sleep(PAUSE + 50);
  await page.waitForFunction(() => window.ended?.runs === Number(document.body.dataset.runs),
                             null, { timeout: 60000 });
}

await page.click('#make-roster');
await page.waitForSelector('#form-0-0');
await page.click('#roster-maker button[data-words="formSample"]');
await page.waitForFunction(() => document.getElementById('form-0-0').value !== '');
await settled();
await page.focus('#form-0-0');
await page.keyboard.press('End');

const strokes = [];
while (strokes.length < Number(keystrokesWord)) {
  strokes.push(...Array(NAME.length).fill('Backspace'), ...NAME);
}
strokes.length = Number(keystrokesWord);
const lineTimes = [];
for (const stroke of strokes) {
  await page.evaluate(() => { window.keyAt = undefined; window.lineAt = undefined; });
  const sent = Date.now();
  await strike(stroke);
  await page.waitForFunction(() => window.lineAt !== undefined && window.keyAt !== undefined);
  lineTimes.push(await page.evaluate(() => window.lineAt - window.keyAt));
  await sleep(KEYSTROKE_EVERY - (Date.now() - sent));
}
await settled();

const reportTimes = [];
for (let run = 0; run < Number(runsWord); ++run) {
  const runs = await runsSoFar();
  await page.evaluate(() => { window.keyAt = undefined; });
  await strike(run % 2 === 0 ? 'а' : 'Backspace');
  await runEnded(runs);
  reportTimes.push(await page.evaluate(() => window.ended.at - window.keyAt) - PAUSE);
}
await context.close();
await browser.close();
server.close();

const at = (times, share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
lineTimes.sort((a, b) => a - b);
reportTimes.sort((a, b) => a - b);
console.log([at(lineTimes, 0.5), at(lineTimes, 0.9), at(reportTimes, 0.5), at(reportTimes, 0),
             at(reportTimes, 0.9)].map((time) => time.toFixed(1)).join(' '));
