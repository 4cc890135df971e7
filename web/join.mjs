// Writes page.js, the page's one script, from its parts in web/page/, in
// the order given: each part is a classic script of its own, and a page
// opened as a file loads the whole as one.
//   node join.mjs OUT PART...
import fs from 'node:fs';
import path from 'node:path';

const [out, ...parts] = process.argv.slice(2);
const pieces = ['// The page around the program, made by join.mjs from web/page/ when the',
                '// page is built: ' + parts.map((part) => path.basename(part)).join(', ') + '.', ''];
for (const part of parts) pieces.push(`// ---- ${path.basename(part)}`, fs.readFileSync(part, 'utf8'));
fs.writeFileSync(out, pieces.join('\n'));
