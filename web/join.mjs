// Writes page.js, the page's one script, from its parts in web/page/, in
// the order given: each part is a classic script of its own, and a page
// opened as a file loads the whole as one. It is minified, every visitor
// downloading it, with a source map beside it (page.js.map) that holds the
// parts as they are: a browser's tools show those, comments and all.
//   node join.mjs OUT NODE_MODULES PART...
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [out, modules, ...parts] = process.argv.slice(2);
const { minify } = createRequire(path.join(modules, 'terser.cjs'))('terser');

const sources = {};
for (const part of parts) sources[`page/${path.basename(part)}`] = fs.readFileSync(part, 'utf8');
const names = parts.map((part) => path.basename(part)).join(', ');
const map = `${path.basename(out)}.map`;
const made = await minify(sources, {
  format: {
    preamble: '// The page around the program, made by join.mjs when the page is built\n' +
              `// from web/page/ (${names}), where each part says what it does.`,
  },
  sourceMap: { url: map, includeSources: true },
});
fs.writeFileSync(out, made.code);
fs.writeFileSync(path.join(path.dirname(out), map), made.map);
