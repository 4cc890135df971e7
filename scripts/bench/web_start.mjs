// The web page's start-up in headless chromium: from the start of the
// navigation to the sample's full report on the screen, the program waiting
// for its key, each time in a fresh browser context with nothing cached,
// the page served on 127.0.0.1. Prints the median and the spread.
//   node web_start.mjs WEB_DIR CHROMIUM RUNS
import { chromium } from 'playwright-core';

import { serve } from './static_server.mjs';

const [webDir, executablePath, runsWord] = process.argv.slice(2);
const runs = Number(runsWord);
const server = await serve(webDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath });

// When the page first says it waits, in its own clock (0 is the navigation's
// start).
const watch = () => {
  new MutationObserver((changes, observer) => {
    if (document.body?.dataset.state === 'waiting') {
      window.reportShownAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
};

const times = [];
for (let run = 0; run < runs; ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(watch);
  await page.goto(url);
  await page.waitForFunction(() => window.reportShownAt !== undefined);
  times.push(await page.evaluate(() => window.reportShownAt));
  await context.close();
}
await browser.close();
server.close();
times.sort((a, b) => a - b);
const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
console.log(`${at(0.5).toFixed(1)} ${at(0).toFixed(1)} ${at(0.9).toFixed(1)}`);
