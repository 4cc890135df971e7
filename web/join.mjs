// Writes page.js, the page's one script, from its parts in web/page/, in
// the order given: each part is a classic script of its own, and a page
// opened as a file loads the whole as one. The parts' lines of comment stay
// in web/page/, not in what every visitor downloads.
//   node join.mjs OUT PART...
import fs from 'node:fs';
import path from 'node:path';

const [out, ...parts] = process.argv.slice(2);
const names = parts.map((part) => path.basename(part)).join(', ');
const lines = ['// The page around the program, made by join.mjs when the page is built',
               `// from web/page/ (${names}), where each part says what it does.`];
for (const part of parts) {
  lines.push(...fs.readFileSync(part, 'utf8').split('\n')
    .filter((line) => !/^\s*\/\//.test(line)));
}
fs.writeFileSync(out, lines.join('\n'));
