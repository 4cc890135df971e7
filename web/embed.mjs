// Writes a script that holds files as text, for a page that cannot fetch
// them: one opened as a file (a double-click on index.html) may still load
// a script beside it. It also tells of a page.js that did not come.
//   node embed.mjs OUT NAME=PATH...
import fs from 'node:fs';

const [out, ...files] = process.argv.slice(2);
const lines = [
  '// The program\'s code and the sample roster, each as base64, for page.js:',
  '// a page opened as a file loads this script where it could fetch nothing.',
  '// Made by embed.mjs when the page is built.',
  'self.STUDENT_REPORT_FILES = {',
];
for (const file of files) {
  const at = file.indexOf('=');
  const name = file.slice(0, at);
  const bytes = fs.readFileSync(file.slice(at + 1));
  lines.push(`  ${JSON.stringify(name)}: '${bytes.toString('base64')}',`);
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
