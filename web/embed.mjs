// Writes a script that holds files as text, for a page that cannot fetch
// them: one opened as a file (a double-click on index.html) may still load
// a script beside it. It also tells of a page.js that did not come.
//   node embed.mjs OUT NAME=PATH...
import fs from 'node:fs';

const [out, ...files] = process.argv.slice(2);
// Each byte as the character of its value, which gzip packs a fifth
// smaller than base64, with the few that a string cannot hold as they stand
// escaped; the size and an FNV-1a sum tell page.js of a damaged copy. A
// zero byte, an eighth of a wasm's, stands as it is: a string of the
// language may hold one, and an escape of four letters for each would cost
// the download two kilobytes.
function asText(bytes) {
  let text = '';
  for (const byte of bytes) {
    if (byte === 0x5c) text += '\\\\';
    else if (byte === 0x27) text += "\\'";
    else if (byte === 0x0a) text += '\\n';
    else if (byte === 0x0d) text += '\\r';
    else text += String.fromCharCode(byte);
  }
  return text;
}

function sum(bytes) {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return hash;
}

const lines = [
  '// The program\'s code and the sample roster for page.js, each byte as the',
  '// character of its value: a page opened as a file loads this script where',
  '// it could fetch nothing. Made by embed.mjs when the page is built.',
  'self.STUDENT_REPORT_FILES = {',
];
for (const file of files) {
  const at = file.indexOf('=');
  const name = file.slice(0, at);
  const bytes = fs.readFileSync(file.slice(at + 1));
  lines.push(`  ${JSON.stringify(name)}: {size: ${bytes.length}, sum: ${sum(bytes)}, ` +
             `text: '${asText(bytes)}'},`);
}
lines.push('};', '',
  '// page.js, which comes after this script, says how things stand; should it',
  '// not have come, this says so.',
  "addEventListener('load', function () {",
  '  if (self.studentReportPage !== undefined) return;',
  "  document.body.dataset.state = 'failed';",
  "  document.getElementById('run-state').textContent = 'The page could not load ' +",
  "    'page.js (the page itself). Keep every file of the download together in one ' +",
  "    'folder, and open index.html from there (or reload the page).';",
  '});', '');
fs.writeFileSync(out, lines.join('\n'));
