// A class in the web page, in headless chromium: thirty rosters (the sample
// and the mistakes of examples/, repeated) chosen at once, from the choice
// to the last roster's status in the class list, each time in a fresh
// browser context. Prints the median and the spread, in milliseconds.
//   node web_class.mjs WEB_DIR CHROMIUM EXAMPLES_DIR RUNS
import fs from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { serve } from './static_server.mjs';

const [webDir, executablePath, examples, runsWord] = process.argv.slice(2);
const CLASS_SIZE = 30;
const rosters = [path.join(examples, 'input.txt')];
for (const entry of fs.readdirSync(path.join(examples, 'mistakes')).sort()) {
  const file = path.join(examples, 'mistakes', entry, 'input.txt');
  if (fs.existsSync(file)) rosters.push(file);
}
const files = [];
for (let i = 0; i < CLASS_SIZE; ++i) {
  files.push({ name: `student-${i + 1}.txt`, mimeType: 'text/plain',
               buffer: fs.readFileSync(rosters[i % rosters.length]) });
}

const server = await serve(webDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath });
const times = [];
for (let run = 0; run < Number(runsWord); ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'waiting');
  const started = await page.evaluate(() => performance.now());
  await page.setInputFiles('#roster', files);
  await page.waitForFunction(() => document.body.dataset.class === 'ended', null,
                             { timeout: 60000 });
  times.push((await page.evaluate(() => performance.now())) - started);
  await context.close();
}
await browser.close();
server.close();
times.sort((a, b) => a - b);
const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
console.log(`${at(0.5).toFixed(1)} ${at(0).toFixed(1)} ${at(0.9).toFixed(1)}`);
