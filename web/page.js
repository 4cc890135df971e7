// The page around the program: it takes the roster (chosen or dropped),
// runs the program on it in a fresh instance for each run, draws the
// program's screen in an xterm.js terminal, keeps the screen's rows as text
// for a screen reader, lists what the roster check finds and converts a
// roster in another character set with the program's own --convert. The
// program does the drawing itself and sends the terminal nothing but glyphs
// and its own few controls, so no byte of a roster acts on the terminal.
//
// Several rosters at once (a class) are run one after another, each to its
// end with the key wait answered by the page, and listed with their
// findings, statuses and who ranks first; choosing one shows its own run.
//
// document.body.dataset tells how things stand, for a script or a test:
//   state       "loading", then for each run "running", "waiting" while the
//               program waits for its key, and "ended"; "failed" when the
//               program or a file could not be loaded
//   exitStatus  the program's exit status, once the run has ended
//   runs        how many runs have started
//   bells       how many times the program has rung the bell
//   converted   "yes" when the run is on the roster the page converted
//   class       "running" while a class is run, then "ended"
// and each entry of the class list has data-roster (its file's name) and,
// once its run has ended, data-exit-status.
'use strict';

(function () {
  const ROSTER_NAME = 'input.txt';
  const CONVERTED_NAME = 'converted.txt';
  const COLUMNS = 80;
  const ROWS = 25;

  const body = document.body;
  body.dataset.runs = '0';
  body.dataset.bells = '0';
  const screen = document.getElementById('screen');
  const screenPane = document.getElementById('screen-pane');
  const screenText = document.getElementById('screen-text');
  const runState = document.getElementById('run-state');
  const rosterName = document.getElementById('roster-name');
  const messages = document.getElementById('messages');
  const findings = document.getElementById('findings');
  const checkSummary = document.getElementById('check-summary');
  const conversion = document.getElementById('conversion');
  const conversionSummary = document.getElementById('conversion-summary');
  const conversionLines = document.getElementById('conversion-lines');
  const saveLink = document.getElementById('save');
  const rosterInput = document.getElementById('roster');
  const sampleButton = document.getElementById('sample');
  const classPane = document.getElementById('class');
  const classSummary = document.getElementById('class-summary');
  const classList = document.getElementById('class-list');
  const classPrint = document.getElementById('class-print');
  const saveClassButton = document.getElementById('save-class');

  function setState(state, words) {
    body.dataset.state = state;
    runState.textContent = words;
  }

  const WHERE_THEY_BELONG =
    ' Keep every file of the download together in one folder, and open index.html ' +
    'from there (or reload the page).';

  // Each script of the page in its place, or the page says which is not.
  const missing = [];
  if (typeof Terminal !== 'function') missing.push('xterm.js (the screen)');
  if (typeof StudentReport !== 'function') missing.push('student-report.js (the program)');
  if (typeof self.STUDENT_REPORT_FILES !== 'object') {
    missing.push("program.js (the program's code and the sample)");
  }
  if (missing.length > 0) {
    setState('failed', 'The page could not load ' + missing.join(' and ') + '.' +
             WHERE_THEY_BELONG);
    return;
  }

  function fromBase64(text) {
    const letters = atob(text);
    const bytes = new Uint8Array(letters.length);
    for (let i = 0; i < letters.length; ++i) bytes[i] = letters.charCodeAt(i);
    return bytes;
  }

  // Compiled once: every run after that needs nothing more.
  const program = WebAssembly.compile(fromBase64(STUDENT_REPORT_FILES['student-report.wasm']));
  const sample = fromBase64(STUDENT_REPORT_FILES[ROSTER_NAME]);

  const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    scrollback: 0,
    cursorBlink: false,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace',
    fontSize: 16,
    theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
  });
  terminal.open(screen);
  terminal.onBell(function () {
    body.dataset.bells = String(Number(body.dataset.bells) + 1);
    screen.classList.add('bell');
    setTimeout(function () { screen.classList.remove('bell'); }, 200);
  });

  let current = null;

  // While a run goes on, every key is the program's, Tab too (one typed
  // early ends the wait at once, as on the console); once it has ended, the
  // screen takes none, and Tab and the browser's own keys work.
  terminal.attachCustomKeyEventHandler(function () {
    return current !== null && current.live;
  });

  // The font follows the width, so that the 80 columns fit any screen.
  const CELL_WIDTH = screen.querySelector('.xterm-screen').getBoundingClientRect().width /
                     (COLUMNS * 16);
  function fitScreen() {
    const room = screenPane.clientWidth - 8;  // the screen's own padding
    const size = Math.max(4, Math.min(16, Math.floor(room / (COLUMNS * CELL_WIDTH))));
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
  }
  window.addEventListener('resize', fitScreen);
  fitScreen();

  // The 25 rows as text, in step with the screen, for a screen reader and
  // for a copy; xterm.js keeps its own rows from them.
  function screenRows() {
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < ROWS; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      rows.push(line === undefined ? '' : line.translateToString(true));
    }
    while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
    return rows;
  }
  let mirroring = false;
  function mirrorScreen() {
    if (mirroring) return;
    mirroring = true;
    requestAnimationFrame(function () {
      mirroring = false;
      screenText.textContent = screenRows().join('\n');
    });
  }
  terminal.onWriteParsed(mirrorScreen);

  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  // Resolves once the terminal has taken in everything written to it so
  // far: its rows hold it, drawn or not.
  function parsed() {
    return new Promise(function (resolve) { terminal.write('', resolve); });
  }

  // Resolves once the terminal shows everything written to it so far: it
  // takes in what it is written, then draws it in the next animation frame,
  // before whatever is asked for that frame after it.
  function drawn() {
    return new Promise(function (resolve) {
      terminal.write('', function () { requestAnimationFrame(function () { resolve(); }); });
    });
  }

  // A line of the program's, the texts it quotes from a roster (those with
  // letters beyond ASCII) marked as Russian, the rest English.
  function addLine(list, text, className) {
    const item = document.createElement('li');
    const parts = text.split(/("[^"]*")/);
    parts.forEach(function (part, i) {
      if (i % 2 === 0 || !/[^\x00-\x7f]/.test(part)) {
        item.append(part);
        return;
      }
      const quoted = document.createElement('span');
      quoted.lang = 'ru';
      quoted.textContent = part;
      item.append(quoted);
    });
    if (className) item.className = className;
    list.appendChild(item);
  }

  // One run: the page the program's instances see (web_page.js calls these),
  // with its own files and keys. Once another run has started it is cut
  // off: whatever it still does reaches nothing.
  function Run(roster, answersKey) {
    this.files = new Map([[ROSTER_NAME, roster]]);
    // For a class: the report is complete at the wait, which the page
    // answers once the screen shows it.
    this.answersKey = answersKey;
    this.reading = null;
    this.keys = [];
    this.keyWaiter = null;
    this.live = true;
    // Where standard output's lines and standard error's go: the check's
    // and the run's panes, or the conversion's while it runs.
    this.lines = findings;
    this.messages = messages;
  }
  Run.prototype.show = function (bytes) {
    if (this.live) terminal.write(bytes);
  };
  Run.prototype.waitKey = function () {
    if (this.answersKey) return parsed().then(function () { return encoder.encode('\r'); });
    if (this.keys.length > 0) return Promise.resolve(this.keys.shift());
    const run = this;
    return new Promise(function (resolve) {
      run.keyWaiter = resolve;
      drawn().then(function () {
        if (run.live && run.keyWaiter === resolve) {
          setState('waiting',
                   'Waiting for a key: press any key on the screen (Tab too) to end the run.');
        }
      });
    });
  };
  Run.prototype.takeKey = function (bytes) {
    const waiter = this.keyWaiter;
    if (waiter === null) {
      this.keys.push(bytes);
      return;
    }
    this.keyWaiter = null;
    setState('running', 'Running.');
    waiter(bytes);
  };
  Run.prototype.discardKeys = function () {
    this.keys.length = 0;
  };
  Run.prototype.openFile = function (name) {
    const bytes = this.files.get(name);
    this.reading = bytes === undefined ? null : { bytes: bytes, at: 0 };
    return this.reading !== null;
  };
  Run.prototype.readFile = function (size) {
    const reading = this.reading;
    if (reading === null) return new Uint8Array(0);
    const piece = reading.bytes.subarray(reading.at, reading.at + size);
    reading.at += piece.length;
    return piece;
  };
  Run.prototype.replaceFile = function (name, bytes) {
    this.files.set(name, bytes);
  };
  Run.prototype.findingLine = function (bytes) {
    if (!this.live) return;
    const text = decoder.decode(bytes);
    const kind = /^[^:]*:\d+:\d+: (error|warning):/.exec(text);
    addLine(this.lines, text, kind ? kind[1] : '');
  };
  Run.prototype.messageLine = function (bytes) {
    if (this.live) addLine(this.messages, decoder.decode(bytes));
  };

  // A fresh instance of the program for `run`, from the module compiled once.
  function instantiate(run) {
    return program.then(function (module) {
      return StudentReport({
        page: run,
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance);
          });
          return {};
        },
      });
    });
  }

  // main(argc, argv) of `instance` with the program's name and `words`,
  // argv on the instance's stack; resolves to main's return value, also
  // after the key wait's sleep.
  function callMain(instance, words) {
    const strings = ['student-report'].concat(words).map(function (word) {
      return encoder.encode(word + '\0');
    });
    const argv = instance.stackAlloc(4 * (strings.length + 1));
    strings.forEach(function (bytes, i) {
      const at = instance.stackAlloc(bytes.length);
      instance.HEAPU8.set(bytes, at);
      instance.HEAPU32[(argv >> 2) + i] = at;
    });
    instance.HEAPU32[(argv >> 2) + strings.length] = 0;
    return instance.ccall('main', 'number', ['number', 'number'], [strings.length, argv],
                          { async: true });
  }

  async function runProgram(run, words) {
    return callMain(await instantiate(run), words);
  }

  function describeCheck(status, name) {
    if (status === 0) return 'No findings in ' + name + ': the program reads it as it should.';
    if (status === 1) return 'Findings in ' + name + ', each with its line and column:';
    return 'The check could not read ' + name + '.';
  }

  function describeEnd(status) {
    if (status === 0) return 'The run ended with exit status 0: the report is complete.';
    return 'The run stopped with exit status ' + status + ': the report is not complete.';
  }

  // The check names the roster's character set first, at 1:1, when it is
  // one that --convert reads ("the file is in KOI8-R, not code page 866:"),
  // or UTF-8's mark before text in one; whichever set it is, by the same
  // words.
  const OTHER_SET =
    /^[^:]*:1:1: error: the file (is in [^:]*, not code page 866:|is in UTF-8 and begins|begins with UTF-8's byte order mark)/;

  let saved = null;  // the Blob URL of the converted roster, while it is offered

  function clearConversion() {
    conversion.hidden = true;
    conversionLines.replaceChildren();
    saveLink.hidden = true;
    saveLink.removeAttribute('href');
    if (saved !== null) URL.revokeObjectURL(saved);
    saved = null;
    delete body.dataset.converted;
  }

  // Converts the roster of `run` with the program's --convert; true when the
  // conversion wrote a roster, which the report then reads.
  async function convert(run, name) {
    conversion.hidden = false;
    conversionSummary.textContent = 'Converting ' + name + '.';
    run.lines = conversionLines;
    run.messages = conversionLines;
    const status = await runProgram(run, ['--convert', ROSTER_NAME, CONVERTED_NAME]);
    run.lines = findings;
    run.messages = messages;
    if (!run.live) return false;
    const made = run.files.get(CONVERTED_NAME);
    if (status === 2 || made === undefined) {
      conversionSummary.textContent =
        name + ' could not be converted: the lines below say where. The report ' +
        'shows it as the program reads it.';
      return false;
    }
    conversionSummary.textContent =
      'The report below reads ' + name + ' converted to code page 866, as the program ' +
      'needs it' + (status === 1 ? '; what the check of the converted roster says:' : '.');
    saved = URL.createObjectURL(new Blob([made], { type: 'text/plain' }));
    saveLink.href = saved;
    saveLink.hidden = false;
    run.files.set(ROSTER_NAME, made);
    body.dataset.converted = 'yes';
    return true;
  }

  // A fresh run on `roster`, named `name`, on a cleared screen, whatever the
  // page was doing: the check's findings first (and the conversion of a
  // roster in another character set), then the report. For a class the
  // page answers the key wait itself. Resolves to what the run gave, or to
  // null when another run cut it off.
  async function startRun(roster, name, answersKey) {
    if (current !== null) current.live = false;
    const run = new Run(roster, answersKey === true);
    current = run;
    terminal.reset();
    findings.replaceChildren();
    messages.replaceChildren();
    clearConversion();
    rosterName.textContent = 'Roster: ' + name;
    checkSummary.textContent = 'Checking ' + name + '.';
    delete body.dataset.exitStatus;
    body.dataset.runs = String(Number(body.dataset.runs) + 1);
    setState('running', 'Running.');
    // A class's runs leave the focus where the teacher has it.
    if (!run.answersKey) terminal.focus();

    const checkStatus = await runProgram(run, ['--check', ROSTER_NAME]);
    if (!run.live) return null;
    checkSummary.textContent = describeCheck(checkStatus, name);
    const first = findings.firstElementChild;
    if (first !== null && OTHER_SET.test(first.textContent)) await convert(run, name);
    if (!run.live) return null;
    const status = await runProgram(run, []);
    if (!run.live) return null;
    // A class's rows are read as soon as the terminal holds them; a single
    // run ends once they are on the screen.
    await (run.answersKey ? parsed() : drawn());
    if (!run.live) return null;
    run.live = false;
    body.dataset.exitStatus = String(status);
    setState('ended', describeEnd(status));
    const lines = function (list) {
      return Array.from(list.children, function (item) {
        return { text: item.textContent, kind: item.className };
      });
    };
    return {
      name: name,
      findings: lines(findings),
      conversion: lines(conversionLines),
      messages: lines(messages),
      status: status,
      converted: body.dataset.converted === 'yes',
      rows: screenRows(),
    };
  }

  // Anything that goes wrong in a run is told, not left as "Running."
  function told(promise) {
    return promise.catch(function (error) {
      setState('failed', 'The program could not be run: ' + error + '.' + WHERE_THEY_BELONG);
      return null;
    });
  }
  // A roster run on its own is what the page prints.
  function startRunTold(roster, name) {
    told(startRun(roster, name)).then(function (result) {
      if (result !== null && entries.length === 0) {
        classPrint.replaceChildren(printSection({ name: name, result: result }));
      }
    });
  }

  terminal.onData(function (data) {
    if (current !== null && current.live) current.takeKey(encoder.encode(data));
  });

  // The class: each entry a roster, with what its run gave once it ended.
  let entries = [];
  let classRunning = false;
  let chosenEntry = null;  // chosen while the class was still being run

  function checkWords(result) {
    const errors = result.findings.filter(function (f) { return f.kind === 'error'; }).length;
    const warnings = result.findings.filter(function (f) { return f.kind === 'warning'; }).length;
    if (errors + warnings === 0) return 'clean';
    const count = function (n, what) { return n + ' ' + what + (n === 1 ? '' : 's'); };
    const parts = [];
    if (errors > 0) parts.push(count(errors, 'error'));
    if (warnings > 0) parts.push(count(warnings, 'warning'));
    return parts.join(', ');
  }

  function statusWords(status) {
    return status === 0 ? '0' : 'Runtime error ' + String(status).padStart(3, '0');
  }

  // Who heads the ranking table, when the report is complete: the row after
  // the ranking table's heading.
  const RANKING_HEADING = '╠' + '═'.repeat(22) + '╬' + '═'.repeat(10) + '╣';
  function firstRanked(result) {
    if (result.status !== 0) return '';
    const heading = result.rows.indexOf(RANKING_HEADING);
    const row = heading >= 0 ? result.rows[heading + 1] : undefined;
    if (row === undefined || !row.startsWith('║')) return '';
    return row.slice(1, row.indexOf('║', 1)).trim();
  }

  function entryText(entry) {
    const result = entry.result;
    if (result === null) return entry.name + ': waiting for its run';
    const first = firstRanked(result);
    return entry.name + ': ' + checkWords(result) +
           (result.converted ? '; converted' : '') + '; status ' +
           statusWords(result.status) + (first ? '; first: ' + first : '');
  }

  function showEntry(entry) {
    entries.forEach(function (other) {
      other.item.setAttribute('aria-selected', other === entry ? 'true' : 'false');
      other.item.tabIndex = other === entry ? 0 : -1;
    });
    if (classRunning) {
      chosenEntry = entry;
      return;
    }
    told(startRun(entry.bytes, entry.name));
  }

  function printSection(entry) {
    const result = entry.result;
    const section = document.createElement('section');
    section.className = 'print-roster';
    const heading = document.createElement('h2');
    heading.textContent = entry.name;
    const summary = document.createElement('p');
    summary.textContent = 'Check: ' + checkWords(result) + '.' +
                          (result.converted ? ' Converted to code page 866.' : '') +
                          ' Status: ' + statusWords(result.status) + '.';
    const list = document.createElement('ul');
    result.findings.concat(result.conversion, result.messages).forEach(function (line) {
      addLine(list, line.text, line.kind);
    });
    const rows = document.createElement('pre');
    rows.lang = 'ru';
    rows.textContent = result.rows.join('\n');
    section.append(heading, summary, list, rows);
    return section;
  }

  function classAsText() {
    return entries.map(function (entry) {
      const result = entry.result;
      if (result === null) return '== ' + entry.name + '\n(not run)\n';
      const lines = result.findings.concat(result.conversion, result.messages)
        .map(function (line) { return line.text; });
      return ['== ' + entry.name, 'Check: ' + checkWords(result),
              ...lines, ...(result.converted ? ['Converted to code page 866.'] : []),
              'Status: ' + statusWords(result.status), '', ...result.rows, '']
        .join('\n');
    }).join('\n');
  }

  // Runs the rosters one after another, each to its end, and lists them.
  async function runClass(rosters) {
    entries = rosters.map(function (roster) {
      const item = document.createElement('li');
      item.setAttribute('role', 'option');
      item.setAttribute('aria-selected', 'false');
      item.dataset.roster = roster.name;
      item.tabIndex = -1;
      const entry = { name: roster.name, bytes: roster.bytes, result: null, item: item };
      item.textContent = entryText(entry);
      item.addEventListener('click', function () { showEntry(entry); });
      return entry;
    });
    entries[0].item.tabIndex = 0;
    classList.replaceChildren(...entries.map(function (entry) { return entry.item; }));
    classPrint.replaceChildren();
    classPane.hidden = false;
    classRunning = true;
    chosenEntry = null;
    body.dataset.class = 'running';
    classSummary.textContent = 'Running ' + entries.length + ' rosters, one after another.';
    const mine = entries;
    for (const entry of mine) {
      const result = await told(startRun(entry.bytes, entry.name, true));
      if (entries !== mine || result === null) return;  // another choice came
      entry.result = result;
      entry.item.textContent = entryText(entry);
      entry.item.dataset.exitStatus = String(result.status);
      classPrint.append(printSection(entry));
    }
    classRunning = false;
    body.dataset.class = 'ended';
    classSummary.textContent =
      entries.length + ' rosters, each run to its end. Choose one to see its screen.';
    if (chosenEntry !== null) showEntry(chosenEntry);
  }

  classList.addEventListener('keydown', function (event) {
    const at = entries.findIndex(function (entry) { return entry.item === document.activeElement; });
    if (at < 0) return;
    let to = at;
    if (event.key === 'ArrowDown') to = Math.min(entries.length - 1, at + 1);
    else if (event.key === 'ArrowUp') to = Math.max(0, at - 1);
    else if (event.key === 'Home') to = 0;
    else if (event.key === 'End') to = entries.length - 1;
    else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      showEntry(entries[at]);
      return;
    } else {
      return;
    }
    event.preventDefault();
    entries.forEach(function (entry, i) { entry.item.tabIndex = i === to ? 0 : -1; });
    entries[to].item.focus();
  });

  let savedClass = null;
  saveClassButton.addEventListener('click', function () {
    if (savedClass !== null) URL.revokeObjectURL(savedClass);
    savedClass = URL.createObjectURL(new Blob([classAsText()], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = savedClass;
    link.download = 'class.txt';
    link.click();
  });

  function endClass() {
    entries = [];
    classRunning = false;
    classPane.hidden = true;
    classList.replaceChildren();
    classPrint.replaceChildren();
    delete body.dataset.class;
  }

  let choices = 0;  // the latest choice wins, however long a file takes to read
  // One file runs as it is; several make a class.
  async function takeFiles(files) {
    const choice = ++choices;
    const rosters = [];
    for (const file of files) {
      try {
        rosters.push({ name: file.path || file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
      } catch (error) {
        if (choice === choices) setState('failed', file.name + ' could not be read: ' + error);
        return;
      }
    }
    if (choice !== choices || rosters.length === 0) return;
    if (rosters.length === 1) {
      endClass();
      startRunTold(rosters[0].bytes, rosters[0].name);
      return;
    }
    runClass(rosters);
  }

  // The files of a folder dropped on the page, with their paths in it.
  function filesIn(entry) {
    if (entry.isFile) {
      return new Promise(function (resolve) {
        entry.file(function (file) {
          file.path = entry.fullPath.replace(/^\//, '');
          resolve([file]);
        }, function () { resolve([]); });
      });
    }
    return new Promise(function (resolve) {
      const reader = entry.createReader();
      const found = [];
      const more = function () {
        reader.readEntries(async function (batch) {
          if (batch.length === 0) {
            found.sort(function (a, b) { return a.fullPath < b.fullPath ? -1 : 1; });
            const lists = [];
            for (const child of found) lists.push(await filesIn(child));
            resolve([].concat(...lists));
            return;
          }
          found.push(...batch);
          more();
        }, function () { resolve([]); });
      };
      more();
    });
  }

  rosterInput.addEventListener('change', function () {
    const files = Array.from(rosterInput.files);
    // The same file may be chosen again, for a fresh run.
    rosterInput.value = '';
    if (files.length > 0) takeFiles(files);
  });
  // A roster dropped anywhere on the page runs as a chosen one does; the
  // browser does not open it in the page's place.
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', async function (event) {
    event.preventDefault();
    const transfer = event.dataTransfer;
    if (!transfer) return;
    const folders = Array.from(transfer.items || [])
      .map(function (item) { return item.webkitGetAsEntry ? item.webkitGetAsEntry() : null; })
      .filter(function (entry) { return entry !== null && entry.isDirectory; });
    if (folders.length === 0) {
      takeFiles(Array.from(transfer.files));
      return;
    }
    const lists = [];
    for (const folder of folders) lists.push(await filesIn(folder));
    takeFiles([].concat(...lists));
  });
  sampleButton.addEventListener('click', function () {
    ++choices;
    endClass();
    startRunTold(sample, 'the sample');
  });

  program.then(function () {
    sampleButton.click();
  }, function (error) {
    setState('failed', "The program in program.js could not be compiled: " + error + '.' +
             WHERE_THEY_BELONG);
  });
})();
