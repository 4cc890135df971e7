// The page the program's instances see (web_page.js calls these): a run
// with its own files and keys, and the facts the program notes on it
// (web_page.h), by which the page decides, never by the words of its lines.
'use strict';

(function (page) {
  if (page.failed) return;
  const messages = page.element('messages');
  const screen = page.screen;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  // Once another run has started a run is cut off: whatever it still does
  // reaches nothing.
  function Run(roster, answersKey) {
    // The roster goes under the name the program reads it by, as the
    // program tells it at its start.
    this.roster = roster;
    this.files = new Map();
    // The facts of the latest command: its end, its run-time error, what a
    // conversion made; a finding's, until its line comes.
    this.facts = {};
    this.finding = null;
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
          page.setState('waiting', page.say('waiting'));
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
    page.setState('running', page.say('running'));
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
    const finding = this.finding;
    this.finding = null;
    if (this.live) page.check.addLine(this.lines, decoder.decode(bytes), finding);
  };
  Run.prototype.readsLanguage = function (code) { return code === page.words.code; };
  Run.prototype.note = function (fact) {
    if (fact.rosterFile !== undefined) {
      if (!this.files.has(fact.rosterFile)) this.files.set(fact.rosterFile, this.roster);
      page.learnRosterFile(fact.rosterFile);
    } else if (fact.finding !== undefined) {
      this.finding = fact.finding;
    } else {
      Object.assign(this.facts, fact);
    }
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

  // Resolves to the facts the command ended with.
  Run.prototype.program = async function (words) {
    this.facts = {};
    await callMain(await instantiate(this), words);
    return this.facts;
  };

  page.Run = Run;
  page.instantiate = instantiate;
})(self.studentReportPage);
