// Writes a script that holds files as text, for a page that cannot fetch
// them: one opened as a file (a double-click on index.html) may still load
// a script beside it. It also tells of a page.js that did not come.
//   node embed.mjs OUT NAME=PATH...
import fs from 'node:fs';

const [out, ...files] = process.argv.slice(2);
// Two bytes to a character of the string, the first the low half, in a
// script written in UTF-16 (its byte order mark says so, and a browser
// goes by it over anything a server says): gzip packs the wasm so about as
// small as the file itself, where a byte a character in UTF-8 would cost a
// tenth more. Those a string cannot hold as they stand are escaped: the
// quote, the backslash, the line ends, and a half of a surrogate pair
// without its other half, which a decoder would replace. The size and an
// FNV-1a sum tell page.js of a damaged copy.
function asText(bytes) {
  const units = [];
  for (let i = 0; i < bytes.length; i += 2) units.push(bytes[i] | ((bytes[i + 1] ?? 0) << 8));
  const escaped = (unit) => '\\u' + unit.toString(16).padStart(4, '0');
  const high = (unit) => unit >= 0xd800 && unit < 0xdc00;
  const low = (unit) => unit >= 0xdc00 && unit < 0xe000;
  let text = '';
  for (let i = 0; i < units.length; ++i) {
    const unit = units[i];
    if (high(unit) && i + 1 < units.length && low(units[i + 1])) {
      text += String.fromCharCode(unit, units[++i]);
    } else if (high(unit) || low(unit) || [0x27, 0x5c, 0x0a, 0x0d, 0x2028, 0x2029].includes(unit)) {
      text += escaped(unit);
    } else {
      text += String.fromCharCode(unit);
    }
  }
  return text;
}

function sum(bytes) {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return hash;
}

const lines = [
  '// The program\'s code and the sample roster for page.js, two bytes to a',
  '// character: a page opened as a file loads this script where it could',
  '// fetch nothing. Made by embed.mjs when the page is built.',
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
  '// not have come, this says so, in both the page\'s languages: their words',
  '// are in page.js.',
  "addEventListener('load', function () {",
  '  if (self.studentReportPage !== undefined) return;',
  "  document.body.dataset.state = 'failed';",
  "  document.getElementById('run-state').textContent = 'The page could not load ' +",
  "    'page.js (the page itself). Keep every file of the download together in one ' +",
  "    'folder, and open index.html from there (or reload the page). / Странице не ' +",
  "    'удалось загрузить page.js (саму страницу). Держите все файлы загрузки вместе ' +",
  "    'в одной папке и открывайте index.html оттуда (или перезагрузите страницу).';",
  '});', '');
fs.writeFileSync(out, Buffer.from('\ufeff' + lines.join('\n'), 'utf16le'));
