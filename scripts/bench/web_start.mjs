// The web page's start-up in headless chromium: from the start of the
// navigation to the sample's full report on the screen, the program waiting
// for its key, each time in a fresh browser context with nothing cached,
// the page served on 127.0.0.1. Prints the median and the spread.
//   node web_start.mjs WEB_DIR CHROMIUM RUNS
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { chromium } from 'playwright-core';

const [webDir, executablePath, runsWord] = process.argv.slice(2);
const runs = Number(runsWord);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.txt': 'text/plain', '.svg': 'image/svg+xml',
};
const server = http.createServer((request, response) => {
  const file = path.join(webDir, path.normalize(new URL(request.url, 'http://page').pathname));
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[path.extname(file)] });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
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
