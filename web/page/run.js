// One run: the page the program's instances see (web_page.js calls these),
// with its own files and keys, and the steps of a run on a roster: its
// check, the conversion of a roster in another character set, the check of
// what that made, then the report.
'use strict';

(function (page) {
  if (page.failed) return;
  const ROSTER_NAME = 'input.txt';
  const body = document.body;
  const messages = page.element('messages');
  const rosterName = page.element('roster-name');
  const screen = page.screen;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  // Once another run has started a run is cut off: whatever it still does
  // reaches nothing.
  function Run(roster, answersKey) {
    this.files = new Map([[ROSTER_NAME, roster]]);
    // For a class: the report is complete at the wait, which the page
    // answers once the terminal holds it.
    this.answersKey = answersKey;
    this.reading = null;
    this.keys = [];
    this.keyWaiter = null;
    this.live = true;
    // Where standard output's lines and standard error's go: the check's
    // and the run's panes, or the conversion's while it runs.
    this.lines = page.check.list;
    this.messages = messages;
    // The report as data: a row a student, or why the run stopped.
    this.report = { rows: [], stop: null };
  }
  Run.prototype.show = function (bytes) {
    if (this.live) screen.write(bytes);
  };
  Run.prototype.waitKey = function () {
    if (this.answersKey) return screen.parsed().then(function () { return encoder.encode('\r'); });
    if (this.keys.length > 0) return Promise.resolve(this.keys.shift());
    const run = this;
    return new Promise(function (resolve) {
      run.keyWaiter = resolve;
      screen.drawn().then(function () {
        if (run.live && run.keyWaiter === resolve) {
          page.setState('waiting', 'Waiting for a key: press any key on the screen ' +
                        '(Tab too) to end the run.');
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
    page.setState('running', 'Running.');
    waiter(bytes);
  };
  Run.prototype.discardKeys = function () { this.keys.length = 0; };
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
  Run.prototype.replaceFile = function (name, bytes) { this.files.set(name, bytes); };
  Run.prototype.findingLine = function (bytes) {
    if (!this.live) return;
    const text = decoder.decode(bytes);
    page.check.addLine(this.lines, text, page.check.kind(text));
  };
  Run.prototype.messageLine = function (bytes) {
    if (this.live) page.check.addLine(this.messages, decoder.decode(bytes));
  };
  Run.prototype.reportRow = function (row) { this.report.rows.push(row); };
  Run.prototype.reportStop = function (status, why) {
    this.report.stop = { status: status, why: why };
  };

  // A fresh instance of the program for `run` (or any page object), from
  // the module compiled once; rejects when the instance cannot be made or
  // started.
  function instantiate(run) {
    return page.program.then(function (module) {
      return new Promise(function (resolve, reject) {
        StudentReport({
          page: run,
          onAbort: reject,
          instantiateWasm: function (imports, receive) {
            WebAssembly.instantiate(module, imports).then(receive, reject);
            return {};
          },
        }).then(resolve, reject);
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

  Run.prototype.program = async function (words) {
    return callMain(await instantiate(this), words);
  };

  function describeEnd(status) {
    if (status === 0) return 'The run ended with exit status 0: the report is complete.';
    return 'The run stopped with exit status ' + status + ': the report is not complete.';
  }

  let current = null;
  screen.takeKeysWhile(function () { return current !== null && current.live; });
  screen.onKey(function (data) {
    if (current !== null && current.live) current.takeKey(encoder.encode(data));
  });

  // The check, and for a roster in another character set its conversion
  // and the check of what that made: the check shown is of what is run.
  async function check(run, name) {
    const status = await run.program(['--check', ROSTER_NAME]);
    if (!run.live) return;
    page.check.told(status, name);
    if (!page.conversion.wanted(page.check.first())) return;
    page.check.movedToSource(status, name + ' as chosen');
    if (!(await page.conversion.convert(run, name)) || !run.live) {
      if (run.live) page.check.restoreSource(status, name);
      return;
    }
    page.check.again('the converted ' + name);
    const converted = await run.program(['--check', ROSTER_NAME]);
    if (run.live) page.check.told(converted, 'the converted ' + name);
  }

  // A fresh run on `roster`, named `name`, on a cleared screen, whatever the
  // page was doing. For a class the page answers the key wait itself.
  // Resolves to what the run gave, or to null when another run cut it off.
  async function start(roster, name, answersKey) {
    if (current !== null) current.live = false;
    const run = new Run(roster, answersKey === true);
    current = run;
    screen.reset();
    page.check.clear(name);
    messages.replaceChildren();
    page.conversion.clear();
    rosterName.textContent = 'Roster: ' + name;
    delete body.dataset.exitStatus;
    body.dataset.runs = String(Number(body.dataset.runs) + 1);
    page.setState('running', 'Running.');
    // A class's runs leave the focus where the teacher has it.
    if (!run.answersKey) screen.focus();

    await check(run, name);
    if (!run.live) return null;
    const status = await run.program([]);
    if (!run.live) return null;
    // A class's rows are read as soon as the terminal holds them; a single
    // run ends once they are on the screen.
    await (run.answersKey ? screen.parsed() : screen.drawn());
    if (!run.live) return null;
    run.live = false;
    body.dataset.exitStatus = String(status);
    page.setState('ended', describeEnd(status));
    return {
      name: name,
      findings: page.check.lines(page.check.list),
      sourceFindings: page.check.sourceLines(),
      conversion: page.conversion.lines(),
      messages: page.check.lines(messages),
      status: status,
      converted: body.dataset.converted === 'yes',
      rows: screen.rows(),
      report: run.report,
    };
  }

  // `roster` in code page 866, by the program's --convert where it is in
  // another set it reads; as it is otherwise.
  async function converted(roster) {
    const run = new Run(roster);
    run.live = false;
    await run.program(['--convert', ROSTER_NAME, 'converted']);
    return run.files.get('converted') || roster;
  }

  page.run = {
    instance: instantiate,
    converted: converted,
    // A run whose failure is told, not left as "Running.": resolves to
    // null then.
    start: function (roster, name, answersKey) {
      return start(roster, name, answersKey).catch(function (error) {
        page.cannotStart(error);
        return null;
      });
    },
  };
})(self.studentReportPage);
