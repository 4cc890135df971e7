// The page around the program: it takes the roster, runs the program on it
// in a fresh instance for each run, draws the program's screen in an
// xterm.js terminal and lists what the roster check finds. The program does
// the drawing itself and sends the terminal nothing but glyphs and its own
// few controls, so no byte of a roster acts on the terminal.
//
// document.body.dataset tells how things stand, for a script or a test:
//   state       "loading", then for each run "running", "waiting" while the
//               program waits for its key, and "ended"; "failed" when the
//               program could not be loaded
//   exitStatus  the program's exit status, once the run has ended
//   runs        how many runs have started
//   bells       how many times the program has rung the bell
'use strict';

(function () {
  const ROSTER_NAME = 'input.txt';

  const body = document.body;
  body.dataset.runs = '0';
  body.dataset.bells = '0';
  const screen = document.getElementById('screen');
  const runState = document.getElementById('run-state');
  const messages = document.getElementById('messages');
  const findings = document.getElementById('findings');
  const checkSummary = document.getElementById('check-summary');
  const rosterInput = document.getElementById('roster');
  const sampleButton = document.getElementById('sample');

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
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

  // Loaded once: every run after that needs nothing from the network.
  const program = fetch('student-report.wasm')
    .then(function (response) { return response.arrayBuffer(); })
    .then(function (bytes) { return WebAssembly.compile(bytes); });
  const sample = fetch(ROSTER_NAME)
    .then(function (response) { return response.arrayBuffer(); })
    .then(function (bytes) { return new Uint8Array(bytes); });

  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  // Resolves once the terminal shows everything written to it so far: it
  // takes in what it is written, then draws it in the next animation frame,
  // before whatever is asked for that frame after it.
  function drawn() {
    return new Promise(function (resolve) {
      terminal.write('', function () { requestAnimationFrame(function () { resolve(); }); });
    });
  }

  function setState(state, words) {
    body.dataset.state = state;
    runState.textContent = words;
  }

  function addLine(list, text, className) {
    const item = document.createElement('li');
    item.textContent = text;
    if (className) item.className = className;
    list.appendChild(item);
  }

  // One run: the page the program's instances see (web_page.js calls these),
  // with its own files and keys. Once another run has started it is cut
  // off: whatever it still does reaches nothing.
  function Run(roster) {
    this.files = new Map([[ROSTER_NAME, roster]]);
    this.reading = null;
    this.keys = [];
    this.keyWaiter = null;
    this.live = true;
  }
  Run.prototype.show = function (bytes) {
    if (this.live) terminal.write(bytes);
  };
  Run.prototype.waitKey = function () {
    if (this.keys.length > 0) return Promise.resolve(this.keys.shift());
    const run = this;
    return new Promise(function (resolve) {
      run.keyWaiter = resolve;
      drawn().then(function () {
        if (run.live && run.keyWaiter === resolve) {
          setState('waiting', 'Waiting for a key: click the screen and press any key.');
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
    addLine(findings, text, kind ? kind[1] : '');
  };
  Run.prototype.messageLine = function (bytes) {
    if (this.live) addLine(messages, decoder.decode(bytes));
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

  let current = null;

  function describeCheck(status) {
    if (status === 0) return 'No findings: the program reads this roster as it should.';
    if (status === 1) return 'Findings, each with its line and column:';
    return 'The check could not read the roster.';
  }

  function describeEnd(status) {
    if (status === 0) return 'The run ended with exit status 0: the report is complete.';
    return 'The run stopped with exit status ' + status + ': the report is not complete.';
  }

  // A fresh run on `roster`, on a cleared screen, whatever the page was
  // doing: the check's findings first, then the report.
  async function startRun(roster) {
    if (current !== null) current.live = false;
    const run = new Run(roster);
    current = run;
    terminal.reset();
    findings.replaceChildren();
    messages.replaceChildren();
    checkSummary.textContent = 'Checking ' + ROSTER_NAME + '.';
    delete body.dataset.exitStatus;
    body.dataset.runs = String(Number(body.dataset.runs) + 1);
    setState('running', 'Running.');
    terminal.focus();

    const checkStatus = await callMain(await instantiate(run), ['--check', ROSTER_NAME]);
    if (!run.live) return;
    checkSummary.textContent = describeCheck(checkStatus);
    const status = await callMain(await instantiate(run), []);
    if (!run.live) return;
    await drawn();
    if (!run.live) return;
    run.live = false;
    body.dataset.exitStatus = String(status);
    setState('ended', describeEnd(status));
  }

  terminal.onData(function (data) {
    if (current !== null && current.live) current.takeKey(encoder.encode(data));
  });

  let choices = 0;  // the latest choice wins, however long a file takes to read
  rosterInput.addEventListener('change', async function () {
    const file = rosterInput.files[0];
    if (file === undefined) return;
    const choice = ++choices;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      if (choice === choices) setState('failed', 'The file could not be read: ' + error);
      return;
    }
    // The same file may be chosen again, for a fresh run.
    rosterInput.value = '';
    if (choice === choices) startRun(bytes);
  });
  sampleButton.addEventListener('click', async function () {
    const choice = ++choices;
    const bytes = await sample;
    if (choice === choices) startRun(bytes);
  });
  window.addEventListener('unhandledrejection', function (event) {
    setState('failed', 'The program could not be loaded or run: ' + event.reason);
  });

  sampleButton.click();
})();
