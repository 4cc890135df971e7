// The screen: the program's 80x25 screen in an xterm.js terminal, its font
// fitted to the room there is (never below a readable size: where 80
// columns do not fit at it, the screen pans in its own frame), and its rows
// kept as text beside it, for a screen reader, a copy and a narrow screen.
'use strict';

(function (page) {
  if (page.failed) return;
  const COLUMNS = 80;
  const ROWS = 25;
  const LARGEST = 16;
  const body = document.body;
  const screen = page.element('screen');
  const around = page.element('screen-and-check');
  const screenText = page.element('screen-text');
  const showText = page.element('show-text');

  const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    scrollback: 0,
    cursorBlink: false,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace',
    fontSize: LARGEST,
    theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
  });
  terminal.open(screen);
  if (!page.checkScreenStyle(screen)) return;
  terminal.onBell(function () {
    body.dataset.bells = String(Number(body.dataset.bells) + 1);
    screen.classList.add('bell');
    setTimeout(function () { screen.classList.remove('bell'); }, 200);
  });

  // The box the keys go to says what they do there, to a screen reader
  // too: its own label says "Terminal input" and nothing of the run.
  const input = screen.querySelector('textarea');
  if (input !== null) {
    input.dataset.wordsLabel = 'screenLabel';
    input.setAttribute('aria-label', page.say('screenLabel'));
    input.setAttribute('aria-describedby', 'screen-keys');
  }

  // While a run goes on, every key is the program's, Tab too (one typed
  // early ends the wait at once, as on the console); once it has ended, the
  // screen takes none, and Tab and the browser's own keys work.
  let takesKeys = function () { return false; };
  terminal.attachCustomKeyEventHandler(function () { return takesKeys(); });

  // The font follows the room beside the page's edges, measured on the row
  // the screen stands in (the screen's own pane is only as wide as what it
  // holds), so that it grows back when the window does. The least size is
  // three quarters of the page's own text, which grows with the browser's
  // zoom and its text size.
  const CELL_WIDTH = screen.querySelector('.xterm-screen').getBoundingClientRect().width /
                     (COLUMNS * LARGEST);
  function fitScreen() {
    const room = around.clientWidth - 8;  // the screen's own padding
    const text = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    const least = Math.ceil(text * 0.75);
    const size = Math.max(least, Math.min(LARGEST, Math.floor(room / (COLUMNS * CELL_WIDTH))));
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
  }
  // The row's width alone moves the font: its height follows the font.
  let fittedTo = -1;
  function refit() {
    if (around.clientWidth === fittedTo) return;
    fittedTo = around.clientWidth;
    fitScreen();
  }
  window.addEventListener('resize', fitScreen);
  if (typeof ResizeObserver === 'function') new ResizeObserver(refit).observe(around);
  fitScreen();

  // The 25 rows as text, in step with the screen; xterm.js keeps its own
  // rows from a screen reader.
  function rows() {
    const buffer = terminal.buffer.active;
    const shown = [];
    for (let row = 0; row < ROWS; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      shown.push(line === undefined ? '' : line.translateToString(true));
    }
    while (shown.length > 0 && shown[shown.length - 1] === '') shown.pop();
    return shown;
  }
  const watchers = [];
  let mirroring = false;
  function mirrorScreen() {
    if (mirroring) return;
    mirroring = true;
    requestAnimationFrame(function () {
      mirroring = false;
      screenText.textContent = rows().join('\n');
      watchers.forEach(function (watcher) { watcher(); });
    });
  }
  terminal.onWriteParsed(mirrorScreen);

  // The text view, one press away: a narrow screen reads it where the
  // screen itself pans.
  showText.addEventListener('click', function () {
    const shown = showText.getAttribute('aria-expanded') !== 'true';
    showText.setAttribute('aria-expanded', String(shown));
    showText.dataset.words = shown ? 'hideText' : 'showText';
    showText.textContent = page.say(showText.dataset.words);
    screenText.classList.toggle('shown', shown);
    // Shown, it pans by the keyboard too.
    if (shown) screenText.tabIndex = 0;
    else screenText.removeAttribute('tabindex');
  });

  page.screen = {
    write: function (bytes) { terminal.write(bytes); },
    reset: function () { terminal.reset(); },
    focus: function () { terminal.focus(); },
    rows: rows,
    // Called with each change of the rows, once they are drawn.
    watch: function (watcher) { watchers.push(watcher); },
    onKey: function (taker) { terminal.onData(taker); },
    takeKeysWhile: function (live) { takesKeys = live; },
    // Brings the screen into view, as after a choice further up the page.
    bringIntoView: function () {
      page.element('screen-pane').scrollIntoView({ block: 'start' });
    },
    // Resolves once the terminal has taken in everything written to it so
    // far: its rows hold it, drawn or not.
    parsed: function () {
      return new Promise(function (resolve) { terminal.write('', resolve); });
    },
    // Resolves once the terminal shows everything written to it so far: it
    // takes in what it is written, then draws it in the next animation
    // frame, before whatever is asked for that frame after it.
    drawn: function () {
      return new Promise(function (resolve) {
        terminal.write('', function () { requestAnimationFrame(function () { resolve(); }); });
      });
    },
  };
})(self.studentReportPage);
