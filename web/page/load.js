// Loading and failure: the page's shared place (self.studentReportPage),
// the words of how things stand, and the check that every file of the page
// came whole. Whatever part is missing or broken is named, with what to do,
// and nothing after it starts.
//
// document.body.dataset tells how things stand, for a script or a test:
//   state       "loading", then for each run "running", "waiting" while the
//               program waits for its key, and "ended"; "failed" when the
//               program or a file could not be loaded or started
//   exitStatus  the program's exit status, once the run has ended
//   runs        how many runs have started
//   bells       how many times the program has rung the bell
//   converted   "yes" when the run is on the roster the page converted
//   class       "running" while a class is run, then "ended"
// and each entry of the class list has data-roster (its file's name) and,
// once its run has ended, data-exit-status.
'use strict';

(function () {
  const words = self.studentReportWords;
  const page = { failed: false, quiet: false, say: words.say, words: words };
  self.studentReportPage = page;
  const body = document.body;
  body.dataset.runs = '0';
  body.dataset.bells = '0';
  const runState = document.getElementById('run-state');
  runState.textContent = words.say('loading');

  page.element = function (id) { return document.getElementById(id); };

  // How things stand, and the words for it in the status line. While a
  // class runs the status line keeps its one line about the class: a screen
  // reader hears the class, not each roster of it.
  page.setState = function (state, words) {
    body.dataset.state = state;
    if (!page.quiet || state === 'failed') runState.textContent = words;
  };
  page.tell = function (words) { runState.textContent = words; };

  page.fail = function (words) {
    page.failed = true;
    page.setState('failed', words);
  };

  // Each file of index.html, and how the page knows it came whole.
  const FILES = [
    ['fileXterm', function () { return typeof Terminal === 'function'; }],
    ['fileGlue', function () { return typeof StudentReport === 'function'; }],
    ['fileProgram', function () {
      return typeof self.STUDENT_REPORT_FILES === 'object' && self.STUDENT_REPORT_FILES !== null;
    }],
    ['fileCss', function () {
      return getComputedStyle(body).getPropertyValue('--page-css').trim() === 'loaded';
    }],
  ];
  const missing = FILES.filter(function (file) { return !file[1](); })
    .map(function (file) { return words.say(file[0]); });
  if (missing.length > 0) {
    page.fail(words.say('notLoaded', { files: missing.join(words.say('and')) }) +
              words.say('whereTheyBelong'));
    return;
  }

  // xterm.css is known by its rules at work on the screen, once it is open.
  page.checkScreenStyle = function (screen) {
    const helpers = screen.querySelector('.xterm-helpers');
    if (helpers !== null && getComputedStyle(helpers).position === 'absolute') return true;
    page.fail(words.say('noXtermCss') + words.say('whereTheyBelong'));
    return false;
  };

  // A file of program.js's, or null when it is damaged (and said so).
  page.embedded = function (name) {
    const file = self.STUDENT_REPORT_FILES[name];
    const letters = file !== undefined && typeof file.text === 'string' ? file.text : '';
    // Two bytes to a letter, the low one first (embed.mjs).
    const size = file !== undefined && Math.ceil(file.size / 2) === letters.length ? file.size : 0;
    const bytes = new Uint8Array(size);
    let hash = 0x811c9dc5;
    for (let i = 0; i < size; ++i) {
      bytes[i] = letters.charCodeAt(i >> 1) >> (i % 2 * 8);
      hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
    }
    if (file !== undefined && size === file.size && hash === file.sum) return bytes;
    page.fail(words.say('damaged', { file: name }) + words.say('unzipAgain'));
    return null;
  };

  const wasm = page.embedded('student-report.wasm');
  page.sample = page.embedded('input.txt');
  if (wasm === null || page.sample === null) return;
  // Compiled once: every run after that needs nothing more. A failure is
  // told where it is met, and not left unhandled here.
  page.program = WebAssembly.compile(wasm);
  page.program.catch(function (error) {
    page.fail(words.say('notCompiled', { error: error.message }) + words.say('unzipAgain'));
  });

  // Anything the page's code did not expect is told, not left as "Running."
  window.addEventListener('error', function (event) {
    // The browser's word that a resize took two frames is no failure.
    if (/^ResizeObserver loop/.test(event.message)) return;
    page.fail(words.say('unexpected', { error: event.message }));
  });
  window.addEventListener('unhandledrejection', function (event) {
    page.fail(words.say('unexpected', { error: event.reason }));
  });

  // A program that cannot start (too little memory, say) is told by name.
  page.cannotStart = function (error) {
    if (page.failed) return;  // told already, as a file that did not load
    page.setState('failed', words.say('cannotStart',
                                      { error: error && error.message ? error.message : error }));
  };
})();
